#include "platform/host/posix_child_process.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/host/host_test_support.h"

namespace {

struct Ran {
  DosResult<ChildEnd> result;
  std::string errors;
};

Ran RunChild(const std::vector<std::string>& argv) {
  PosixChildProcesses children;
  Ran ran;
  ran.result = children.Run(argv, [&](std::string_view piece) { ran.errors += piece; });
  return ran;
}

TEST(PosixChildProcessTest, StandardErrorComesThroughAndTheExitCodeBack) {
  Ran ran = RunChild({"/bin/sh", "-c", "echo one >&2; printf 'two' >&2; exit 3"});
  ASSERT_TRUE(ran.result.Ok());
  EXPECT_EQ(ran.result.value.exit_code, 3);
  EXPECT_EQ(ran.result.value.signal, 0);
  EXPECT_EQ(ran.errors, "one\ntwo");
}

// The words go to the program as they are: no shell splits or expands them.
TEST(PosixChildProcessTest, WordsReachTheProgramUnchanged) {
  Ran ran = RunChild({"/bin/sh", "-c", "printf '%s|' \"$@\" >&2", "sh", "a b", "$HOME", "*", ""});
  ASSERT_TRUE(ran.result.Ok());
  EXPECT_EQ(ran.errors, "a b|$HOME|*||");
}

TEST(PosixChildProcessTest, SignalThatEndsTheChildIsTold) {
  Ran ran = RunChild({"/bin/sh", "-c", "kill -KILL $$"});
  ASSERT_TRUE(ran.result.Ok());
  EXPECT_EQ(ran.result.value.signal, SIGKILL);
}

TEST(PosixChildProcessTest, ProgramThatCannotStartFails) {
  ScratchDir dir;
  std::string plain = dir.MakeFile("plain", "#!/bin/sh\n");
  chmod(plain.c_str(), 0644);
  struct Case {
    std::string program;
    int error;
  } cases[] = {
      {dir.Path("missing"), kDosFileNotFound},
      {dir.Path("plain/below"), kDosFileNotFound},
      {plain, kDosAccessDenied},
      {dir.Root(), kDosAccessDenied},
  };
  for (const Case& c : cases) {
    Ran ran = RunChild({c.program});
    EXPECT_EQ(ran.result.error, c.error) << c.program;
  }
  EXPECT_EQ(RunChild({}).result.error, kDosFileNotFound);
}

// A SIGTERM that reaches us while the child runs goes on to the child,
// and we are still here to tell its end. The child says when it is ready,
// and then waits for nothing but the signal.
TEST(PosixChildProcessTest, EndingSignalIsPassedOnToTheChild) {
  PosixChildProcesses children;
  bool sent = false;
  DosResult<ChildEnd> result = children.Run(
      {"/bin/sh", "-c", "echo ready >&2; exec sleep 60"}, [&](std::string_view piece) {
        if (!sent && piece.find("ready") != std::string_view::npos) {
          sent = true;
          kill(getpid(), SIGTERM);
        }
      });
  ASSERT_TRUE(sent);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.value.signal, SIGTERM);
}

}  // namespace
