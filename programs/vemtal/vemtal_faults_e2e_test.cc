// Vemtal under host faults that only the real host shows: a parent that
// ignores signals, resource limits, odd directories and files, and signals
// that end the run. Each case names the fault and what the user gets.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/printer_link.h"
#include "tests/e2e/pty_session.h"

namespace {

// `count` empty files f0000.txt ... in directory `path`, made anew.
void MakeFiles(const std::string& path, int count) {
  mkdir(path.c_str(), 0755);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/f%04d.txt", i);
    WriteFileBytes(path + name, "");
  }
}

// Vemtal run by bash after `shell_setup` (a parent that sets signals or
// limits the way a non-interactive caller may; dash cannot ignore
// SIGCHLD), without a terminal.
DetachedRun VemtalUnderShell(const std::string& shell_setup,
                             const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv = {"/bin/bash", "-c", shell_setup + "; exec \"$@\"",
                                   "bash", ProgramPath("vemtal")};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunWithoutTerminal(argv, env);
}

struct ShellFault {
  const char* name;
  const char* shell_setup;
  std::string lpt1;     // "" for a file printer in the test directory
  int exit_code;
  const char* report;   // on standard error; "" for none
  const char* shown;    // on standard output; "" for none
};

void PrintTo(const ShellFault& c, std::ostream* os) { *os << c.name; }

class VemtalShellFaults : public testing::TestWithParam<ShellFault> {};

TEST_P(VemtalShellFaults, EndWithTheirExitCodeAndReport) {
  const ShellFault& c = GetParam();
  ScratchDir dir;
  MakeFiles(dir.Path("list"), 60);
  std::string lpt1 = c.lpt1.empty() ? dir.Path("out.prn") : c.lpt1;
  DetachedRun run = VemtalUnderShell(c.shell_setup, {"C:" + dir.Path("list")},
                                     {{"LPT1", lpt1}});
  EXPECT_EQ(run.exit_code, c.exit_code) << run.output << run.errors;
  EXPECT_NE(run.errors.find(c.report), std::string::npos) << run.errors;
  EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VemtalShellFaults,
    testing::Values(
        // The spooler's failure is not lost to a parent's ignored SIGCHLD.
        ShellFault{"SigchldIgnored", "trap '' CHLD", "|sleep 0.3; exit 3", 160,
                   "Runtime error 160 at writing LPT1.", ""},
        ShellFault{"SigchldIgnoredGoodSpooler", "trap '' CHLD", "|cat >/dev/null", 0, "", ""},
        // A write past the file-size limit is a disk write error, not a
        // silent death by SIGXFSZ.
        ShellFault{"FileSizeLimit", "ulimit -f 1", "", 101,
                   "Runtime error 101 at writing LPT1.", ""},
        // A failed write also says, after the run, what failed and why.
        ShellFault{"FileSizeLimitSaysWhy", "ulimit -f 1", "", 101,
                   ": File too large (see printsuite(7))\n", ""},
        ShellFault{"FullDeviceSaysWhy", ":", "/dev/full", 101,
                   "Runtime error 101 at writing LPT1.\n"
                   "vemtal: LPT1=/dev/full: No space left on device (see printsuite(7))\n",
                   ""},
        // A directory whose reads fail after its first entries (a failing
        // disk, a stale NFS handle) is a disk read error, not its end.
        ShellFault{"DirectoryReadFails",
                   "export LD_PRELOAD='" FAILING_READDIR "' FAILING_READDIR_AFTER=30", "", 100,
                   "Runtime error 100 at reading C:", ""},
        ShellFault{"DirectoryHandleGoesStale",
                   "export LD_PRELOAD='" FAILING_READDIR "' FAILING_READDIR_AFTER=30 "
                   "FAILING_READDIR_ERRNO=116",
                   "", 100, "Runtime error 100 at reading C:", ""},
        // A pipe without a command does not take the printout and throw
        // it away: the port does not answer.
        ShellFault{"PipeWithoutCommand", ":", "|", 1, "",
                   "Printer initiation failure - port(1)/prtr: FALSE/NA.\nPrinter not ready."}),
    [](const testing::TestParamInfo<ShellFault>& info) { return info.param.name; });

