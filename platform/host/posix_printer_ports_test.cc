#include "platform/host/posix_printer_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/host/host_test_support.h"
#include "platform/host/posix_dos.h"
#include "platform/host/terminal_signals.h"
#include "platform/program_end.h"

namespace {

// Raises the number of a run-time error that `body` ends with, and its
// place; -1 when it ends normally.
int ErrorOf(const std::function<void()>& body, std::string* place = nullptr) {
  try {
    body();
  } catch (const RuntimeError& error) {
    if (place) *place = error.place;
    return error.number;
  }
  return -1;
}

// Writes from a pipe whose reader left fail with EPIPE instead of killing
// the test (as RunDosProgram arranges for the programs).
class IgnoreSigpipe {
 public:
  IgnoreSigpipe() { previous_ = signal(SIGPIPE, SIG_IGN); }
  ~IgnoreSigpipe() { signal(SIGPIPE, previous_); }

 private:
  sighandler_t previous_;
};

// The largest file this process may write is `bytes` until destroyed, so
// that a write to a file printer fails with EFBIG like a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_signal_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_signal_);
  }

 private:
  struct rlimit saved_;
  sighandler_t previous_signal_;
};

class PrinterPortsTest : public ::testing::Test {
 protected:
  PosixPrinterPorts Ports(std::string lpt1, std::string lpt2 = "/dev/null") {
    return PosixPrinterPorts({std::move(lpt1), std::move(lpt2)}, [this] {
      ++hook_calls;
      if (break_pending) EndProgram(kBreakExitCode);
    });
  }
  ScratchDir tree;
  int hook_calls = 0;
  bool break_pending = false;
};

TEST_F(PrinterPortsTest, FilePrinterIsReadyAndAppendsNeverTruncates) {
  std::string path = tree.MakeFile("printer.out", "earlier pages\f");
  PosixPrinterPorts ports = Ports(path);
  EXPECT_EQ(ports.Status(0), 0x90);
  EXPECT_EQ(ports.Initialise(0), 0x90);
  auto channel = ports.Open("LPT1");
  channel->Write("\x1b@");
  channel->WriteLine("line one");
  channel->Close();
  EXPECT_EQ(ReadWholeFile(path), "earlier pages\f\x1b@line one\r\n");
  // A second run adds to the same file.
  auto again = ports.Open("lpt1");
  again->WriteLine("two");
  again->Close();
  EXPECT_EQ(ReadWholeFile(path), "earlier pages\f\x1b@line one\r\ntwo\r\n");
}

// A file printer knows its file, so that a program can tell it from the
// files it reads (also under another name); a device or a pipe has none.
TEST_F(PrinterPortsTest, AFilePrinterIsKnownByItsFile) {
  std::string path = tree.MakeFile("notes.txt", "text\n");
  ASSERT_EQ(link(path.c_str(), tree.Path("other.name").c_str()), 0);
  std::string elsewhere = tree.MakeFile("elsewhere.txt");
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::unique_ptr<ByteSource> input = FdByteSource(fd, true);
  struct Case {
    std::string target;
    bool same;
  } cases[] = {
      {path, true}, {tree.Path("other.name"), true}, {elsewhere, false},
      {"/dev/null", false}, {"|cat >/dev/null", false},
  };
  for (const Case& c : cases) {
    PosixPrinterPorts ports = Ports(c.target);
    auto channel = ports.Open("LPT1");
    EXPECT_EQ(channel->Identity().SameFileAs(input->Identity()), c.same) << c.target;
    channel->Close();
    EXPECT_FALSE(channel->Identity().known) << c.target;
  }
  EXPECT_EQ(ReadWholeFile(path), "text\n");
}

// A signal that ends the program: the file printer's hook writes out every
// write completed before it, and nothing of the writes after.
TEST_F(PrinterPortsTest, AnEndingSignalWritesOutTheHeldBlock) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    std::string path = tree.Path("killed" + std::to_string(signal_number) + ".prn");
    pid_t child = fork();
    if (child == 0) {
      InstallRestoreOnSignals(nullptr);
      PosixPrinterPorts ports({path, "/dev/null"}, {});
      auto channel = ports.Open("LPT1");
      for (int i = 0; i < 1000; ++i) channel->WriteLine("line " + std::to_string(i));
      raise(signal_number);
      channel->WriteLine("after the signal");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadWholeFile(path), expected) << signal_number;
  }
}

