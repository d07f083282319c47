// Quopel as a user meets it: run on a pseudo-terminal with a file printer,
// with standard input a pipe, and without any terminal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/printer_bytes.h"
#include "tests/e2e/pty_session.h"

namespace {

std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

const std::string kTitle = "Quopel (v1.7): Extracts|Prints Pascal Subroutine Calls and Comments";

// A small source with LF line ends (as the host's editors write them), a
// comment, a directive and a heading over two lines.
const std::string kSource =
    "program Demo;\n{$I-}\n(* Demo of\n   the extract *)\nprocedure Beep;\n"
    "function Max(A,\n  B: Integer): Integer;\nbegin\nend.\n";
const std::string kExtract = "procedure Beep;\r\nfunction Max(A,\r\n  B: Integer): Integer;\r\n";
const std::string kComments = "{$I-}\r\n\r\n(* Demo of\r\n   the extract *)\r\n\r\n";
constexpr int kNetLines = 6;

std::string Printout(const std::string& heading, const std::string& body) {
  return kEpsonBase + "\r\n" + heading + "\r\n" + kEpsonCancel + "\r\n" + body +
         "\r\nSource lines (net): " + std::to_string(kNetLines) + ".\r\n\f" + kEpsonBase;
}

PtySession::Options Quopel(const ScratchDir& dir, std::vector<std::string> args) {
  PtySession::Options options;
  options.argv = {ProgramPath("quopel")};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.env["LPT1"] = dir.Path("out.prn");
  options.unset_env = {"NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

TEST(QuopelOnATerminal, PrintsTheExtractAndKeepsTheLastScreen) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("demo.pas"), kSource);
  PtySession pty(Quopel(dir, {"demo.pas", "/V"}));
  ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
  EXPECT_NE(pty.Row(2).find(kTitle), std::string::npos) << pty.ScreenText();
  EXPECT_EQ(pty.Row(6), "Command line: demo.pas /V.");
  EXPECT_EQ(pty.Row(7), "");
  std::string progress = "Printing DEMO.PAS to LPT1 ";
  ASSERT_EQ(pty.Row(8), progress + ".........") << pty.ScreenText();
  EXPECT_EQ(pty.Cell(static_cast<int>(progress.size()) + 1, 8).foreground, 11);  // yellow
  EXPECT_EQ(pty.Row(9), "");
  EXPECT_GE(pty.CursorRow(), 10);
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), Printout("DEMO.PAS", kComments + kExtract));
}

// The title file is found whatever its case; without one the note names
// it and the run goes on.
TEST(QuopelWithoutATerminal, TitleFileNoteOnlyWhenThereIsNone) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("demo.pas"), kSource);
  std::string source = "C:" + dir.Path("demo.pas");
  DetachedRun run = RunWithoutTerminal({ProgramPath("quopel"), source},
                                       {{"LPT1", dir.Path("out.prn")}});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_EQ(run.output.find("DEMO.HDR not found, using filename instead.\n"), 0u) << run.output;
  EXPECT_NE(run.output.find("Command line: " + source + ".\n\nPrinting " + Upper(source) +
                            " to LPT1 .........\n\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), Printout("DEMO.PAS", kExtract));

  WriteFileBytes(dir.Path("demo.hdr"), "Title\n");
  DetachedRun found = RunWithoutTerminal({ProgramPath("quopel"), Upper(source)},
                                         {{"LPT1", dir.Path("found.prn")}});
  EXPECT_EQ(found.exit_code, 0) << found.output;
  EXPECT_EQ(found.output.find("not found"), std::string::npos) << found.output;
  EXPECT_EQ(ReadFileBytes(dir.Path("found.prn")), Printout("DEMO.PAS", kExtract));
}

// A pipe that holds `bytes` and has no writer left: what `cat file |`
// gives a program. Its read end is reached through /proc, so that the
// harness can open it as the standard input.
class FilledPipe {
 public:
  explicit FilledPipe(const std::string& bytes) {
    if (pipe(fds_) != 0) return;
    fcntl(fds_[1], F_SETFD, FD_CLOEXEC);
    if (write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE();
    close(fds_[1]);
  }
  ~FilledPipe() { close(fds_[0]); }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fds_[0]); }

 private:
  int fds_[2] = {-1, -1};
};

