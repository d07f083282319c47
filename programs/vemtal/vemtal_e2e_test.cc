// Vemtal as a user meets it: run on a pseudo-terminal with a file printer,
// and without any terminal.
#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/printer_bytes.h"
#include "tests/e2e/pty_session.h"

namespace {

const std::string kTitle = "Vemtal (v1.2): Prints Sorted Directory Listing";

// 1 January 2000, 00:00 UTC.
constexpr time_t kNewYear2000 = 946684800;

std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// A directory "list" with three files of known sizes and dates.
std::string MakeListedDirectory(const ScratchDir& dir) {
  std::string listed = dir.Path("list");
  mkdir(listed.c_str(), 0755);
  struct {
    const char* name;
    int size;
  } files[] = {{"zeta.txt", 3}, {"README", 10}, {"alpha.c", 1234}};
  for (const auto& f : files) {
    std::string path = listed + "/" + f.name;
    WriteFileBytes(path, std::string(f.size, 'x'));
    struct utimbuf times = {kNewYear2000, kNewYear2000};
    utime(path.c_str(), &times);
  }
  return listed;
}

PtySession::Options Vemtal(const ScratchDir& dir, std::vector<std::string> args) {
  PtySession::Options options;
  options.argv = {ProgramPath("vemtal")};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.env["LPT1"] = dir.Path("out.prn");
  options.env["TZ"] = "UTC";
  options.unset_env = {"NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

TEST(VemtalOnATerminal, ListsTheDirectoryAndKeepsTheLastScreen) {
  ScratchDir dir;
  std::string listed = MakeListedDirectory(dir);
  WriteFileBytes(dir.Path("out.prn"), "EARLIER");
  std::string typed = "C:" + listed;
  PtySession pty(Vemtal(dir, {typed, "/N"}));
  ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();

  EXPECT_NE(pty.Row(2).find(kTitle), std::string::npos) << pty.ScreenText();
  EXPECT_NE(pty.Row(1).find("\u25a0"), std::string::npos);
  EXPECT_NE(pty.Row(4).find("\u25a0"), std::string::npos);
  EXPECT_EQ(pty.Row(5), "");
  EXPECT_EQ(pty.Row(6), "Command line: " + typed + " /N.");
  EXPECT_EQ(pty.Row(7), "");
  std::string progress = "Printing " + Upper(typed) + " to LPT1 ";
  ASSERT_EQ(pty.Row(8), progress + "...") << pty.ScreenText();
  int first_dot = static_cast<int>(progress.size()) + 1;
  for (int column = first_dot; column < first_dot + 3; ++column)
    EXPECT_EQ(pty.Cell(column, 8).foreground, 11) << column;  // yellow
  EXPECT_NE(pty.Cell(1, 8).foreground, 11);
  // The progress line and the run end with a line end each; the prompt
  // comes below.
  EXPECT_EQ(pty.Row(9), "");
  EXPECT_GE(pty.CursorRow(), 10);
  EXPECT_EQ(pty.CursorColumn(), 1);
  EXPECT_EQ(pty.Output().find("\x1b[?1049h"), std::string::npos);  // no alternate screen

  auto entry = [](const char* name12, const char* size8, const char* attr6) {
    return std::string(name12) + size8 + "  1- 1-100" + attr6 + "\r\n";
  };
  std::string expected =
      "EARLIER" + kEpsonBase + "\r\n" + Upper(typed) + "\r\n\r\n" + kEpsonCancel +
      "        NAME    SIZE      DATE  ATTR\r\n" +
      entry("README      ", "      10", "      ") + entry("alpha   .c  ", "    1234", "      ") +
      entry("zeta    .txt", "       3", "      ") + "\r\n" +
      "TOTALS     Files:  3   Size:    1247\r\n" + "\f" + kEpsonBase;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), expected);
}

TEST(VemtalOnATerminal, CommandLineErrorWithTheHint) {
  ScratchDir dir;
  PtySession pty(Vemtal(dir, {"/L"}));
  ASSERT_EQ(pty.WaitForExit(), 1) << pty.ScreenText();
  EXPECT_EQ(pty.Row(1), "Command line error (1).");
  EXPECT_EQ(pty.Row(3), "For information and syntax, type VEMTAL ?");
}

TEST(VemtalOnATerminal, InformationFilePageByPage) {
  ScratchDir dir;
  PtySession pty(Vemtal(dir, {"?"}));
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  EXPECT_EQ(pty.Row(1), "VEMTAL - prints a sorted listing of one directory");
  EXPECT_NE(pty.Row(25).find("Press any key to proceed."), std::string::npos) << pty.ScreenText();
  // 53 lines: pauses after 23 and 46 lines and at the end.
  pty.Type(" ");
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  EXPECT_EQ(pty.ScreenText().find("Exit codes:"), std::string::npos) << pty.ScreenText();
  pty.Type(" ");
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  EXPECT_NE(pty.ScreenText().find("Exit codes:"), std::string::npos) << pty.ScreenText();
  pty.Type(" ");
  EXPECT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
}

// On a terminal of 24 rows the view follows the cursor: the pause's prompt
// on the screen's row 25 is on the terminal's last row, the view one row
// down; on 25 rows the screen is shown as it is.
TEST(VemtalOnATerminal, PausePromptIsInSightOnAShortTerminal) {
  for (int rows : {24, 25}) {
    SCOPED_TRACE(testing::Message() << "80 x " << rows);
    ScratchDir dir;
    PtySession::Options options = Vemtal(dir, {"?"});
    options.rows = rows;
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_EQ(pty.Row(rows), std::string(27, ' ') + "Press any key to proceed.")
        << pty.ScreenText();
    EXPECT_EQ(pty.CursorRow(), rows);
    int shift = 25 - rows;  // model rows above the view
    EXPECT_EQ(pty.Row(3 - shift), "Syntax:   vemtal [directory] [PRN] [/options ...]");
    if (shift == 0) {
      EXPECT_EQ(pty.Row(1), "VEMTAL - prints a sorted listing of one directory");
    }
    pty.Type(" ");
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_EQ(pty.Row(rows), std::string(27, ' ') + "Press any key to proceed.");
    pty.Type("  ");
    EXPECT_EQ(pty.WaitForExit(), 0);
  }
}

// A terminal whose description cannot place the cursor gets the plain text
// of a run without a terminal, not one escape sequence, and its keys are
// still read one by one.
TEST(VemtalOnATerminal, PlainTextOnATerminalThatCannotPlaceTheCursor) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    ScratchDir dir;
    PtySession::Options options = Vemtal(dir, {"?"});
    options.term = term;
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_NE(pty.ModesChanged(), "") << "keys are read raw";
    EXPECT_NE(pty.Output().find("VEMTAL - prints a sorted listing of one directory\r\n"),
              std::string::npos);
    EXPECT_NE(pty.Output().find("Press any key to proceed."), std::string::npos);
    pty.Type(" ");  // no Enter: one key turns the page
    ASSERT_TRUE(pty.WaitForInput());
    pty.Type("  ");
    EXPECT_EQ(pty.WaitForExit(), 0);
    EXPECT_NE(pty.Output().find("Exit codes:"), std::string::npos) << pty.Output();
    EXPECT_EQ(pty.Output().find('\x1b'), std::string::npos) << pty.Output();
    EXPECT_EQ(pty.ModesChanged(), "");
  }
}

