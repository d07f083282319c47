#include "platform/host/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {

pid_t ThisThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Whether thread `tid` of this process is blocked in read(2); waits up to
// ten seconds for it.
bool BlockedInRead(pid_t tid) {
  const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  const std::string wanted = std::to_string(SYS_read) + " ";
  for (int polls = 0; polls < 10000; ++polls) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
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

TEST(TerminalEndSignalsTest, EndSignalsRestoreAndThenEndTheProcess) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      g_restore_fd = fds[1];
      InstallRestoreOnSignals(TellRestored);
      raise(signal);
      _exit(0);  // not reached: the signal's own action ends the child
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    char buffer[32] = {};
    ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "restored");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

void PreviousHandler(int) {}

TEST(TerminalSignalHandlersTest, UninstallPutsBackWhatWasThere) {
  struct sigaction previous {};
  previous.sa_handler = PreviousHandler;
  sigemptyset(&previous.sa_mask);
  const int signals[] = {SIGINT, SIGWINCH, SIGTERM, SIGHUP};
  for (int number : signals) sigaction(number, &previous, nullptr);
  InstallBreakSignal();
  InstallResizeSignal();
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
