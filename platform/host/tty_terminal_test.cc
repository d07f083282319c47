#include "platform/host/tty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/program_end.h"

namespace {

constexpr int kBoundMs = 10000;  // a hang fails the test instead

// A child process on a fresh pseudo-terminal of 80 x 25 running the
// terminal backend; the test reads what it draws and types keys.
class PtyChild {
 public:
  PtyChild(const std::map<std::string, std::string>& env,
           const std::function<int(TtyTerminal&, Console&)>& body,
           MillisecondClock clock = SteadyClockMs) {
    // The settings a shell would leave: the pty's defaults.
    int probe_master, probe_slave;
    if (openpty(&probe_master, &probe_slave, nullptr, nullptr, nullptr) == 0) {
      tcgetattr(probe_slave, &original_);
      close(probe_master);
      close(probe_slave);
    }
    winsize size{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, &original_, &size);
    if (pid_ == 0) {
      unsetenv("NO_COLOR");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::unique_ptr<TtyTerminal> tty = TtyTerminal::Open(std::move(clock));
      if (!tty) _exit(99);
      int code;
      {
        Console console(tty->keyboard(), tty->display());
        try {
          code = body(*tty, console);
        } catch (const ProgramEnd& end) {
          code = end.code;
        }
        console.Sync();
        tty->Restore();
      }
      _exit(code);
    }
  }
  ~PtyChild() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the child writes until `text` has come; false after the
  // bound or when the child closed the terminal first.
  bool ReadUntil(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (output_.find(text) == std::string::npos) {
      if (!ReadSome(deadline)) return false;
    }
    return true;
  }
  void Signal(int signal) { kill(pid_, signal); }
  // The terminal window takes a new size (the program gets SIGWINCH).
  void Resize(int rows, int columns) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Reads until `text` has come `count` times in all.
  bool ReadUntilCount(const std::string& text, int count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (Count(text) < count) {
      if (!ReadSome(deadline)) return false;
    }
    return true;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto at = output_.find(text); at != std::string::npos; at = output_.find(text, at + 1)) ++n;
    return n;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // Waits for the end: the exit code, or 128 + the signal that ended it.
  int WaitExit() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (ReadSome(deadline)) {
    }
    int status = 0;
    for (;;) {
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) return -1;
      pollfd none{-1, 0, 0};
      poll(&none, 0, 10);  // the child has closed the terminal: it is leaving
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& output() const { return output_; }
  // The settings the terminal has now, next to those it had at the start.
  termios Settings() const {
    termios now{};
    tcgetattr(master_, &now);
    return now;
  }
  const termios& original() const { return original_; }

