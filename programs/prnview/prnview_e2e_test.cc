// prnview as a printer: the pipe of a printer port, fed by vemtal on a
// terminal, also when vemtal is ended by Ctrl-C; chained to other commands
// through standard output; and its failures, which leave the files as
// they were.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pty_session.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Waits, up to `bound`, until `ready` holds; polls the state, never a
// fixed time alone.
template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The fields of /proc/PID/stat after the command's name: the state is
// the first, the session the fourth; empty when the process is gone.
std::vector<std::string> StatFields(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  std::getline(stat, line);
  std::vector<std::string> fields;
  std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return fields;
  std::istringstream rest(line.substr(name_end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// The kernel function that process `command` (by its name) of the
// terminal session `session` sleeps in, or "" when there is no such
// process. Programs of the same name elsewhere on the machine (other
// tests, other builds) are not looked at.
std::string WaitChannel(const std::string& command, const std::string& session) {
  DIR* proc = opendir("/proc");
  std::string channel;
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name != command) continue;
    std::vector<std::string> fields = StatFields(pid);
    if (fields.size() < 4 || fields[3] != session) continue;
    std::ifstream wchan("/proc/" + pid + "/wchan");
    std::getline(wchan, channel);
    break;
  }
  if (proc) closedir(proc);
  return channel;
}

// The state letter of process `pid` (R, S, T, ...), or 0 when it is gone.
char ProcessState(pid_t pid) {
  std::vector<std::string> fields = StatFields(std::to_string(pid));
  return fields.empty() ? 0 : fields[0][0];
}

// The names in `dir`, hidden ones too, one a line in order.
std::string Listing(const std::string& dir) { return Shell("ls -A '" + dir + "'"); }

PtySession::Options VemtalInto(const std::string& pipe_command, const std::string& dir) {
  PtySession::Options options;
  options.argv = {ProgramPath("vemtal"), "C:" + dir};
  options.env["LPT1"] = "|" + pipe_command;
  options.env["TZ"] = "UTC";
  options.cwd = dir;
  return options;
}

void MakeFiles(const std::string& dir, int count) {
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/file%05d.txt", i);
    WriteFileBytes(dir + name, "x");
  }
}

TEST(PrnviewAsAPrinter, VemtalsListingBecomesAPdf) {
  ScratchDir dir;
  std::string listed = dir.Path("listed");
  mkdir(listed.c_str(), 0755);
  MakeFiles(listed, 100);  // two pages
  std::string pdf = dir.Path("out.pdf");
  PtySession pty(VemtalInto(ProgramPath("prnview") + " -o " + pdf, listed));
  EXPECT_EQ(pty.WaitForExit(), 0);
  ASSERT_TRUE(WaitUntil([&] { return Exists(pdf); })) << "no " << pdf;
  EXPECT_NE(Shell("pdfinfo " + pdf).find("Pages:           2\n"), std::string::npos);
  // The same listing on a file printer, shown as text, reads the same.
  std::string prn = dir.Path("out.prn");
  PtySession::Options again = VemtalInto("", listed);
  again.env["LPT1"] = prn;
  PtySession file_run(again);
  EXPECT_EQ(file_run.WaitForExit(), 0);
  std::string from_file = Shell(ProgramPath("prnview") + " -o " + dir.Path("file.pdf") + " " + prn +
                              " && pdftotext -layout " + dir.Path("file.pdf") + " -");
  std::string from_pipe = Shell("pdftotext -layout " + pdf + " -");
  EXPECT_NE(from_pipe.find("file00099.txt"), std::string::npos) << from_pipe.substr(0, 400);
  EXPECT_EQ(from_pipe, from_file);
}

