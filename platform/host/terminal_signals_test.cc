#include "platform/host/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {

pid_t ThisThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Whether thread `tid` of this process is blocked waiting for input, in
// read(2) or poll(2); waits up to ten seconds for it.
bool BlockedInRead(pid_t tid) {
  const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  const std::string waits[] = {std::to_string(SYS_read) + " ",
                               std::to_string(SYS_ppoll) + " ",
#ifdef SYS_poll
                               std::to_string(SYS_poll) + " ",
#endif
  };
  for (int polls = 0; polls < 10000; ++polls) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const std::string& wanted : waits)
      if (text.rfind(wanted, 0) == 0) return true;
    poll(nullptr, 0, 1);
  }
  return false;
}

// Waits up to ten seconds for `condition`.
bool Eventually(const std::function<bool()>& condition) {
  for (int polls = 0; polls < 10000; ++polls) {
    if (condition()) return true;
    poll(nullptr, 0, 1);
  }
  return false;
}

// A pipe the test reads from with ReadUnlessBreak. Should a read that ought
// to end stay blocked, a byte written after ten seconds frees it, so that
// the test fails instead of hanging.
class Keyboard {
 public:
  Keyboard() {
    int fds[2];
    if (pipe(fds) == 0) {
      read_end_ = fds[0];
      write_end_ = fds[1];
    }
  }
  ~Keyboard() {
    close(read_end_);
    close(write_end_);
  }
  void Type(char byte) {
    if (write(write_end_, &byte, 1) != 1) ADD_FAILURE() << "pipe write";
  }
  // ReadUnlessBreak of one byte, with `meanwhile` run on another thread.
  ssize_t Read(char& byte, const std::function<void(pid_t reader)>& meanwhile = {}) {
    pid_t reader = ThisThread();
    std::atomic<bool> done{false};
    std::thread helper([&] {
      if (meanwhile) meanwhile(reader);
      if (!Eventually([&] { return done.load(); })) Type('!');
    });
    ssize_t n = ReadUnlessBreak(read_end_, &byte, 1);
    error_ = errno;
    done = true;
    helper.join();
    return n;
  }
  int Error() const { return error_; }

 private:
  int read_end_ = -1, write_end_ = -1;
  int error_ = 0;
};

class TerminalSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBreakSignal();
    InstallResizeSignal();
  }
  void TearDown() override {
    UninstallTerminalSignals();
    TakeBreakSignal();
    TakeResize();
  }
};

TEST_F(TerminalSignalsTest, CtrlCIsOneBreakTakenOnce) {
  EXPECT_FALSE(BreakPending());
  raise(SIGINT);
  EXPECT_TRUE(BreakPending());
  EXPECT_TRUE(TakeBreakSignal());
  EXPECT_FALSE(TakeBreakSignal());
  EXPECT_FALSE(BreakPending());
  raise(SIGWINCH);
  EXPECT_FALSE(BreakPending());
  EXPECT_TRUE(TakeResize());
  EXPECT_FALSE(TakeResize());
}

TEST_F(TerminalSignalsTest, ReadEndsAtABreakOnlyAndOtherSignalsDoNotEndIt) {
  const struct {
    const char* name;
    bool typed_first;       // a byte waits in the pipe
    bool break_first;       // Ctrl-C came before the read
    int signal_while_read;  // sent once the reader is blocked, or 0
    ssize_t result;         // 1: the byte; -1: ended by the break
  } cases[] = {
      {"a key", true, false, 0, 1},
      {"break before the read", false, true, 0, -1},
      {"break before the read, key waiting", true, true, 0, -1},
      {"break while blocked", false, false, SIGINT, -1},
      {"resize while blocked", false, false, SIGWINCH, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard keys;
    if (c.typed_first) keys.Type('k');
    if (c.break_first) raise(SIGINT);
    pthread_t reader_thread = pthread_self();
    char byte = 0;
    ssize_t n = keys.Read(byte, [&](pid_t reader) {
      if (c.signal_while_read == 0) return;
      ASSERT_TRUE(BlockedInRead(reader));
      pthread_kill(reader_thread, c.signal_while_read);
      if (c.signal_while_read == SIGWINCH) {
        // The read goes on waiting; a key then ends it.
        ASSERT_TRUE(Eventually([] { return ResizePending(); }));
        ASSERT_TRUE(BlockedInRead(reader));
        keys.Type('r');
      }
    });
    EXPECT_EQ(n, c.result);
    if (n < 0) {
      EXPECT_EQ(keys.Error(), EINTR);
      EXPECT_TRUE(TakeBreakSignal());
    } else {
      EXPECT_NE(byte, '!') << "the read did not end by itself";
    }
    TakeResize();
  }
}

// The restore function the end signals run in the child below: it tells the
// parent through a pipe.
int g_restore_fd = -1;
void TellRestored() {
  const char text[] = "restored";
  if (write(g_restore_fd, text, sizeof text - 1) < 0) _exit(3);
}

// Runs `body` in a child process and answers what the restore function
// wrote and how the child ended (its exit code, or 128 + its signal).
struct ChildEnd {
  std::string told;
  int status;
};
ChildEnd RunChild(const std::function<void()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {"pipe", -1};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    g_restore_fd = fds[1];
    body();
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  std::string told;
  char buffer[64];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  close(fds[0]);
  return {told, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status)};
}