 private:
  bool ReadSome(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: the child's side is closed
    output_.append(buffer, n);
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool exited_ = false;
  termios original_{};
  std::string output_;
};

// Shows a prompt and answers the key typed: the character, or the scan code
// of an extended key.
int KeyTyped(TtyTerminal&, Console& console) {
  console.Write("READY");
  uint8_t key = console.ReadKey();
  return key == 0 ? console.ReadKey() : key;
}

void ExpectModesRestored(const PtyChild& child) {
  termios now = child.Settings();
  const termios& before = child.original();
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  EXPECT_EQ(now.c_cc[VQUIT], before.c_cc[VQUIT]);
  EXPECT_EQ(now.c_cc[VSUSP], before.c_cc[VSUSP]);
  EXPECT_EQ(now.c_cc[VMIN], before.c_cc[VMIN]);
}

TEST(TtyTerminalTest, KeysAsTheTerminalSendsThem) {
  const struct {
    const char* term;
    std::string typed;
    int expected;
  } cases[] = {
      {"xterm-256color", "\x1bOA", 72},
      {"xterm-256color", "\x1b[24~", 134},
      {"xterm-256color", "\x1b[1;5D", 75},
      {"xterm-256color", "\xc3\xbc", 129},
      {"xterm-256color", "\r", 13},
      {"xterm-256color", "\x7f", 8},
      {"xterm-256color", "\x1b", 27},
      {"linux", "\x1b[[B", 60},
      {"no-such-terminal", "\x1bOB", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.term << " " << testing::PrintToString(c.typed));
    PtyChild child({{"TERM", c.term}}, KeyTyped);
    ASSERT_TRUE(child.ReadUntil("READY"));
    child.Type(c.typed);
    EXPECT_EQ(child.WaitExit(), c.expected);
    ExpectModesRestored(child);
  }
}

// Whether thread `tid` of this process waits in poll(2) now.
bool WaitsInPoll(pid_t tid) {
  std::ifstream syscall_file("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  syscall_file >> number;
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// A resize storm at 500 Hz on the test's own clock: each SIGWINCH comes
// while the program's thread waits in poll, and 2 ms pass with it. Ends
// after `most` resizes or when told to.
class ResizeStorm {
 public:
  ResizeStorm(std::atomic<int64_t>& now, int most)
      : target_(pthread_self()), tid_(static_cast<pid_t>(syscall(SYS_gettid))) {
    thread_ = std::thread([this, &now, most] {
      sigset_t all;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, nullptr);
      for (int resize = 0; resize < most && !stop_; ++resize) {
        for (long tries = 0; !stop_ && !WaitsInPoll(tid_); ++tries)
          if (tries > 1000000) return;  // the wait never came: the test fails
        if (stop_) return;
        now += 2;
        pthread_kill(target_, SIGWINCH);
        ++sent;
      }
    });
  }
  ~ResizeStorm() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::atomic<int> sent{0};

 private:
  pthread_t target_;
  pid_t tid_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Each resize cuts the short wait that tells a lone Esc from an escape
// sequence short; the wait keeps its deadline, so that Esc is taken while
// the window is being resized, within 0.2 s of the test's clock (at 500 Hz
// a wait that started again with every resize would never end).
TEST(TtyTerminalTest, EscIsTakenWhileTheWindowIsResizedAt500Hz) {
  std::atomic<int64_t> now{0};
  PtyChild child(
      {},
      [&now](TtyTerminal& tty, Console& console) {
        console.Write("READY");
        console.Sync();
        pollfd typed{tty.ScreenFd(), POLLIN, 0};
        if (poll(&typed, 1, kBoundMs) != 1) return 3;
        int64_t began = now;
        ResizeStorm storm(now, 500);
        uint8_t key = console.ReadKey();
        int64_t taken = now - began;
        storm.Stop();
        if (key != 27) return 1;
        return taken < 200 && storm.sent > 0 ? 0 : 2;
      },
      [&now] { return now.load(); });
  ASSERT_TRUE(child.ReadUntil("READY"));
  child.Type("\x1b");
  EXPECT_EQ(child.WaitExit(), 0) << "1: not Esc; 2: taken 0.2 s or later on the test's clock";
}

TEST(TtyTerminalTest, TheScreenStaysAndThePromptComesBelowIt) {
  PtyChild child({{"TERM", "xterm-256color"}}, KeyTyped);
  ASSERT_TRUE(child.ReadUntil("READY"));
  child.Type("x");
  EXPECT_EQ(child.WaitExit(), 'x');
  const std::string& out = child.output();
  EXPECT_EQ(out.find("\x1b[?1049"), std::string::npos) << "alternate screen";
  EXPECT_NE(out.find("\x1b[?1h\x1b="), std::string::npos) << "keypad transmit on";
  // After the text: the cursor to row 1, a line break, keypad transmit off.
  std::size_t text = out.rfind("READY");
  std::size_t below = out.find("\x1b[1;1H\r\n", text);
  std::size_t keypad_off = out.find("\x1b[?1l\x1b>", text);
  EXPECT_NE(below, std::string::npos);
  EXPECT_NE(keypad_off, std::string::npos);
  EXPECT_LT(below, keypad_off);
  ExpectModesRestored(child);
}

TEST(TtyTerminalTest, CtrlCIsCtrlBreak) {
  PtyChild child({{"TERM", "xterm-256color"}}, KeyTyped);
  ASSERT_TRUE(child.ReadUntil("READY"));
  child.Type("\x03");
  EXPECT_EQ(child.WaitExit(), kBreakExitCode);
  EXPECT_NE(child.output().find("^C"), std::string::npos);
  ExpectModesRestored(child);
}

// Output written while the program goes on working reaches the terminal
// without a Sync; SIGTERM and SIGHUP still leave the terminal restored.
TEST(TtyTerminalTest, BusyProgramIsShownAndEndSignalsRestore) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    PtyChild child({{"TERM", "xterm-256color"}}, [](TtyTerminal&, Console& console) {
      console.Sync();
      console.Write("WORKING");
      for (;;) pause();  // long work, no key wait
      return 0;
    });
    ASSERT_TRUE(child.ReadUntil("WORKING"));
    child.Signal(signal);
    EXPECT_EQ(child.WaitExit(), 128 + signal);
    std::size_t text = child.output().rfind("WORKING");
    EXPECT_NE(child.output().find("\x1b[?1l\x1b>", text), std::string::npos);
    ExpectModesRestored(child);
  }
}

// After a resize the whole screen is drawn again, cut to the new size.
TEST(TtyTerminalTest, ResizeRedrawsWithinTheNewSize) {
  PtyChild child({{"TERM", "xterm-256color"}}, [](TtyTerminal& tty, Console& console) {
    console.GoTo(70, 20);
    console.Write("corner");
    console.GoTo(1, 1);
    return KeyTyped(tty, console);
  });
  const std::string clear = "\x1b[H\x1b[2J";
  ASSERT_TRUE(child.ReadUntil("READY"));
  ASSERT_EQ(child.Count(clear), 1);
  child.Resize(10, 40);
  ASSERT_TRUE(child.ReadUntilCount(clear, 2));
  ASSERT_TRUE(child.ReadUntilCount("\x1b[1;6H", 2));  // the cursor after READY
  std::string redraw = child.output().substr(child.output().rfind(clear));
  EXPECT_EQ(redraw.find("corner"), std::string::npos);
  for (std::size_t at = redraw.find("\x1b["); at != std::string::npos;
       at = redraw.find("\x1b[", at + 1)) {
    int row = 0, column = 0;
    char final_byte = 0;
    if (std::sscanf(redraw.c_str() + at, "\x1b[%d;%d%c", &row, &column, &final_byte) == 3 &&
        final_byte == 'H') {
      EXPECT_LE(row, 10);
      EXPECT_LE(column, 40);
    }
  }
  child.Type("k");
  EXPECT_EQ(child.WaitExit(), 'k');
}

bool SameDevice(int a, int b) {
  struct stat sa {}, sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev &&
         sa.st_ino == sb.st_ino;
}

// The screen is the same device as a standard stream on the terminal, and
// another one than a redirected stream.
TEST(TtyTerminalTest, ScreenIsTheTerminalOfTheStandardStreams) {
  for (bool redirected : {false, true}) {
    SCOPED_TRACE(redirected ? "standard error redirected" : "on the terminal");
    PtyChild child({{"TERM", "xterm"}}, [redirected](TtyTerminal& tty, Console&) {
      if (redirected) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
      }
      return SameDevice(tty.ScreenFd(), STDERR_FILENO) ? 1 : 0;
    });
    EXPECT_EQ(child.WaitExit(), redirected ? 0 : 1);
  }
}

TEST(TtyTerminalTest, ColoursUnlessTheTerminalHasNoneOrNoColorIsSet) {
  const struct {
    std::map<std::string, std::string> env;
    bool colours;
  } cases[] = {
      {{{"TERM", "xterm-256color"}}, true},
      {{{"TERM", "xterm"}}, true},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, false},
      {{{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}, true},
      {{{"TERM", "vt100"}}, false},
      {{{"TERM", "no-such-terminal"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env.at("TERM") + (c.env.count("NO_COLOR") ? " NO_COLOR" : ""));
    PtyChild child(c.env, [](TtyTerminal& tty, Console&) { return tty.HasColors() ? 1 : 0; });
    EXPECT_EQ(child.WaitExit(), c.colours ? 1 : 0);
  }
}

// The parameters of every SGR sequence (ESC [ ... m) in `bytes`.
std::vector<int> SgrParameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::string params = bytes.substr(at + 2, end - at - 2);
    for (std::size_t from = 0; from <= params.size();) {
      std::size_t semi = params.find(';', from);
      if (semi == std::string::npos) semi = params.size();
      parameters.push_back(std::atoi(params.substr(from, semi - from).c_str()));
      from = semi + 1;
    }
  }
  return parameters;
}

// With NO_COLOR the whole screen is drawn without a colour, its attributes
// as a monochrome screen shows them; without it the colours are drawn.
TEST(TtyTerminalTest, NoColorDrawsEveryAttributeWithoutColour) {
  for (bool no_color : {true, false}) {
    SCOPED_TRACE(no_color ? "NO_COLOR" : "colours");
    std::map<std::string, std::string> env{{"TERM", "xterm-256color"}};
    if (no_color) env["NO_COLOR"] = "1";
    PtyChild child(env, [](TtyTerminal& tty, Console& console) {
      console.SetAttribute(0x1E);
      console.Write("yellow on blue ");
      console.SetAttribute(0x01);
      console.Write("blue");
      return KeyTyped(tty, console);
    });
    ASSERT_TRUE(child.ReadUntil("READY"));
    child.Type("k");
    EXPECT_EQ(child.WaitExit(), 'k');
    bool any_colour = false, underline = false, bold = false;
    for (int p : SgrParameters(child.output())) {
      any_colour |= (p >= 30 && p <= 49) || (p >= 90 && p <= 107);
      underline |= p == 4;
      bold |= p == 1;
    }
    EXPECT_EQ(any_colour, !no_color);
    EXPECT_EQ(underline, no_color);
    EXPECT_EQ(bold, no_color);
  }
}

}  // namespace