// vemtal fills the pipe while prnview's shell holds still; Ctrl-C then
// ends vemtal, and prnview, let go, finishes the pages that reached the
// pipe into a whole PDF, which gets its name only at the end.
TEST(PrnviewAsAPrinter, CtrlCInThePrintingProgramLeavesAWholePdf) {
  ScratchDir dir;
  std::string listed = dir.Path("listed");
  mkdir(listed.c_str(), 0755);
  MakeFiles(listed, 3000);  // about 130 kB of listing: more than a pipe holds
  std::string pdf = dir.Path("out.pdf");
  // Here vemtal leads the terminal's session, so its end also hangs up
  // the group (a user's shell would lead it); the shell that holds still
  // ignores that as it ignores Ctrl-C, until it becomes prnview.
  std::string pid_file = dir.Path("shell.pid");
  std::string command = "trap '' INT HUP; echo $$ >" + pid_file + "; kill -STOP $$; exec " +
                        ProgramPath("prnview") + " -o " + pdf;
  PtySession pty(VemtalInto(command, listed));
  // The shell has written its number and stopped itself: a SIGCONT sent
  // before that would be lost, and the shell would stop for good.
  ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(pid_file).ends_with("\n"); }));
  pid_t shell = std::stoi(ReadFileBytes(pid_file));
  std::vector<std::string> shell_stat = StatFields(std::to_string(shell));
  ASSERT_GE(shell_stat.size(), 4u);
  const std::string session = shell_stat[3];
  ASSERT_TRUE(WaitUntil([&] { return WaitChannel("vemtal", session).ends_with("pipe_write"); }))
      << "vemtal never waited on the full pipe: " << WaitChannel("vemtal", session);
  ASSERT_TRUE(WaitUntil([&] { return ProcessState(shell) == 'T'; }))
      << "state " << ProcessState(shell);
  pty.Type("\x03");
  ASSERT_EQ(kill(shell, SIGCONT), 0);
  EXPECT_EQ(pty.WaitForExit(), 130);
  ASSERT_TRUE(WaitUntil([&] { return Exists(pdf); })) << "no " << pdf;
  ASSERT_TRUE(WaitUntil([&] { return WaitChannel("prnview", session).empty(); }));
  std::string info = Shell("pdfinfo " + pdf + " 2>&1");
  EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  std::string text = Shell("pdftotext -layout " + pdf + " - 2>&1");
  EXPECT_NE(text.find("file00000.txt"), std::string::npos);
  // Not every entry reached the printer, and no stray file is left.
  EXPECT_EQ(text.find("TOTALS"), std::string::npos);
  EXPECT_EQ(Shell("ls -A " + dir.Root()), "listed\nout.pdf\nshell.pid\n");
}

// The pages on standard output, into a pipe or a file that the printer
// pipe's shell opens: a whole PDF either way.
TEST(PrnviewChained, StandardOutputIsAWholePdf) {
  ScratchDir dir;
  std::string listed = dir.Path("listed");
  mkdir(listed.c_str(), 0755);
  MakeFiles(listed, 100);
  std::string pdf = dir.Path("out.pdf");
  PtySession pty(VemtalInto(ProgramPath("prnview") + " -o - >" + pdf, listed));
  EXPECT_EQ(pty.WaitForExit(), 0);  // vemtal waits for its printer pipe
  std::string info = Shell("pdfinfo " + pdf + " 2>&1");
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(Shell("pdftotext -layout " + pdf + " -").find("file00099.txt"), std::string::npos);
  // The same bytes read from a file, piped on.
  std::string prn = dir.Path("out.prn");
  PtySession::Options again = VemtalInto("", listed);
  again.env["LPT1"] = prn;
  PtySession file_run(again);
  EXPECT_EQ(file_run.WaitForExit(), 0);
  std::string piped = Shell(ProgramPath("prnview") + " -o - " + prn + " | pdfinfo - 2>&1");
  EXPECT_NE(piped.find("Pages:           2\n"), std::string::npos) << piped;
  EXPECT_EQ(Shell(ProgramPath("prnview") + " -o - " + prn + " 2>/dev/null | pdftotext -layout - -"),
            Shell("pdftotext -layout " + pdf + " -"));
}

// Each run fails, says what failed, and leaves the files as they were.
TEST(PrnviewCommandLine, AFailedRunSaysWhyAndLeavesTheFiles) {
  ScratchDir dir;
  std::string prn = dir.Path("three.prn");
  const std::string stream = "\x1b@One\r\n\fTwo\r\n\fThree\r\n";
  WriteFileBytes(prn, stream);
  std::string keep = dir.Path("keep.pdf");
  WriteFileBytes(keep, "old contents");
  std::string prnview = ProgramPath("prnview") + " --kind epson ";
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {prnview + prn + " >/dev/full", "prnview: writing standard output: No space left on device"},
      {prnview + "-o - " + prn + " >/dev/full", "prnview: writing standard output: No space left"},
      {prnview + "--help >/dev/full", "prnview: writing standard output: No space left on device"},
      {prnview + "--version >/dev/full", "prnview: writing standard output: No space left"},
      {prnview + "-p 7 -o " + keep + " " + prn,
       "prnview: there is no page 7; the stream printed 3"},
      {prnview + "-p 2-9 -o " + dir.Path("keep.png") + " " + prn, "prnview: there is no page 9"},
      {prnview + "-o " + keep + " " + dir.Root(), "Is a directory"},
      {"ulimit -f 1; " + prnview + "-o " + keep + " " + prn,
       "prnview: writing " + keep + ": File too large"},
      {prnview + "-f pdf -o " + prn + " " + prn,
       "prnview: cannot create " + prn + ": it is the input file"},
      {prnview + "--format text " + prn + " >>" + prn,
       "prnview: standard output is the input file, " + prn},
      {prnview + "-o - <" + prn + " >>" + prn, "prnview: standard output is the input file"},
  };
  for (const auto& c : cases) {
    std::string errors = Shell("(" + c.command + ") 2>&1 >/dev/null; echo \"rc=$?\"");
    EXPECT_TRUE(errors.ends_with("\nrc=1\n")) << c.command << "\n" << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.command << "\n" << errors;
    EXPECT_EQ(ReadFileBytes(keep), "old contents") << c.command;
    EXPECT_EQ(ReadFileBytes(prn), stream) << c.command;
    EXPECT_EQ(Listing(dir.Root()), "keep.pdf\nthree.prn\n") << c.command;
  }
}