TEST_F(PrinterPortsTest, FilePrinterIsCreatedInAnExistingDirectory) {
  std::string path = tree.Path("new.prn");
  PosixPrinterPorts ports = Ports("/dev/null", path);
  EXPECT_EQ(ports.Status(1), 0x90);
  auto channel = ports.Open("LPT2");
  channel->Write("x");
  channel->Close();
  EXPECT_EQ(ReadWholeFile(path), "x");
}

// A file printer collects its output and writes it in large blocks, each
// ending where a write ended; Flush writes out what it holds.
TEST_F(PrinterPortsTest, FileOutputGoesOutInBlocksEndingAtAWrite) {
  std::string path = tree.Path("blocks.prn");
  PosixPrinterPorts ports = Ports(path);
  auto channel = ports.Open("LPT1");
  channel->WriteLine("one");
  EXPECT_EQ(ReadWholeFile(path), "");  // held
  ports.Flush();
  EXPECT_EQ(ReadWholeFile(path), "one\r\n");
  ports.Flush();  // nothing twice
  EXPECT_EQ(ReadWholeFile(path), "one\r\n");
  // Lines of 37 bytes until more than a block is held: what is on disk
  // ends at a line end, and the rest follows at Flush.
  const std::string line(35, 'x');
  std::size_t lines = kFileBlockSize / 37 + 10;
  for (std::size_t i = 0; i < lines; ++i) channel->WriteLine(line);
  std::string on_disk = ReadWholeFile(path);
  EXPECT_GT(on_disk.size(), 5u);
  EXPECT_EQ((on_disk.size() - 5) % 37, 0u);
  ports.Flush();
  EXPECT_EQ(ReadWholeFile(path).size(), 5 + lines * 37);
  // A write larger than the buffer goes out whole, after what was held.
  channel->Write("y");
  channel->Write(std::string(kFileBlockSize + 1, 'z'));
  std::string all = ReadWholeFile(path);
  EXPECT_EQ(all.size(), 5 + lines * 37 + 1 + kFileBlockSize + 1);
  EXPECT_EQ(all[5 + lines * 37], 'y');
  channel->Close();
}

TEST_F(PrinterPortsTest, TargetsThatCannotBeOpenedTimeOut) {
  const std::string cases[] = {
      tree.Path("no/such/dir/printer.out"),
      "/dev/lp7",
      "/dev/printsuite-test-printer",  // nothing is created in /dev
      tree.Root(),                     // a directory
      "",
      "|",                             // a pipe without a command
      "|  \t ",
  };
  for (const std::string& target : cases) {
    if (std::filesystem::exists(target) && target.rfind("/dev/", 0) == 0) continue;
    PosixPrinterPorts ports = Ports(target);
    EXPECT_EQ(ports.Status(0), 0x01) << target;
    EXPECT_EQ(ports.Initialise(0), 0x01) << target;
    EXPECT_GE(ErrorOf([&] { ports.Open("LPT1"); }), 0) << target;
    if (target.rfind("/dev/", 0) == 0) {
      EXPECT_FALSE(std::filesystem::exists(target)) << target;
    }
  }
}

