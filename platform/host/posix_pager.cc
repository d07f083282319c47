#include "platform/host/posix_pager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/posix_tool_host.h"
#include "platform/host/terminal_signals.h"

extern char** environ;

namespace {

// Standard output into a pager's standard input; dropped, it waits for
// the pager. A signal that ends the program waits for it too, so that the
// shell does not take the terminal back from a pager that still shows.
class PagerOutput : public ByteOutput {
 public:
  PagerOutput(int fd, pid_t pager) : pipe_(FdByteOutput(fd, true)), fd_(fd), pager_(pager) {
    AddEndSignalHook(Wait, this);
  }
  ~PagerOutput() override {
    RemoveEndSignalHook(Wait, this);
    pipe_.reset();
    int status;
    while (waitpid(pager_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  DosResult<Done> Write(std::string_view bytes) override { return pipe_->Write(bytes); }

 private:
  // Async-signal-safe: the pager sees the end of its input and is waited for.
  static void Wait(void* argument) {
    auto* pager = static_cast<PagerOutput*>(argument);
    close(pager->fd_);
    int status;
    while (waitpid(pager->pager_, &status, 0) < 0 && errno == EINTR) {
    }
  }

  std::unique_ptr<ByteOutput> pipe_;
  int fd_;
  pid_t pager_;
};

}  // namespace

std::unique_ptr<ByteOutput> StartPager() {
  const char* pager = std::getenv("PAGER");
  std::string command = pager && *pager ? pager : "less";
  // less shows the bold and leaves a short text on the screen.
  const char* less = std::getenv("LESS");
  setenv("LESS", less ? less : "FRX", 1);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  int failed = posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (failed) {
    close(ends[1]);
    return nullptr;
  }
  return std::make_unique<PagerOutput>(ends[1], pid);
}