// A directory that the user may not read: the error is shown and the
// empty listing printed, as for an empty directory, but the run fails and
// says why on standard error, so that a cron job learns of it. As root the
// run is the user "nobody"'s, for whom permissions count.
TEST(VemtalFaults, AnUnreadableDirectoryFailsAfterItsEmptyListing) {
  ScratchDir dir;
  dir.OpenToOthers();
  std::string locked = dir.MakeDir("locked");
  WriteFileBytes(locked + "/secret.txt", "");
  chmod(locked.c_str(), 0700);
  std::string printer = dir.MakeFile("out.prn");
  chmod(printer.c_str(), 0666);
  std::vector<std::string> argv = {ProgramPath("vemtal"), "C:" + locked};
  if (geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to drop root";
    argv.insert(argv.begin(),
                {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  } else {
    chmod(locked.c_str(), 0);
  }
  DetachedRun run = RunWithoutTerminal(argv, {{"LPT1", printer}});
  EXPECT_EQ(run.exit_code, 1) << run.output << run.errors;
  EXPECT_EQ(run.errors, "Access denied (5).\n");
  EXPECT_NE(run.output.find("Access denied (5).\n"), std::string::npos) << run.output;
  std::string listing = ReadFileBytes(printer);
  EXPECT_NE(listing.find("Files:"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("secret"), std::string::npos) << listing;
}

// Whether a process named `command` holds `target` open; waits up to ten
// seconds for it.
bool SomeProcessHolds(const std::string& command, const std::string& target) {
  for (int polls = 0; polls < 10000; ++polls) {
    DIR* proc = opendir("/proc");
    while (const dirent* entry = proc ? readdir(proc) : nullptr) {
      std::string base = std::string("/proc/") + entry->d_name;
      if (ReadFileBytes(base + "/comm") != command + "\n") continue;
      DIR* fds = opendir((base + "/fd").c_str());
      while (const dirent* fd = fds ? readdir(fds) : nullptr) {
        char link[256];
        ssize_t length = readlink((base + "/fd/" + fd->d_name).c_str(), link, sizeof link);
        if (length > 0 && std::string(link, static_cast<std::size_t>(length)) == target) {
          closedir(fds);
          closedir(proc);
          return true;
        }
      }
      if (fds) closedir(fds);
    }
    if (proc) closedir(proc);
    poll(nullptr, 0, 1);
  }
  return false;
}

// An information file that never ends (a link to /dev/zero) is one endless
// line; Ctrl-C still ends the program.
TEST(VemtalFaults, CtrlCEndsTheReadOfAnEndlessInformationFile) {
  ScratchDir dir;
  ASSERT_EQ(symlink("/dev/zero", dir.Path("Vemtal.Txt").c_str()), 0);
  PtySession::Options options;
  options.argv = {ProgramPath("vemtal"), "?"};
  options.cwd = dir.Root();
  PtySession pty(options);
  ASSERT_TRUE(SomeProcessHolds("vemtal", "/dev/zero"));
  auto pressed = std::chrono::steady_clock::now();
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(std::chrono::seconds(5)), 130) << pty.ScreenText();
  auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - pressed);
  RecordProperty("ctrl_c_latency_ms", static_cast<int>(latency.count()));
}

// A directory whose absolute path is longer than PATH_MAX (4096 bytes)
// is listed like any other: named on the command line or as the current
// directory.
TEST(VemtalFaults, ADirectoryDeeperThanPathMaxIsListed) {
  ScratchDir dir;
  std::string deep = dir.Root();
  int fd = open(deep.c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 0; level < 24; ++level) {
    std::string name = "level" + std::to_string(level) + "_" + std::string(200, 'd');
    mkdirat(fd, name.c_str(), 0755);
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
    deep += "/" + name;
  }
  close(openat(fd, "Deep.Txt", O_WRONLY | O_CREAT, 0644));
  ASSERT_GT(deep.size(), 4096u);
  for (bool as_current : {false, true}) {
    SCOPED_TRACE(as_current);
    std::string printer = dir.Path(as_current ? "cwd.prn" : "named.prn");
    // The shell walks down one level at a time (cd takes no longer path).
    std::vector<std::string> argv = {
        "/bin/bash", "-c",
        "cd \"$1\" && while cd level* 2>/dev/null; do :; done; exec \"$0\" \"${@:2}\"",
        ProgramPath("vemtal"), dir.Root()};
    if (!as_current) argv.push_back("C:" + deep);
    DetachedRun run = RunWithoutTerminal(argv, {{"LPT1", printer}});
    EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
    EXPECT_NE(ReadFileBytes(printer).find("\r\nDeep    .Txt       0"), std::string::npos);
  }
  close(fd);
  std::string command = "rm -rf '" + dir.Path("level0_") + std::string(200, 'd') + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// A directory large enough that its printout takes many blocks, made
// once for the kill cases, with the printout of a whole run beside it.
class KilledWhilePrinting : public testing::TestWithParam<int> {
 protected:
  static constexpr int kFiles = 60000;
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    MakeFiles(dir_->Path("many"), kFiles);
    DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + dir_->Path("many")},
                                         {{"LPT1", dir_->Path("whole.prn")}},
                                         "/dev/null", std::chrono::seconds(60));
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    whole_ = new std::string(ReadFileBytes(dir_->Path("whole.prn")));
  }
  static void TearDownTestSuite() {
    delete whole_;
    delete dir_;
  }
  static ScratchDir* dir_;
  static std::string* whole_;
};
ScratchDir* KilledWhilePrinting::dir_ = nullptr;
std::string* KilledWhilePrinting::whole_ = nullptr;