TEST(PrinterOpenNoteTest, NamesTheVariableWhatWasTriedAndTheReason) {
  struct Case {
    const char* value;  // of LPT2; nullptr when not set
    std::string target;
    int error;
    std::string note;
  } cases[] = {
      {nullptr, "/dev/lp1", ENOENT,
       "quopel: LPT2 is not set; /dev/lp1: No such file or directory (see printsuite(7))"},
      {"", "/dev/lp1", EACCES,
       "quopel: LPT2 is not set; /dev/lp1: Permission denied (see printsuite(7))"},
      {"/x/y.prn", "/x/y.prn", ENOENT,
       "quopel: LPT2=/x/y.prn: No such file or directory (see printsuite(7))"},
      {"|", "|", ENOENT, "quopel: LPT2=|: No such file or directory (see printsuite(7))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrinterOpenNote("quopel", "LPT2", c.value, c.target, c.error), c.note);
}

// Only a port whose last open failed has a note; one never tried has none.
TEST_F(PrinterPortsTest, OpenNotesForThePortsThatDidNotOpen) {
  std::string missing = tree.Path("no/such/dir/printer.out");
  PosixPrinterPorts ports = Ports(missing, tree.Path("fine.prn"));
  EXPECT_TRUE(ports.FailureNotes("x").empty());
  ports.Status(0);
  ports.Status(1);
  std::vector<std::string> notes = ports.FailureNotes("x");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find(missing + ": No such file or directory"), std::string::npos) << notes[0];
  EXPECT_EQ(notes[0].rfind("x: LPT1", 0), 0u) << notes[0];
}

TEST_F(PrinterPortsTest, PermissionDeniedTimesOut) {
  tree.OpenToOthers();
  std::string writable = tree.MakeDir("writable");
  chmod(writable.c_str(), 0777);
  std::string locked = tree.MakeDir("locked");
  chmod(locked.c_str(), 0555);
  struct Case {
    std::string target;
    int status;
  } cases[] = {{writable + "/printer.out", 0x90}, {locked + "/printer.out", 0x01}};
  for (const Case& c : cases) {
    int status = AsUnprivileged([&] { return int{Ports(c.target).Status(0)}; });
    EXPECT_EQ(status, c.status) << c.target;
  }
}

TEST_F(PrinterPortsTest, PortNumbersOutsideTheTwoTimeOut) {
  PosixPrinterPorts ports = Ports("/dev/null");
  for (int port : {-1, 2, 9}) {
    EXPECT_EQ(ports.Status(port), 0x01) << port;
    EXPECT_EQ(ports.Initialise(port), 0x01) << port;
  }
  std::string place;
  EXPECT_EQ(ErrorOf([&] { ports.Open("PRN"); }, &place), kFileNotFound);
  EXPECT_EQ(place, "opening PRN");
}

TEST_F(PrinterPortsTest, DeviceWithoutStatusIsReady) {
  PosixPrinterPorts ports = Ports("/dev/null");
  EXPECT_EQ(ports.Status(0), 0x90);
  EXPECT_EQ(ports.Initialise(0), 0x90);
  auto channel = ports.Open("LPT1");
  channel->WriteLine("gone");
  channel->Close();
}

TEST_F(PrinterPortsTest, PipeIntoACommand) {
  std::string out = tree.Path("spooled.out");
  PosixPrinterPorts ports = Ports("|cat > '" + out + "'");
  EXPECT_EQ(ports.Status(0), 0x90);
  auto channel = ports.Open("LPT1");
  channel->Write(std::string("\x1b" "E\0\xff", 4));
  channel->WriteLine("label");
  channel->Close();  // waits for the command
  EXPECT_EQ(ReadWholeFile(out), std::string("\x1b" "E\0\xff" "label\r\n", 11));
}

// The process id that a printer command wrote to `path` ("echo $$"), once
// the whole line is there; 0 when it is not there within ten seconds.
pid_t CommandPid(const std::string& path) {
  for (int polls = 0; polls < 10000; ++polls) {
    std::string text = ReadWholeFile(path);
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
    poll(nullptr, 0, 1);
  }
  return 0;
}

// Whether thread `tid` of this process is blocked in system call `call`;
// waits up to ten seconds for it.
bool BlockedIn(pid_t tid, long call) {
  const std::string path =
      "/proc/self/task/" + std::to_string(tid) + "/syscall";
  const std::string wanted = std::to_string(call) + " ";
  for (int polls = 0; polls < 10000; ++polls) {
    if (ReadWholeFile(path).rfind(wanted, 0) == 0) return true;
    poll(nullptr, 0, 1);
  }
  return false;
}

std::atomic<bool> g_interrupted{false};
void OnTestInterrupt(int) { g_interrupted = true; }

// Ctrl-C while the program waits on a spooler that takes nothing more (a
// write into the full pipe) or never ends (the close): the signal cuts the
// wait short and the break check ends the program instead of waiting on.
TEST_F(PrinterPortsTest, CtrlCEndsAWaitOnAStuckSpooler) {
  const struct {
    const char* name;
    long call;  // where the program waits
    void (*act)(PrinterChannel&);
  } cases[] = {
      {"write", SYS_write,
       [](PrinterChannel& c) { c.Write(std::string(4 * 1024 * 1024, 'x')); }},
      {"close", SYS_wait4, [](PrinterChannel& c) { c.Close(); }},
  };
  // Installed as the console installs its Ctrl-C handler: no restart.
  struct sigaction action {}, saved {};
  action.sa_handler = OnTestInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &saved);
  IgnoreSigpipe ignore;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pid_file = tree.Path(std::string(c.name) + ".pid");
    PosixPrinterPorts ports(
        {"|echo $$ > '" + pid_file + "'; exec sleep 600", "/dev/null"},
        [] { if (g_interrupted) EndProgram(kBreakExitCode); });
    g_interrupted = false;
    auto channel = ports.Open("LPT1");
    pid_t spooler = CommandPid(pid_file);
    ASSERT_GT(spooler, 0);
    pthread_t program = pthread_self();
    pid_t program_tid = static_cast<pid_t>(syscall(SYS_gettid));
    std::atomic<bool> done{false};
    std::thread presser([&] {
      if (BlockedIn(program_tid, c.call)) pthread_kill(program, SIGUSR1);
      // Should the program go on waiting, the spooler's end frees it (a
      // failed write or command) rather than hang the test.
      for (int polls = 0; polls < 10000 && !done; ++polls) poll(nullptr, 0, 1);
      if (!done) kill(spooler, SIGKILL);
    });
    int code = -1;
    try {
      c.act(*channel);
    } catch (const ProgramEnd& end) {
      code = end.code;
    } catch (const RuntimeError& error) {
      code = error.number;
    }
    done = true;
    presser.join();
    kill(spooler, SIGTERM);
    EXPECT_TRUE(g_interrupted);
    EXPECT_EQ(code, kBreakExitCode);
  }
  sigaction(SIGUSR1, &saved, nullptr);
}