// Every catchable signal that ends a process restores first and still
// ends it, with the signal's own status.
// A wait that a signal cuts short goes on for what is left of its time.
TEST(TimeLeftTest, WhatIsLeftOfTheWaitNeverLessThanNothing) {
  struct Case {
    int timeout_ms;
    int64_t began, now;
    int left;
  } cases[] = {
      {30, 1000, 1000, 30},  {30, 1000, 1012, 18}, {30, 1000, 1030, 0},
      {30, 1000, 5000, 0},   // long past
      {30, 1000, 990, 30},   // a clock that went back takes nothing away
      {0, 1000, 1000, 0},    {-1, 1000, 99999, -1},  // no limit stays none
      {INT32_MAX, 0, 1, INT32_MAX - 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeLeftMs(c.timeout_ms, c.began, c.now), c.left)
        << c.timeout_ms << " " << c.began << " " << c.now;
}

TEST(TerminalEndSignalsTest, EndSignalsRestoreAndThenEndTheProcess) {
  const int signals[] = {SIGTERM, SIGHUP,  SIGQUIT,   SIGABRT, SIGUSR1,
                         SIGUSR2, SIGALRM, SIGXCPU,   SIGVTALRM, SIGPROF,
                         SIGPWR,  SIGSYS,  SIGSEGV,   SIGBUS,  SIGFPE,
                         SIGILL,  SIGTRAP, SIGSTKFLT, SIGPOLL, SIGRTMIN,
                         SIGRTMAX};
  for (int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    ChildEnd end = RunChild([signal] {
      InstallRestoreOnSignals(TellRestored);
      raise(signal);
    });
    EXPECT_EQ(end.told, "restored");
    EXPECT_EQ(end.status, 128 + signal);
  }
}

// A fault in the program's own code restores the terminal too.
TEST(TerminalEndSignalsTest, AFaultRestoresAndEndsWithItsSignal) {
  ChildEnd end = RunChild([] {
    InstallRestoreOnSignals(TellRestored);
    // A page that may not be touched: a real fault, without undefined
    // behaviour that a sanitizer would report first.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) _exit(8);
    *static_cast<volatile int*>(page) = 1;
  });
  EXPECT_EQ(end.told, "restored");
  EXPECT_EQ(end.status, 128 + SIGSEGV);
}

// What the parent ignored (nohup, a shell's background job) stays ignored.
TEST(TerminalEndSignalsTest, SignalsIgnoredAtTheStartStayIgnored) {
  for (int signal : {SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    ChildEnd end = RunChild([signal] {
      ::signal(signal, SIG_IGN);
      InstallRestoreOnSignals(TellRestored);
      raise(signal);
      _exit(7);
    });
    EXPECT_EQ(end.told, "");
    EXPECT_EQ(end.status, 7);
  }
}

void TellSuspended() {
  const char text[] = "suspended;";
  if (write(g_restore_fd, text, sizeof text - 1) < 0) _exit(3);
}
void TellResumed() {
  const char text[] = "resumed;";
  if (write(g_restore_fd, text, sizeof text - 1) < 0) _exit(3);
}

// SIGTSTP gives the terminal back, stops, and takes it again on SIGCONT.
// The child has a process group of its own under this process, as a job
// under a shell, so that the stop is allowed.
TEST(TerminalSuspendSignalsTest, SuspendStopsAndContinueResumes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setpgid(0, 0);
    g_restore_fd = fds[1];
    InstallSuspendSignals(TellSuspended, TellResumed);
    raise(SIGTSTP);
    _exit(5);
  }
  close(fds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  char buffer[64] = {};
  ssize_t n = read(fds[0], buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "suspended;");
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::string rest;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) rest.append(buffer, n);
  close(fds[0]);
  // The handler resumes after the stop, and SIGCONT's own handler again:
  // resuming twice must do no harm.
  EXPECT_EQ(rest.substr(0, 8), "resumed;");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
}

// With no shell to continue it (an orphaned process group) the stop does
// not come, and the terminal is taken again at once.
TEST(TerminalSuspendSignalsTest, WithoutAShellTheProgramGoesOn) {
  ChildEnd end = RunChild([] {
    // A process group of its own whose only member's parent is outside
    // the session: orphaned.
    if (setsid() < 0) _exit(9);
    InstallSuspendSignals(TellSuspended, TellResumed);
    raise(SIGTSTP);
    _exit(5);
  });
  EXPECT_EQ(end.told, "suspended;resumed;");
  EXPECT_EQ(end.status, 5);
}

void PreviousHandler(int) {}

TEST(TerminalSignalHandlersTest, UninstallPutsBackWhatWasThere) {
  struct sigaction previous {};
  previous.sa_handler = PreviousHandler;
  sigemptyset(&previous.sa_mask);
  const int signals[] = {SIGINT,  SIGWINCH, SIGTERM, SIGHUP,
                         SIGTSTP, SIGCONT,  SIGUSR1, SIGRTMIN};
  for (int number : signals) sigaction(number, &previous, nullptr);
  InstallBreakSignal();
  InstallResizeSignal();
  InstallSuspendSignals(TellSuspended, TellResumed);
  InstallRestoreOnSignals(TellRestored);
  UninstallTerminalSignals();
  for (int number : signals) {
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, PreviousHandler) << number;
    signal(number, SIG_DFL);
  }
}

}  // namespace
