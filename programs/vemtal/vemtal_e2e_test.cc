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
std::string MakeListedDirectory(const TempDir& dir) {
  std::string listed = dir.File("list");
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

PtySession::Options Vemtal(const TempDir& dir, std::vector<std::string> args) {
  PtySession::Options options;
  options.argv = {ProgramPath("vemtal")};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.env["LPT1"] = dir.File("out.prn");
  options.env["TZ"] = "UTC";
  options.unset_env = {"NO_COLOR"};
  options.cwd = dir.path();
  return options;
}

TEST(VemtalOnATerminal, ListsTheDirectoryAndKeepsTheLastScreen) {
  TempDir dir;
  std::string listed = MakeListedDirectory(dir);
  WriteFileBytes(dir.File("out.prn"), "EARLIER");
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
  EXPECT_EQ(ReadFileBytes(dir.File("out.prn")), expected);
}

TEST(VemtalOnATerminal, CommandLineErrorWithTheHint) {
  TempDir dir;
  PtySession pty(Vemtal(dir, {"/L"}));
  ASSERT_EQ(pty.WaitForExit(), 1) << pty.ScreenText();
  EXPECT_EQ(pty.Row(1), "Command line error (1).");
  EXPECT_EQ(pty.Row(3), "For information and syntax, type VEMTAL ?");
}

TEST(VemtalOnATerminal, InformationFilePageByPage) {
  TempDir dir;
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

TEST(VemtalWithoutATerminal, ListsWithoutWaitingForAKey) {
  TempDir dir;
  std::string listed = MakeListedDirectory(dir);
  DetachedRun run = RunWithoutTerminal(
      {ProgramPath("vemtal"), "C:" + listed, "/S:S"},
      {{"LPT1", dir.File("out.prn")}, {"TZ", "UTC"}});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Printing " + Upper("C:" + listed) + " to LPT1 ...\n\n"),
            std::string::npos)
      << run.output;
  std::string printed = ReadFileBytes(dir.File("out.prn"));
  std::size_t zeta = printed.find("zeta    .txt");
  std::size_t readme = printed.find("README      ");
  std::size_t alpha = printed.find("alpha   .c  ");
  EXPECT_TRUE(zeta < readme && readme < alpha) << printed;  // by size
}

TEST(VemtalWithoutATerminal, PrinterThatCannotBeOpened) {
  TempDir dir;
  DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + dir.path()},
                                       {{"LPT1", dir.File("no/such/dir/out.prn")}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("Printer initiation failure - port(1)/prtr: FALSE/NA.\nPrinter not ready."),
            std::string::npos)
      << run.output;
}

}  // namespace

namespace {

// Host names are UTF-8; the screen shows them as the terminal's characters
// and the printer gets their code-page-437 bytes.
TEST(VemtalOnATerminal, Utf8NamesInCodePage437) {
  TempDir dir;
  std::string listed = dir.File("B\xc3\xbc" "cher");  // Bücher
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

  std::string heading = Upper("C:" + dir.File("B")) + "\x81" "CHER";
  std::string printed = ReadFileBytes(dir.File("out.prn"));
  EXPECT_NE(printed.find("\r\n" + heading + "\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\r\n?apek   .txt       1  1- 1-100      \r\n"
                         "M\x81ller  .txt       1  1- 1-100      \r\n"),
            std::string::npos)
      << printed;
  for (unsigned char ch : printed)  // no UTF-8 byte and no C1 control
    EXPECT_FALSE(ch >= 0xc0 || (ch >= 0x82 && ch < 0xa0)) << int(ch);
}

}  // namespace