// Ctrl-C reaches every process of the terminal's foreground group, the
// spooler too; it goes on and gets everything the program wrote.
TEST_F(PrinterPortsTest, SpoolerCommandIgnoresCtrlC) {
  std::string pid_file = tree.Path("spooler.pid");
  std::string out = tree.Path("spooled.out");
  PosixPrinterPorts ports =
      Ports("|echo $$ > '" + pid_file + "'; exec cat > '" + out + "'");
  auto channel = ports.Open("LPT1");
  channel->WriteLine("before");
  pid_t spooler = CommandPid(pid_file);
  ASSERT_GT(spooler, 0);
  ASSERT_EQ(kill(spooler, SIGINT), 0);
  IgnoreSigpipe ignore;
  EXPECT_EQ(ErrorOf([&] {
              channel->WriteLine("after");
              channel->Close();  // waits for the command and its result
            }),
            -1);
  EXPECT_EQ(ReadWholeFile(out), "before\r\nafter\r\n");
}

TEST_F(PrinterPortsTest, PipeFailuresAreDeviceWriteFaults) {
  IgnoreSigpipe ignore;
  struct Case {
    std::string command;
    std::size_t chunks;  // 64 KiB writes
  } cases[] = {
      {"|exit 3", 0},         // the command failed: its output is lost
      {"|head -c 10 >/dev/null", 64},  // the reader left: EPIPE
  };
  for (const Case& c : cases) {
    PosixPrinterPorts ports = Ports(c.command);
    auto channel = ports.Open("LPT1");
    std::string place;
    int number = ErrorOf(
        [&] {
          std::string chunk(64 * 1024, 'x');
          for (std::size_t i = 0; i < c.chunks; ++i) channel->Write(chunk);
          channel->Close();
        },
        &place);
    EXPECT_EQ(number, kDeviceWriteFault) << c.command;
    EXPECT_EQ(place, "writing LPT1") << c.command;
  }
}

// With SIGCHLD ignored the spooler is reaped unseen and its exit status
// cannot be learnt: the printout may be lost, so the close fails.
TEST_F(PrinterPortsTest, ASpoolerWhoseEndCannotBeLearntIsAFailure) {
  sighandler_t previous = signal(SIGCHLD, SIG_IGN);
  for (const char* command : {"|exit 3", "|cat >/dev/null"}) {
    PosixPrinterPorts ports = Ports(command);
    auto channel = ports.Open("LPT1");
    EXPECT_EQ(ErrorOf([&] { channel->Close(); }), kDeviceWriteFault) << command;
  }
  signal(SIGCHLD, previous);
}