// cat demo.pas | quopel /V: the question comes on the terminal, an empty
// answer reads the pipe, and the heading's name is empty.
TEST(QuopelOnATerminal, AsksOnTheTerminalAndReadsThePipe) {
  struct Case {
    std::vector<std::string> args;
    std::string typed, echo, heading, body;
  } cases[] = {
      {{"/V"}, "", "/V", "", kComments + kExtract},
      // No parameters at all: the same question, and the name typed.
      {{}, "demo.pas", "NIL", "DEMO.PAS", kExtract},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteFileBytes(dir.Path("demo.pas"), kSource);
    FilledPipe input(kSource);
    PtySession::Options options = Quopel(dir, c.args);
    options.stdin_file = input.Path();
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    EXPECT_EQ(pty.Row(1), "Enter complete filespec:");
    pty.Type(c.typed + "\r");
    ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
    EXPECT_EQ(pty.Row(6), "Command line: " + c.echo + ".");
    EXPECT_NE(pty.Row(8).find(c.heading + " to LPT1 ........."), std::string::npos) << pty.ScreenText();
    EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), Printout(c.heading, c.body)) << c.echo;
  }
}

// quopel /V on a terminal with an empty answer: the source is typed on
// the terminal, each line shown as it is typed (behind the progress dots)
// and Backspace editing it, and Ctrl-Z or Ctrl-D at the start of a line
// ends it. The printout is the one of the same lines from a pipe.
TEST(QuopelOnATerminal, AnEmptyAnswerReadsTheLinesTypedOnTheTerminal) {
  ScratchDir piped_dir;
  FilledPipe input("program Demo;\n{$I-}\nprocedure Beep;\n");
  PtySession::Options options = Quopel(piped_dir, {"/V"});
  options.stdin_file = input.Path();
  PtySession piped(options);
  ASSERT_TRUE(piped.WaitForInput()) << piped.ScreenText();
  piped.Type("\r");
  ASSERT_EQ(piped.WaitForExit(), 0) << piped.ScreenText();
  const std::string printout = ReadFileBytes(piped_dir.Path("out.prn"));
  ASSERT_NE(printout.find("procedure Beep;\r\n"), std::string::npos) << printout;

  for (const char* end_key : {"\x1a", "\x04"}) {
    SCOPED_TRACE(end_key[0] == 4 ? "Ctrl-D" : "Ctrl-Z");
    ScratchDir dir;
    PtySession pty(Quopel(dir, {"/V"}));
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    pty.Type("\r");
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    pty.Type("program Demo;\r{$I-}\rprocedure Bx");
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    EXPECT_EQ(pty.Row(10), ".procedure Bx") << pty.ScreenText();
    pty.Type(std::string(PtySession::kBackspace) + "eep;\r");
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    pty.Type(end_key);
    ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
    EXPECT_EQ(pty.Row(8), "Printing  to LPT1 program Demo;") << pty.ScreenText();
    EXPECT_EQ(pty.Row(9), ".{$I-}");
    EXPECT_EQ(pty.Row(10), ".procedure Beep;");
    EXPECT_EQ(pty.Row(11), ".^Z");
    EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), printout) << "the end key is not part of the text";
  }
}

// Without a terminal the keys come from standard input too: the answer's
// line, then the source.
TEST(QuopelWithoutATerminal, AnswerAndSourceFromStandardInput) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("input"), "\n" + kSource);
  DetachedRun run = RunWithoutTerminal({ProgramPath("quopel"), "/V"},
                                       {{"LPT1", dir.Path("out.prn")}}, dir.Path("input"));
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Enter complete filespec: \n"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), Printout("", kComments + kExtract));
}

