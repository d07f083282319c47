/*
 * Runs small lambda programs through RunOnBackend and checks what is left behind: the exit code,
 * the screen text, standard error and the printer file. The terminal is replaced by fakes, while
 * DOS services, printer ports and files are the real ones working in a scratch directory. The
 * fixture supplies the same setup to each run, and each test or table row makes its own backend,
 * so keys and screen text do not carry over.
 */
#include "platform/host/host_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <new>

#include "platform/host/host_test_support.h"
#include "platform/program_end.h"
#include "platform/testing/fake_console.h"

namespace {

// A terminal backend of fakes: scripted keys, a recording display and a
// screen file descriptor chosen by the test.
class FakeBackend : public TerminalBackend {
 public:
  // `screen_fd` is only compared with standard error to decide whether reports are repeated there;
  // the display records its text in memory and does not write to it.
  FakeBackend(bool colors, int screen_fd) : colors_(colors), screen_fd_(screen_fd) {}
  Keyboard& keyboard() override { return keys; }
  ConsoleDisplay& display() override { return screen; }
  bool IsTerminal() const override { return true; }
  bool HasColors() const override { return colors_; }
  int ScreenFd() const override { return screen_fd_; }
  // Counts calls instead of undoing anything, so a test can tell that the terminal was given back.
  void Restore() override { ++restores; }

  FakeKeyboard keys;
  RecordingDisplay screen;
  int restores = 0;

 private:
  bool colors_;
  int screen_fd_;
};

// Standard error goes to a file until destroyed.
class CapturedStderr {
 public:
  explicit CapturedStderr(const std::string& path) : path_(path) {
    // Text still buffered for the old target must leave before the descriptor changes.
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    // Descriptor 2 now refers to the open file, so the extra one can go.
    close(fd);
  }
  ~CapturedStderr() { Restore(); }
  // Ends the capture before reading, so later messages reach the real standard error again.
  std::string Text() {
    Restore();
    return ReadWholeFile(path_);
  }