TEST_F(PrinterPortsTest, FullDeviceIsADiskWriteErrorNamingThePort) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (int port : {1, 2}) {
    PosixPrinterPorts ports = Ports("/dev/full", "/dev/full");
    EXPECT_EQ(ports.Status(port - 1), 0x90);
    std::string device = "LPT" + std::to_string(port);
    auto channel = ports.Open(device);
    std::string place;
    EXPECT_EQ(ErrorOf([&] { channel->WriteLine("x"); }, &place), kDiskWriteError);
    EXPECT_EQ(place, "writing " + device);
  }
}

TEST_F(PrinterPortsTest, AFileWriteFailureIsADiskWriteError) {
  std::string path = tree.Path("limited.prn");
  PosixPrinterPorts ports = Ports(path);
  FileSizeLimit limit(4);
  auto channel = ports.Open("LPT1");
  channel->Write("more than four bytes");  // held in the block
  std::string place;
  EXPECT_EQ(ErrorOf([&] { ports.Flush(); }, &place), kDiskWriteError);
  EXPECT_EQ(place, "writing LPT1");
  EXPECT_EQ(ReadWholeFile(path), "more");  // what fitted
  EXPECT_EQ(ErrorOf([&] { channel->Close(); }), kDiskWriteError);
  EXPECT_EQ(ReadWholeFile(path), "more");  // nothing twice
}

// A write to the printer that fails ends the run with its run-time error,
// and a note for after the run names the target and the system's reason,
// as for a target that did not open.
TEST_F(PrinterPortsTest, AFailedWriteHasANoteWithTheSystemsReason) {
  IgnoreSigpipe ignore;
  std::string limited = tree.Path("limited.prn");
  struct Case {
    const char* name;
    std::string target;
    std::size_t chunks;  // 64 KiB writes before the close
    int number;
    std::string reason;
  } cases[] = {
      {"DiskFull", "/dev/full", 1, kDiskWriteError, "No space left on device"},
      {"FileSizeLimit", limited, 5, kDiskWriteError, "File too large"},
      {"ReaderLeft", "|head -c 10 >/dev/null", 64, kDeviceWriteFault, "Broken pipe"},
      {"CommandFailed", "|cat >/dev/null; exit 3", 1, kDeviceWriteFault,
       "the command ended with exit code 3"},
      {"CommandKilled", "|cat >/dev/null; kill -TERM $$", 1, kDeviceWriteFault,
       "the command was ended by signal 15 (Terminated)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.target == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    FileSizeLimit limit(64 * 1024);
    PosixPrinterPorts ports = Ports(c.target);
    EXPECT_TRUE(ports.FailureNotes("x").empty());
    auto channel = ports.Open("LPT1");
    EXPECT_EQ(ErrorOf([&] {
                std::string chunk(64 * 1024, 'x');
                for (std::size_t i = 0; i < c.chunks; ++i) channel->Write(chunk);
                channel->Close();
              }),
              c.number);
    std::vector<std::string> notes = ports.FailureNotes("x");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("x: LPT1", 0), 0u) << notes[0];
    EXPECT_TRUE(notes[0].ends_with(c.target + ": " + c.reason + " (see printsuite(7))"))
        << notes[0];
  }
}