TEST(VemtalWithoutATerminal, ListsWithoutWaitingForAKey) {
  ScratchDir dir;
  std::string listed = MakeListedDirectory(dir);
  DetachedRun run = RunWithoutTerminal(
      {ProgramPath("vemtal"), "C:" + listed, "/S:S"},
      {{"LPT1", dir.Path("out.prn")}, {"TZ", "UTC"}});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Printing " + Upper("C:" + listed) + " to LPT1 ...\n\n"),
            std::string::npos)
      << run.output;
  std::string printed = ReadFileBytes(dir.Path("out.prn"));
  std::size_t zeta = printed.find("zeta    .txt");
  std::size_t readme = printed.find("README      ");
  std::size_t alpha = printed.find("alpha   .c  ");
  EXPECT_TRUE(zeta < readme && readme < alpha) << printed;  // by size
}

TEST(VemtalWithoutATerminal, PrinterThatCannotBeOpened) {
  ScratchDir dir;
  DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + dir.Root()},
                                       {{"LPT1", dir.Path("no/such/dir/out.prn")}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("Printer initiation failure - port(1)/prtr: FALSE/NA.\nPrinter not ready."),
            std::string::npos)
      << run.output;
}

// The information file beside this test, as it is installed.
std::string InfoFileLines() {
  std::string source = __FILE__;
  return ReadFileBytes(source.substr(0, source.rfind('/') + 1) + "Vemtal.Txt");
}