 private:
  void Restore() {
    // Text and the destructor both come here; the -1 makes the second call do nothing.
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

class RunOnBackendTest : public ::testing::Test {
 protected:
  // LPT1 leads to a file the tests can read back and LPT2 to /dev/null. The scratch tree's "info"
  // directory is what "\Print" stands for.
  HostSetup MakeSetup() {
    return HostSetup{{"/N", "c:\\dos"}, tree.Path("info"), {printer, "/dev/null"}};
  }
  int Run(FakeBackend& backend, const std::function<void(Machine&)>& program) {
    return RunOnBackend(backend, MakeSetup(), program);
  }
  ScratchDir tree;
  // Must stay declared after `tree`, since members are initialized in order and this one uses it.
  std::string printer = tree.Path("lpt1.prn");
};

TEST_F(RunOnBackendTest, HowTheProgramEndsGivesTheExitCodeAndReport) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> program;
    int code;
    std::string report;  // the last line on the screen, "" for none
  } cases[] = {
      {"return", [](Machine& m) { m.console.Write("done"); }, 0, ""},
      {"end", [](Machine&) { EndProgram(1); }, 1, ""},
      {"runtime error",
       [](Machine& m) {
         m.console.Write("Printing C:\\DOS to LPT1 ...");
         RaiseRuntimeError(kDiskWriteError, "writing LPT1");
       },
       101, "Runtime error 101 at writing LPT1."},
      {"heap overflow", [](Machine&) { throw std::bad_alloc(); }, 203,
       "Runtime error 203 at allocating memory."},
      {"Ctrl-Break",
       [](Machine& m) {
         m.console.Write("x");
         m.console.ReadKey();
       },
       kBreakExitCode, ""},
  };
  for (const Case& c : cases) {
    // Standard error is named as the screen, so no report is copied there and only the recorded
    // display matters.
    FakeBackend backend(true, STDERR_FILENO);
    // A break is pending in every row, but only the row that reads a key is expected to end by it.
    // In the error rows the report must still come out after the pending break has been shown.
    backend.keys.PressBreak();
    EXPECT_EQ(Run(backend, c.program), c.code) << c.what;
    EXPECT_GE(backend.restores, 1) << c.what;
    const std::string& written = backend.screen.Written();
    if (c.report.empty()) {
      EXPECT_EQ(written.find("Runtime error"), std::string::npos) << c.what;
    } else {
      // The last line, and at the start of a line.
      std::string line = c.report + "\r\n";
      ASSERT_GE(written.size(), line.size()) << c.what;
      // The report has to be the very end of the output. The byte before it must be a line feed,
      // which for "Printing C:\DOS to LPT1 ..." means that the unfinished line was closed first.
      std::size_t start = written.size() - line.size();
      EXPECT_EQ(written.substr(start), line) << c.what;
      EXPECT_TRUE(start == 0 || written[start - 1] == '\n') << c.what;
    }
  }
}

TEST_F(RunOnBackendTest, ReportAlsoGoesToStandardErrorWhenThatIsNotTheScreen) {
  std::string screen_file = tree.MakeFile("screen.txt");
  int screen_fd = open(screen_file.c_str(), O_WRONLY);
  auto failing = [](Machine&) { RaiseRuntimeError(kDeviceWriteFault, "writing LPT2"); };
  struct Case {
    bool stderr_is_screen;
    std::string on_stderr;
  } cases[] = {
      {false, "Runtime error 160 at writing LPT2.\n"},
      {true, ""},
  };
  for (const Case& c : cases) {
    std::string err_file = tree.Path("stderr.txt");
    // The capture must begin before the run, because RunOnBackend compares standard error with the
    // screen at its start. When the backend names STDERR_FILENO, both are the capture file and
    // nothing is repeated.
    CapturedStderr captured(err_file);
    FakeBackend backend(true, c.stderr_is_screen ? STDERR_FILENO : screen_fd);
    EXPECT_EQ(Run(backend, failing), kDeviceWriteFault);
    EXPECT_EQ(captured.Text(), c.on_stderr) << c.stderr_is_screen;
  }
  close(screen_fd);
}

TEST_F(RunOnBackendTest, TheAdapterFollowsTheTerminalsColours) {
  struct Case {
    bool colors;
    uint8_t equipment;
    // The numbers are written out rather than taken from the platform's constants, so a changed
    // constant fails here.
    uint8_t mode;
  } cases[] = {{true, 0x20, 3}, {false, 0x30, 7}};
  for (const Case& c : cases) {
    FakeBackend backend(c.colors, STDERR_FILENO);
    BiosDataArea seen;
    // The copy is needed because the Machine is gone once the run returns.
    Run(backend, [&](Machine& m) { seen = m.bios; });
    EXPECT_EQ(seen.equipment, c.equipment);
    EXPECT_EQ(seen.video_mode, c.mode);
  }
}

TEST_F(RunOnBackendTest, TheHostServicesAreWired) {
  tree.MakeFile("info/Sandik.Txt", "help\r\n");
  FakeBackend backend(true, STDERR_FILENO);
  std::vector<std::string> words;
  std::string help;
  Run(backend, [&](Machine& m) {
    words = m.dos.Parameters();
    // The upper-case name is found as "info/Sandik.Txt", which shows that the information
    // directory reached the DOS services. The line comes back without its CR and LF.
    auto file = m.dos.OpenText("\\PRINT\\SANDIK.TXT");
    if (file.Ok()) help = file.value->ReadLine(80);
  });
  EXPECT_EQ(words, (std::vector<std::string>{"/N", "c:\\dos"}));
  EXPECT_EQ(help, "help");
}

TEST_F(RunOnBackendTest, PrinterOutputIsOnDiskBeforeEveryKeyWaitAndAtTheEnd) {
  FakeBackend backend(true, STDERR_FILENO);
  backend.keys.Type("k");
  std::string at_key_wait;
  // Declared outside the program so that the channel survives the run. Its text must therefore
  // reach the disk through the final flush and not through the channel's destructor.
  std::unique_ptr<PrinterChannel> kept;
  int code = Run(backend, [&](Machine& m) {
    auto channel = m.printers.Open("LPT1");
    channel->WriteLine("first");
    m.console.ReadKey();
    // Read while the program is still running: the text is there because waiting for the key
    // flushed the printers first.
    at_key_wait = ReadWholeFile(printer);
    channel->Write("never closed");
    kept = std::move(channel);  // outlives the run, never closed
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(at_key_wait, "first\r\n");
  EXPECT_EQ(ReadWholeFile(printer), "first\r\nnever closed");
}

// A file printer's last block is written at the end; when it cannot be
// (past the file-size limit), the run ends with the write's run-time error.
TEST_F(RunOnBackendTest, AFailedLastBlockIsARuntimeError) {
  FakeBackend backend(true, STDERR_FILENO);
  // RunDosProgram normally ignores this signal, but the test calls RunOnBackend directly; by
  // default the signal would kill the test process.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit limit = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. Of "more than
  // four bytes" the first four fit, which leaves "more" in the file.
  limit.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &limit);
  int code = Run(backend, [&](Machine& m) {
    m.printers.Open("LPT1")->WriteLine("more than four bytes");
  });
  // Restored before the checks, because the limit holds for the whole process, including test
  // output sent to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(code, kDiskWriteError);
  EXPECT_NE(backend.screen.Written().find("Runtime error 101 at writing LPT1."),
            std::string::npos);
  EXPECT_EQ(ReadWholeFile(printer), "more");
}

TEST_F(RunOnBackendTest, NothingReachesThePrinterAfterCtrlC) {
  FakeBackend backend(true, STDERR_FILENO);
  int code = Run(backend, [&](Machine& m) {
    auto channel = m.printers.Open("LPT1");
    channel->WriteLine("before");
    // The break arrives between two writes with no key read in between, so it is the printer's own
    // check, through the callback to the console, that ends the run. "before" was accepted earlier
    // and is still written out.
    backend.keys.BreakNow();
    channel->WriteLine("after");
  });
  EXPECT_EQ(code, kBreakExitCode);
  EXPECT_EQ(ReadWholeFile(printer), "before\r\n");
  EXPECT_NE(backend.screen.Written().find("^C"), std::string::npos);
}

TEST(SameFileTest, DescriptorsOfOneFile) {
  ScratchDir tree;
  std::string a = tree.MakeFile("a"), b = tree.MakeFile("b");
  // Two separate opens give different descriptors with the same device and inode, which is what
  // SameFile compares. For -1 fstat fails, and the answer is false.
  int fa = open(a.c_str(), O_RDONLY), fa2 = open(a.c_str(), O_RDONLY);
  int fb = open(b.c_str(), O_RDONLY);
  EXPECT_TRUE(SameFile(fa, fa2));
  EXPECT_FALSE(SameFile(fa, fb));
  EXPECT_FALSE(SameFile(fa, -1));
  close(fa);
  close(fa2);
  close(fb);
}

}  // namespace