// Pictures of ten pages, then of four under the same name: the four are
// all that is left of the printout.
TEST(PrnviewCommandLine, APngRunLeavesNoPageOfAnEarlierRun) {
  ScratchDir dir;
  std::string prn = dir.Path("in.prn");
  std::string prnview = ProgramPath("prnview") + " -k epson -r 10 -o " + dir.Path("o.png") + " ";
  std::string pages;
  for (int page = 1; page <= 10; ++page) pages += "Page " + std::to_string(page) + "\r\n\f";
  WriteFileBytes(prn, pages);
  ASSERT_EQ(Shell(prnview + prn + " && echo done"), "done\n");
  EXPECT_EQ(Listing(dir.Root()),
            "in.prn\no-1.png\no-10.png\no-2.png\no-3.png\no-4.png\no-5.png\no-6.png\no-7.png\n"
            "o-8.png\no-9.png\n");
  WriteFileBytes(prn, pages.substr(0, pages.find("Page 5")));
  ASSERT_EQ(Shell(prnview + prn + " && echo done"), "done\n");
  EXPECT_EQ(Listing(dir.Root()), "in.prn\no-1.png\no-2.png\no-3.png\no-4.png\n");
}

// Ctrl-C ends prnview when it reads anything but a pipe (here a device
// that never ends), and no hidden file stays behind.
TEST(PrnviewCommandLine, CtrlCEndsTheReadingOfADevice) {
  ScratchDir dir;
  PtySession::Options options;
  options.argv = {ProgramPath("prnview"), "-o", dir.Path("z.pdf")};
  options.stdin_file = "/dev/zero";
  PtySession pty(options);
  ASSERT_TRUE(WaitUntil([&] { return Listing(dir.Root()).starts_with(".z.pdf."); }))
      << Listing(dir.Root());
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(), 130);
  EXPECT_EQ(Listing(dir.Root()), "");
}

// A person at the terminal is told how many pages were written, and is
// not made to type a printer stream.
TEST(PrnviewCommandLine, OnATerminal) {
  ScratchDir dir;
  std::string prn = dir.Path("three.prn");
  WriteFileBytes(prn, "One\r\n\fTwo\r\n\fThree\r\n");
  PtySession::Options told;
  told.argv = {ProgramPath("prnview"), "-k", "epson", "-o", dir.Path("out.pdf"), prn};
  PtySession written(told);
  EXPECT_EQ(written.WaitForExit(), 0);
  EXPECT_NE(written.ScreenText().find("prnview: 3 pages written to " + dir.Path("out.pdf")),
            std::string::npos)
      << written.ScreenText();
  DetachedRun piped =
      RunWithoutTerminal({ProgramPath("prnview"), "-k", "epson", "-o", dir.Path("again.pdf"), prn});
  EXPECT_EQ(piped.exit_code, 0);
  EXPECT_EQ(piped.errors, "");

  PtySession::Options typed;
  typed.argv = {ProgramPath("prnview"), "-o", dir.Path("typed.pdf")};
  PtySession refused(typed);
  EXPECT_EQ(refused.WaitForExit(), 2);
  EXPECT_NE(refused.ScreenText().find("standard input is a terminal"), std::string::npos)
      << refused.ScreenText();
  EXPECT_FALSE(Exists(dir.Path("typed.pdf")));
}