// The input has ended before the question is answered: the run ends as
// Ctrl-Break does, and nothing is printed.
TEST(QuopelWithoutATerminal, NoAnswerEndsTheRun) {
  ScratchDir dir;
  DetachedRun run = RunWithoutTerminal({ProgramPath("quopel")}, {{"LPT1", dir.Path("out.prn")}});
  EXPECT_EQ(run.exit_code, 130) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.prn")));
}

// A printer file that is the source is refused before anything is written
// to it. The title file is no input of Quopel's (its heading is the
// source's name): a printer file that is the title file takes the extract
// behind what it held.
TEST(QuopelWithoutATerminal, APrinterFileThatIsTheSourceIsRefused) {
  struct Case {
    std::string lpt1;
    int exit_code;
    std::string refusal;
  } cases[] = {
      {"demo.pas", 1, "DEMO.PAS: input file is output file (LPT1).\n"},
      {"demo.hdr", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpt1);
    ScratchDir dir;
    WriteFileBytes(dir.Path("demo.pas"), kSource);
    WriteFileBytes(dir.Path("demo.hdr"), "Demo\r\n");
    std::string before = ReadFileBytes(dir.Path(c.lpt1));
    DetachedRun run = RunWithoutTerminal({ProgramPath("quopel"), "C:" + dir.Path("demo.pas")},
                                         {{"LPT1", dir.Path(c.lpt1)}});
    EXPECT_EQ(run.exit_code, c.exit_code) << run.output << run.errors;
    EXPECT_EQ(run.errors, c.refusal);
    std::string printed = c.exit_code == 0 ? Printout("DEMO.PAS", kExtract) : "";
    EXPECT_EQ(ReadFileBytes(dir.Path(c.lpt1)), before + printed);
    EXPECT_EQ(ReadFileBytes(dir.Path("demo.pas")), kSource);
  }
}

TEST(QuopelWithoutATerminal, EveryFailureWithItsMessageAndExitCode) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("demo.pas"), kSource);
  std::filesystem::create_directory(dir.Path("src"));
  std::string demo = "C:" + dir.Path("demo.pas");
  struct Case {
    std::vector<std::string> args;
    std::string lpt1;
    std::string message;
  } cases[] = {
      {{demo, "list.pas"}, "out.prn", "Command line error (2)."},
      {{demo, "/S:N"}, "out.prn", "Command line error (2)."},
      {{"C:" + dir.Path("none.pas")}, "out.prn", "Bad filespec (1)."},
      {{"C:" + dir.Path("src")}, "out.prn", "Bad filespec (1)."},
      {{"C:" + dir.Path("*.pas")}, "out.prn", "Bad filespec (1)."},
      {{"D:\\demo.pas"}, "out.prn", "Bad filespec (1)."},
      {{demo}, "no/such/dir/out.prn",
       "Printer initiation failure - port(1)/prtr: FALSE/NA.\nPrinter not ready."},
      {{demo, "/P:3"}, "out.prn", "Printer not ready."},
  };
  for (const Case& c : cases) {
    DetachedRun run = RunWithoutTerminal(
        [&] {
          std::vector<std::string> argv = {ProgramPath("quopel")};
          argv.insert(argv.end(), c.args.begin(), c.args.end());
          return argv;
        }(),
        {{"LPT1", dir.Path(c.lpt1)}}, "/dev/null");
    std::string label = testing::PrintToString(c.args);
    EXPECT_EQ(run.exit_code, 1) << label << run.output;
    EXPECT_NE(run.output.find(c.message + "\n\nFor information and syntax, type QUOPEL ?\n"),
              std::string::npos)
        << label << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.prn"))) << label;
  }
}

TEST(QuopelOnATerminal, InformationFile) {
  ScratchDir dir;
  PtySession pty(Quopel(dir, {"demo.pas", "?"}));
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  EXPECT_EQ(pty.Row(1), "QUOPEL - prints the procedure and function headings of a Pascal source");
  while (pty.WaitForInput(std::chrono::seconds(10), false)) pty.Type(" ");
  EXPECT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.prn")));
}