// From cron: no terminal and nothing on standard input. Every page's pause
// goes on, so the whole file reaches standard output.
TEST(VemtalWithoutATerminal, InformationFileWholeAtTheEndOfTheInput) {
  DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "?"});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  std::string text = InfoFileLines();
  ASSERT_FALSE(text.empty());
  std::size_t at = 0;
  int lines = 0;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2, ++lines) {
    std::string line = text.substr(start, end - start) + "\n";
    std::size_t found = run.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "line " << lines + 1 << ": " << line << run.output;
    at = found + line.size();
  }
  EXPECT_GT(lines, 46);  // more than two pages
  EXPECT_EQ(run.output.find("^C"), std::string::npos) << run.output;
  EXPECT_EQ(run.errors, "");
}

TEST(VemtalWithoutATerminal, EmptyDirectoryIsFinishedAtTheEndOfTheInput) {
  ScratchDir dir;
  std::string empty = dir.Path("empty");
  mkdir(empty.c_str(), 0755);
  DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + empty},
                                       {{"LPT1", dir.Path("out.prn")}});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("No more files (18)."), std::string::npos) << run.output;
  std::string printed = ReadFileBytes(dir.Path("out.prn"));
  std::string end = "\f" + kEpsonBase;
  ASSERT_GE(printed.size(), end.size()) << printed;
  EXPECT_EQ(printed.substr(printed.size() - end.size()), end);
  EXPECT_NE(printed.find("  Files:  0   Size:       0\r\n"), std::string::npos) << printed;
}

// The reason for exit code 1 is left on standard error, which is not the
// screen here; a run that ends with 0 leaves nothing there.
TEST(VemtalWithoutATerminal, ReasonsGoToStandardError) {
  ScratchDir dir;
  DetachedRun failed = RunWithoutTerminal({ProgramPath("vemtal"), "C:/etc"},
                                          {{"LPT1", "/dev/lp7"}});
  EXPECT_EQ(failed.exit_code, 1) << failed.output;
  EXPECT_EQ(failed.errors,
            "Printer initiation failure - port(1)/prtr: FALSE/NA.\n"
            "Printer not ready.\n"
            "vemtal: LPT1=/dev/lp7: No such file or directory (see printsuite(7))\n");
  EXPECT_NE(failed.output.find("Printer not ready."), std::string::npos) << failed.output;

  DetachedRun bad = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + dir.Root(), "/X"},
                                       {{"LPT1", dir.Path("out.prn")}});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.errors, "Command line error (2).\n");

  DetachedRun listed = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + dir.Root()},
                                          {{"LPT1", dir.Path("out.prn")}});
  EXPECT_EQ(listed.exit_code, 0) << listed.output;
  EXPECT_EQ(listed.errors, "");
}

}  // namespace

namespace {

// Host names are UTF-8; the screen shows them as the terminal's characters
// and the printer gets their code-page-437 bytes.
TEST(VemtalOnATerminal, Utf8NamesInCodePage437) {
  ScratchDir dir;
  std::string listed = dir.Path("B\xc3\xbc" "cher");  // Bücher
  mkdir(listed.c_str(), 0755);
  for (const char* name : {"\xc4\x8c" "apek.txt", "M\xc3\xbcller.txt"}) {  // Čapek, Müller
    std::string path = listed + "/" + name;
    WriteFileBytes(path, "x");
    struct utimbuf times = {kNewYear2000, kNewYear2000};
    utime(path.c_str(), &times);
  }
  std::string typed = "C:" + listed;
  PtySession pty(Vemtal(dir, {typed}));
  ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
  EXPECT_EQ(pty.Row(8), "Printing " + Upper(typed) + " to LPT1 ..") << pty.ScreenText();

  std::string heading = Upper("C:" + dir.Path("B")) + "\x81" "CHER";
  std::string printed = ReadFileBytes(dir.Path("out.prn"));
  EXPECT_NE(printed.find("\r\n" + heading + "\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\r\n?apek   .txt       1  1- 1-100      \r\n"
                         "M\x81ller  .txt       1  1- 1-100      \r\n"),
            std::string::npos)
      << printed;
  for (unsigned char ch : printed)  // no UTF-8 byte and no C1 control
    EXPECT_FALSE(ch >= 0xc0 || (ch >= 0x82 && ch < 0xa0)) << int(ch);
}

}  // namespace