// A PDF asked for with no file to put it in is not sprayed over the
// terminal; the command is refused as a wrong command line.
TEST(PrnviewCommandLine, APdfIsNotWrittenToTheTerminal) {
  ScratchDir dir;
  std::string prn = dir.Path("three.prn");
  WriteFileBytes(prn, "One\r\n\fTwo\r\n\fThree\r\n");
  PtySession::Options options;
  options.argv = {ProgramPath("prnview"), "-k", "epson", "--format", "pdf", prn};
  PtySession refused(options);
  EXPECT_EQ(refused.WaitForExit(), 2);
  std::string screen = refused.ScreenText();
  EXPECT_NE(screen.find("prnview: a PDF is not written to a terminal"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Try 'prnview --help'."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("%PDF"), std::string::npos) << screen;
  EXPECT_EQ(Listing(dir.Root()), "three.prn\n");
}

TEST(PrnviewCommandLine, HelpVersionAndAWrongOption) {
  DetachedRun help = RunWithoutTerminal({ProgramPath("prnview"), "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("Usage: prnview"), std::string::npos);
  DetachedRun version = RunWithoutTerminal({ProgramPath("prnview"), "-V"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.output.rfind("prnview (printsuite) ", 0), 0u) << version.output;
  DetachedRun wrong = RunWithoutTerminal({ProgramPath("prnview"), "--paper=huge"});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_NE(wrong.errors.find("unknown paper 'huge'"), std::string::npos) << wrong.errors;
  DetachedRun missing = RunWithoutTerminal({ProgramPath("prnview"), "/no/such.prn"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.errors.find("cannot open /no/such.prn"), std::string::npos);
}

// Text on standard output: the unknown sequence is told on standard error
// with its offset, and the page around it is whole.
TEST(PrnviewCommandLine, TextPagesAndAnUnknownSequence) {
  ScratchDir dir;
  std::string prn = dir.Path("in.prn");
  WriteFileBytes(prn, std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW") + '\0' + "\x1bl" + '\0' +
                          "Line one\r\nLine \x1bqtwo\r\n\x1bW\x01Wide\r\n");
  DetachedRun run = RunWithoutTerminal({ProgramPath("prnview"), prn});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            "\u2500\u2500\u2500 page 1 " + [] {
              std::string rule;
              for (int i = 0; i < 69; ++i) rule += "\u2500";
              return rule;
            }() + "\nLine one\nLine two\nW i d e\n");
  EXPECT_EQ(run.errors,
            "prnview: offset 29: the Riteman does not know ESC \"q\" (27 113); it is left out\n"
            "prnview: 1 sequence (2 bytes) was not drawn\n");
}

// The most address space that process `pid` has taken so far, in bytes;
// 0 when it is gone.
long PeakAddressSpace(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmPeak:")) return std::stol(line.substr(7)) * 1024;
  return 0;
}

// prnview `args` started on a pipe, its standard error into `errors`,
// under a limit of `address_space` bytes (0: none). The pipe's write end,
// or -1 after a failed start.
int StartOnAPipe(const std::vector<std::string>& args, const std::string& errors,
                 long address_space, pid_t& pid) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  pid = fork();
  if (pid == 0) {
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(ends[0], STDIN_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(98);
    close(ends[1]);
    rlimit limit{static_cast<rlim_t>(address_space), static_cast<rlim_t>(address_space)};
    if (address_space > 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(97);
    // One heap for both threads: under the limit, the C library's tries
    // at a heap for the second thread would make each allocation slow.
    setenv("MALLOC_ARENA_MAX", "1", 1);
    std::vector<char*> argv;
    std::string program = ProgramPath("prnview");
    argv.push_back(program.data());
    std::vector<std::string> words = args;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(99);
  }
  close(ends[0]);
  if (pid < 0) {
    close(ends[1]);
    return -1;
  }
  return ends[1];
}

int ExitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Memory that runs out while a long PDF is written (a tight `ulimit -v`)
// ends prnview with its message, on whichever thread it runs out, and
// leaves no file. The limit is what prnview takes before it reads, plus
// 8 MB: the PDF's table of two million objects does not fit in that.
TEST(PrnviewCommandLine, OutOfMemoryIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory takes more than any such limit";
#endif
  ScratchDir dir;
  pid_t probe = -1;
  int input =
      StartOnAPipe({"-k", "epson", "-o", dir.Path("probe.pdf")}, dir.Path("probe.txt"), 0, probe);
  ASSERT_GE(input, 0);
  ASSERT_TRUE(WaitUntil([&] {
    std::ifstream wchan("/proc/" + std::to_string(probe) + "/wchan");
    std::string channel;
    std::getline(wchan, channel);
    return channel.ends_with("pipe_read");
  }));
  long peak = PeakAddressSpace(probe);
  close(input);
  EXPECT_EQ(ExitCodeOf(probe), 0);
  ASSERT_GT(peak, 0);

  pid_t run = -1;
  input = StartOnAPipe({"-k", "epson", "-o", dir.Path("out.pdf")}, dir.Path("errors.txt"),
                       peak + 8 * 1024 * 1024, run);
  ASSERT_GE(input, 0);
  std::string form_feeds(1000000, '\f');
  std::string_view left = form_feeds;
  auto before = signal(SIGPIPE, SIG_IGN);  // prnview may end before the stream's end
  while (!left.empty()) {
    ssize_t put = write(input, left.data(), left.size());
    if (put <= 0) break;
    left.remove_prefix(static_cast<std::size_t>(put));
  }
  signal(SIGPIPE, before);
  close(input);
  EXPECT_EQ(ExitCodeOf(run), 1);
  EXPECT_EQ(ReadFileBytes(dir.Path("errors.txt")), "prnview: out of memory\n");
  EXPECT_EQ(Listing(dir.Root()), "errors.txt\nprobe.pdf\nprobe.txt\n");
}

// A run killed outright (SIGKILL) leaves its hidden directory, which no
// handler can remove; the next run to the same file removes it.
TEST(PrnviewCommandLine, TheNextRunRemovesWhatAKilledRunLeft) {
  ScratchDir dir;
  std::string prn = dir.Path("in.prn");
  WriteFileBytes(prn, "One\r\n\fTwo\r\n");
  pid_t killed = -1;
  int input = StartOnAPipe({"-k", "epson", "-o", dir.Path("out.pdf")}, dir.Path("errors.txt"), 0,
                           killed);
  ASSERT_GE(input, 0);
  ASSERT_TRUE(WaitUntil([&] { return Listing(dir.Root()).starts_with(".out.pdf."); }))
      << Listing(dir.Root());
  kill(killed, SIGKILL);
  EXPECT_EQ(ExitCodeOf(killed), 128 + SIGKILL);
  close(input);
  ASSERT_TRUE(Listing(dir.Root()).starts_with(".out.pdf.")) << Listing(dir.Root());
  DetachedRun next =
      RunWithoutTerminal({ProgramPath("prnview"), "-k", "epson", "-o", dir.Path("out.pdf"), prn});
  EXPECT_EQ(next.exit_code, 0) << next.errors;
  EXPECT_EQ(Listing(dir.Root()), "errors.txt\nin.prn\nout.pdf\n");
}

// A stream of the 24-pin printer, told by its ESC "(" commands: the one
// it does not know is one line, whole, and the page has only the words
// around it; a sequence the stream's end cuts is told as cut.
TEST(PrnviewCommandLine, AnUnknownCountedCommandIsOneLine) {
  ScratchDir dir;
  std::string prn = dir.Path("in.prn");
  WriteFileBytes(prn, std::string("one\x1b(z\x03") + '\0' + "abctwo\r\n\x1b(U\x01");
  DetachedRun run = RunWithoutTerminal({ProgramPath("prnview"), "-o", dir.Path("out.pdf"), prn});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors,
            "prnview: offset 3: the Epson LQ does not know ESC \"(\" \"z\" 3 0 \"a\" \"b\" \"c\" "
            "(27 40 122 3 0 97 98 99); it is left out\n"
            "prnview: offset 16: the stream ends inside ESC \"(\" \"U\" 1 (27 40 85 1); it is left "
            "out\n"
            "prnview: 2 sequences (12 bytes) were not drawn\n");
  std::string text = Shell("pdftotext " + dir.Path("out.pdf") + " - | tr -d ' \\n\\f'");
  EXPECT_EQ(text, "onetwo");
  // A long one is shown by its first bytes and how many more it has.
  WriteFileBytes(prn, std::string("\x1b(z\xe8\x03") + std::string(1000, 'x') + "three\r\n");
  DetachedRun long_one = RunWithoutTerminal({ProgramPath("prnview"), "-o", dir.Path("out.pdf"), prn});
  EXPECT_NE(long_one.errors.find(" and 981 bytes more; it is left out\n"), std::string::npos)
      << long_one.errors;
  EXPECT_EQ(Shell("pdftotext " + dir.Path("out.pdf") + " - | tr -d ' \\n\\f'"), "three");
}

}  // namespace