// A source whose extract is one heading line in every three source lines,
// each heading its own, long enough that its printout takes blocks.
class KilledWhileExtracting : public testing::TestWithParam<int> {
 protected:
  static constexpr int kHeadings = 20000;
  static constexpr int kUnitBytes = 30;  // a heading and two lines of code
  static std::string Heading(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "procedure P%06d;", n);
    return text;
  }
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    std::string source;
    for (int n = 0; n < kHeadings; ++n) source += Heading(n) + "\nbegin\nend;\n";
    ASSERT_EQ(source.size(), std::size_t{kHeadings} * kUnitBytes);
    WriteFileBytes(dir_->Path("units.pas"), source);
    DetachedRun run = RunWithoutTerminal({ProgramPath("quopel"), "C:" + dir_->Path("units.pas")},
                                         {{"LPT1", dir_->Path("whole.prn")}});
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
ScratchDir* KilledWhileExtracting::dir_ = nullptr;
std::string* KilledWhileExtracting::whole_ = nullptr;

// SIGTERM, SIGHUP or Ctrl-C (SIGINT) while quopel reads its source: every
// heading line made from the source before the signal is in the printer
// file, which is a prefix of the whole printout that ends where a line
// ended. The program stops itself before it reads the source on from a
// byte it tells, so all the lines before that byte have been made, and
// the signal comes while it stands still.
TEST_P(KilledWhileExtracting, PrintsEveryLineMadeBeforeTheSignal) {
  int signal_number = GetParam();
  constexpr long kStopFrom = 100000;
  std::string printer = dir_->Path("killed" + std::to_string(signal_number) + ".prn");
  PtySession::Options options;
  options.argv = {ProgramPath("quopel"), "C:" + dir_->Path("units.pas")};
  options.env["LPT1"] = printer;
  options.cwd = dir_->Root();
  options.env["LD_PRELOAD"] = STOP_AT_READ;
  options.env["STOP_AT_READ_FILE"] = dir_->Path("units.pas");
  options.env["STOP_AT_READ_FROM"] = std::to_string(kStopFrom);
  options.env["STOP_AT_READ_TELL"] = dir_->Path("stopped_at");
  auto running = std::make_unique<PtySession>(options);
  PtySession& pty = *running;
  ASSERT_TRUE(pty.WaitUntilStopped(std::chrono::seconds(60)))
      << "the extract was never stopped: " << pty.ScreenText();
  if (signal_number == SIGINT)
    pty.Type("\x03");
  else
    ASSERT_EQ(pty.SignalProgram("quopel", signal_number), 1);
  ASSERT_TRUE(pty.WaitUntilPending(signal_number));
  pty.SignalProgram("quopel", SIGCONT);
  int code = pty.WaitForExit(std::chrono::seconds(10));
  EXPECT_EQ(code, signal_number == SIGINT ? 130 : 128 + signal_number) << pty.ScreenText();
  EXPECT_EQ(pty.ModesChanged(), "");
  std::string printed = ReadFileBytes(printer);
  ASSERT_LT(printed.size(), whole_->size());
  EXPECT_EQ(whole_->compare(0, printed.size(), printed), 0) << "not a prefix";
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
  // The last heading whose line ends before the byte the read was to
  // start at.
  long stopped_at = std::atol(ReadFileBytes(dir_->Path("stopped_at")).c_str());
  ASSERT_GE(stopped_at, kStopFrom);
  ASSERT_LT(stopped_at, kHeadings * kUnitBytes);
  int last = static_cast<int>((stopped_at - 19) / kUnitBytes);
  EXPECT_NE(printed.find(Heading(last) + "\r\n"), std::string::npos)
      << "the last line printed: "
      << printed.substr(printed.rfind("procedure"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledWhileExtracting, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM  ? "Sigterm"
                                              : info.param == SIGHUP ? "Sighup"
                                                                     : "CtrlC");
                         });

}  // namespace
