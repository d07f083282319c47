/*
 * Runs small tools through RunTool in forked children and checks what the outside world sees of
 * them: exit code or ending signal, standard error, and files left behind. RunToolInChild does the
 * forking and gathers these into an Ended, which the tests compare. The child is needed because
 * RunTool changes signal handling for the whole process and some cases die by a signal.
 */
#include "platform/host/tool_main.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/host/host_test_support.h"
#include "platform/program_end.h"

namespace {

struct Ended {
  // Stays -1 when a signal ended the child or the fork failed, so it matches no real exit code.
  int code = -1;
  int signal = 0;  // that ended it
  std::string errors;
};

// `tool` run by RunTool in a child process, its standard error in a file.
Ended RunToolInChild(const ScratchDir& dir,
                     const std::function<int(ToolHost&, const std::vector<std::string>&)>& tool) {
  std::string errors = dir.Path("errors");
  pid_t child = fork();
  if (child == 0) {
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(99);
    char name[] = "tool";
    char* argv[] = {name, nullptr};
    // _exit keeps the child from returning into the test runner or running the exit handlers it
    // inherited from the parent.
    _exit(RunTool(1, argv, "tool", tool));
  }
  int status = 0;
  Ended ended;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  }
  ended.errors = ReadWholeFile(errors);
  // The file lies in the caller's directory, which OutOfMemoryIsAMessageAndLeavesNoFile then
  // expects to be empty.
  std::filesystem::remove(errors);
  return ended;
}

// Running out of memory ends the tool with a message, and the files it was
// writing go with it: memory itself, or the room for a thread's stack.
TEST(RunToolTest, OutOfMemoryIsAMessageAndLeavesNoFile) {
  const struct {
    const char* what;
    void (*fail)();
  } cases[] = {
      {"memory", [] { throw std::bad_alloc(); }},
      {"a thread",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::string out = dir.Path("out.pdf");
    Ended ended = RunToolInChild(dir, [&](ToolHost& host, const std::vector<std::string>&) {
      std::unique_ptr<FileBatch> batch = host.NewFileBatch();
      DosResult<ByteOutput*> file = batch->Add(out);
      if (!file.Ok() || !file.value->Write("half a page").Ok()) return 3;
      // Throws with the batch still uncommitted, so unwinding destroys it before RunTool's handler
      // returns 1; codes 3 and 4 would show a failed write or a missing throw.
      c.fail();
      return 4;
    });
    EXPECT_EQ(ended.code, 1) << c.what;
    EXPECT_EQ(ended.errors, "tool: out of memory\n") << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Root())) << c.what;
  }
}

TEST(RunToolTest, TheToolsCodeOrItsEnd) {
  ScratchDir dir;
  EXPECT_EQ(RunToolInChild(dir, [](ToolHost&, const std::vector<std::string>&) { return 2; }).code,
            2);
  // The return type is spelled out because the body has no return statement and would otherwise be
  // deduced as void.
  Ended ended = RunToolInChild(dir, [](ToolHost&, const std::vector<std::string>&) -> int {
    EndProgram(5);
  });
  EXPECT_EQ(ended.code, 5);
  EXPECT_EQ(ended.errors, "");
}

// The note is written when SIGTERM ends the tool, and only then; the
// signal still ends it.
TEST(RunToolTest, ATerminationNoteIsToldOnSigtermAlone) {
  const struct {
    int signal;
    std::string errors;
  } cases[] = {{SIGTERM, "cancelled\n"}, {SIGHUP, ""}, {SIGUSR1, ""}};
  for (const auto& c : cases) {
    ScratchDir dir;
    int signal = c.signal;
    Ended ended = RunToolInChild(dir, [signal](ToolHost&, const std::vector<std::string>&) {
      TerminationNote note("cancelled\n");
      raise(signal);
      return 0;
    });
    EXPECT_EQ(ended.signal, c.signal);
    EXPECT_EQ(ended.errors, c.errors) << c.signal;
  }
  ScratchDir dir;
  // The inner block destroys the note, which removes its hook before the signal is raised.
  Ended gone = RunToolInChild(dir, [](ToolHost&, const std::vector<std::string>&) {
    { TerminationNote note("cancelled\n"); }
    raise(SIGTERM);
    return 0;
  });
  EXPECT_EQ(gone.signal, SIGTERM);
  EXPECT_EQ(gone.errors, "") << "a note that is gone says nothing";
}

}  // namespace