// A file printer lends room in what it holds: bytes put there and written
// with WritePut go out in their place among the others, each WritePut
// after the break check; a device, a pipe, a closed channel and a held
// block without the room lend none.
TEST_F(PrinterPortsTest, BytesPutInAFilePrintersRoomAreWrittenInTheirPlace) {
  std::string path = tree.Path("room.prn");
  PosixPrinterPorts ports = Ports(path);
  auto channel = ports.Open("LPT1");
  auto put = [&](std::string_view bytes) {
    char* room = channel->Room(bytes.size() + 10);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, bytes.data(), bytes.size());
    std::memcpy(room + bytes.size(), "uncounted", 9);  // room, not written
    channel->WritePut(bytes.size());
  };
  channel->Write("one ");
  put("two ");
  channel->WriteLine("three");
  put("four\r\n");
  EXPECT_EQ(hook_calls, 4);
  EXPECT_EQ(ReadWholeFile(path), "");  // held
  EXPECT_EQ(channel->Room(kFileBlockSize), nullptr);  // more than is free
  ports.Flush();
  EXPECT_EQ(ReadWholeFile(path), "one two three\r\nfour\r\n");
  // Ctrl-C before the WritePut: what was put is not written.
  std::memcpy(channel->Room(5), "five", 4);
  break_pending = true;
  int code = 0;
  try {
    channel->WritePut(4);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, kBreakExitCode);
  break_pending = false;
  channel->Close();
  EXPECT_EQ(channel->Room(1), nullptr);
  EXPECT_EQ(ReadWholeFile(path), "one two three\r\nfour\r\n");
  for (const char* other : {"/dev/null", "|cat >/dev/null"}) {
    PosixPrinterPorts elsewhere = Ports(other);
    auto device = elsewhere.Open("LPT1");
    EXPECT_EQ(device->Room(1), nullptr) << other;
    device->Close();
  }
}

// The room behind what a WritePut wrote stays lent: one Room serves
// several puts, each written in turn (after its break check), until the
// next other call; what was put and never written is not printed.
TEST_F(PrinterPortsTest, TheRoomBehindAWritePutStaysLent) {
  std::string path = tree.Path("lent.prn");
  PosixPrinterPorts ports = Ports(path);
  auto channel = ports.Open("LPT1");
  char* room = channel->Room(64);
  ASSERT_NE(room, nullptr);
  for (std::string_view piece : {"one\r\n", "two\r\n", "three\r\n"}) {
    std::memcpy(room, piece.data(), piece.size());
    channel->WritePut(piece.size());
    room += piece.size();
  }
  std::memcpy(room, "four", 4);  // put, never written
  EXPECT_EQ(hook_calls, 3);
  channel->WriteLine("five");
  ports.Flush();
  EXPECT_EQ(ReadWholeFile(path), "one\r\ntwo\r\nthree\r\nfive\r\n");
  channel->Close();
}

TEST_F(PrinterPortsTest, EveryWriteRunsTheBreakCheckFirst) {
  std::string path = tree.Path("break.prn");
  PosixPrinterPorts ports = Ports(path);
  auto channel = ports.Open("LPT1");
  channel->Write("a");
  channel->WriteLine("b");
  EXPECT_EQ(hook_calls, 2);
  break_pending = true;
  int code = 0;
  try {
    channel->WriteLine("after Ctrl-C");
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, kBreakExitCode);
  channel->Close();
  EXPECT_EQ(ReadWholeFile(path), "ab\r\n");
}

TEST_F(PrinterPortsTest, WritesAfterCloseAreRuntimeErrors) {
  PosixPrinterPorts ports = Ports(tree.Path("closed.prn"));
  auto channel = ports.Open("LPT1");
  channel->Close();
  EXPECT_EQ(ErrorOf([&] { channel->Write("late"); }), kDeviceWriteFault);
}

TEST(PrinterTargetsTest, EnvironmentOrTheParallelPorts) {
  struct Case {
    const char* lpt1;
    const char* lpt2;
    std::array<std::string, 2> targets;
  } cases[] = {
      {nullptr, nullptr, {"/dev/lp0", "/dev/lp1"}},
      {"/tmp/p.out", nullptr, {"/tmp/p.out", "/dev/lp1"}},
      {"", "|lp -d epson -o raw", {"/dev/lp0", "|lp -d epson -o raw"}},
      {"|lp", "", {"|lp", "/dev/lp1"}},  // empty counts as unset
  };
  for (const Case& c : cases) {
    c.lpt1 ? setenv("LPT1", c.lpt1, 1) : unsetenv("LPT1");
    c.lpt2 ? setenv("LPT2", c.lpt2, 1) : unsetenv("LPT2");
    EXPECT_EQ(PrinterTargetsFromEnvironment(), c.targets);
  }
  unsetenv("LPT1");
  unsetenv("LPT2");
}

}  // namespace