std::size_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// SIGTERM, SIGHUP or Ctrl-C (SIGINT) while the listing goes to a file
// printer in blocks: the file holds exactly the writes completed before
// the signal, in order, so it is a prefix of the whole printout that ends
// where a write (a line) ended, and longer than the blocks written before.
TEST_P(KilledWhilePrinting, LeavesEveryCompletedWriteAndNoPartOfOne) {
  int signal_number = GetParam();
  std::string printer = dir_->Path("killed" + std::to_string(signal_number) + ".prn");
  PtySession::Options options;
  options.argv = {ProgramPath("vemtal"), "C:" + dir_->Path("many")};
  options.env["LPT1"] = printer;
  options.cwd = dir_->Root();
  // The program stops itself once its first block is on disk, while the
  // entries are being printed: what it prints after the signal is held
  // by it, and only the ending signal's hook can write it out.
  options.env["LD_PRELOAD"] = STOP_AT_WRITE;
  options.env["STOP_AT_WRITE_FILE"] = printer;
  options.env["STOP_AT_WRITE_AFTER"] = "1";
  auto running = std::make_unique<PtySession>(options);
  ASSERT_TRUE(running->WaitUntilStopped(std::chrono::seconds(60)))
      << "the listing was never stopped: " << running->ScreenText();
  ASSERT_GE(FileSize(printer), 1000u);
  ASSERT_LT(FileSize(printer) + kFileBlockSize, whole_->size());
  PtySession& pty = *running;
  // Stopped, the program has written out some blocks and holds the writes
  // after them; the signal comes while it stands still.
  std::size_t on_disk_when_stopped = FileSize(printer);
  // The terminal sends SIGINT for the typed Ctrl-C some time after the key
  // (when it takes in its input): it is there before the program goes on.
  if (signal_number == SIGINT)
    pty.Type("\x03");
  else
    ASSERT_EQ(pty.SignalProgram("vemtal", signal_number), 1);
  ASSERT_TRUE(pty.WaitUntilPending(signal_number));
  auto sent = std::chrono::steady_clock::now();
  pty.SignalProgram("vemtal", SIGCONT);
  int code = pty.WaitForExit(std::chrono::seconds(10));
  auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - sent);
  RecordProperty("end_latency_ms", static_cast<int>(latency.count()));
  EXPECT_EQ(code, signal_number == SIGINT ? 130 : 128 + signal_number) << pty.ScreenText();
  EXPECT_EQ(pty.ModesChanged(), "");  // the terminal is left as it was found
  std::string printed = ReadFileBytes(printer);
  ASSERT_GE(printed.size(), 1000u);
  EXPECT_LT(printed.size(), whole_->size());
  EXPECT_GT(printed.size(), on_disk_when_stopped);  // the held writes too
  EXPECT_EQ(whole_->compare(0, printed.size(), printed), 0) << "not a prefix";
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledWhilePrinting, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM  ? "Sigterm"
                                              : info.param == SIGHUP ? "Sighup"
                                                                     : "CtrlC");
                         });

}  // namespace
