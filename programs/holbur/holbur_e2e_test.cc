// Holbur on a real pseudo-terminal, printing to a file printer.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pty_session.h"

namespace {

constexpr int kYellow = 11;  // PC 14 on the terminal's palette
constexpr int kGrey = 7;

PtySession::Options Holbur(const ScratchDir& dir,
                           std::vector<std::string> parameters = {}) {
  PtySession::Options options;
  options.argv = {ProgramPath("holbur")};
  for (std::string& p : parameters) options.argv.push_back(std::move(p));
  options.env["LPT1"] = dir.Path("lpt1.prn");
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

std::string LinePrompt(int n) {
  return std::string(34, ' ') + "Line " + std::to_string(n) + ":";
}

TEST(HolburE2eTest, PromptsEntryAndPrintedEnvelope) {
  ScratchDir dir;
  PtySession pty(Holbur(dir));
  ASSERT_TRUE(pty.WaitForInput());
  // Banner in dark grey on red, 39 wide from column 21.
  EXPECT_EQ(pty.Cell(21, 1).text, "\u25a0");
  EXPECT_EQ(pty.Cell(59, 1).text, "\u25a0");
  EXPECT_EQ(pty.Cell(25, 2).foreground, 8);
  EXPECT_EQ(pty.Cell(25, 2).background, 1);
  EXPECT_NE(pty.Row(2).find("Holbur (v1.5): Envelope Printer"),
            std::string::npos);
  EXPECT_EQ(pty.Row(6),
            "At the prompts enter a value or <Space> to accept default  "
            "(<Esc> to exit);");
  EXPECT_EQ(pty.Cell(1, 6).foreground, kGrey);
  EXPECT_EQ(pty.Row(9), "Parallel port (1 or 2):");
  EXPECT_EQ(pty.Cell(1, 9).foreground, kYellow);
  EXPECT_EQ(pty.CursorRow(), 9);
  EXPECT_EQ(pty.CursorColumn(), 25);

  pty.Type("3");  // not accepted: nothing changes
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(9), "Parallel port (1 or 2):");
  EXPECT_EQ(pty.CursorRow(), 9);
  pty.Type("1");  // accepted, not echoed
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(9), "Parallel port (1 or 2):");
  EXPECT_EQ(pty.Row(11),
            "Printer type ([E]pson FX, [I]BM Proprinter or [R]iteman):");

  pty.Type("    ");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(6),
            "Put an envelope in the printer, behind the platen bail and "
            "toward the right");
  EXPECT_EQ(pty.Row(11), "   Enter <Esc> to end session.");
  EXPECT_EQ(pty.Row(13), LinePrompt(1));
  EXPECT_EQ(pty.Cell(35, 13).foreground, kYellow);
  EXPECT_EQ(pty.CursorRow(), 13);
  EXPECT_EQ(pty.CursorColumn(), 43);

  pty.Type("J. Smith\r\r");
  pty.Type(std::string(35, 'x'));  // ends line 3 with a beep
  pty.Type("Town\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(13), LinePrompt(1) + " J. Smith");
  EXPECT_EQ(pty.Row(17), LinePrompt(3) + " " + std::string(35, 'x'));
  EXPECT_EQ(pty.Row(22), std::string(30, ' ') + "OK to print (y|n)?");
  EXPECT_EQ(pty.CursorColumn(), 50);
  const std::string setup =
      std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0", 17) +
      "\x1b" "0";

  pty.Type("x");  // a wrong key: one row down, nothing printed
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(22), std::string(30, ' ') + "OK to print (y|n)?");
  EXPECT_EQ(pty.Row(23), "");
  EXPECT_EQ(pty.CursorRow(), 23);
  EXPECT_EQ(pty.CursorColumn(), 1);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup);

  pty.Type("y");
  ASSERT_TRUE(pty.WaitForInput());
  const std::string indent(44, ' ');
  const std::string envelope = indent + "J. Smith\r\n\r\n" + indent +
                               "\r\n\r\n" + indent + std::string(35, 'x') +
                               "\r\n\r\n" + indent + "Town\r\n\r\n";
  // Printed and on disk while the program waits for the next envelope.
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup + envelope);
  EXPECT_EQ(pty.Row(13), LinePrompt(1));

  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")),
            setup + envelope + setup.substr(0, 17));
}

TEST(HolburE2eTest, WarningMovesTheEntryAreaDown) {
  ScratchDir dir;
  PtySession pty(Holbur(dir, {"/b"}));
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Cell(25, 2).foreground, 0);  // monochrome banner
  EXPECT_EQ(pty.Cell(25, 2).background, kGrey);
  pty.Type(" rh  ");  // High on the Riteman
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(6),
            std::string(9, ' ') +
                "Some selections inappropriate or unsupported, using defaults.");
  EXPECT_EQ(pty.Cell(10, 6).foreground, kYellow);
  EXPECT_EQ(pty.Row(13), "   Enter <Esc> to end session.");
  EXPECT_EQ(pty.Row(15), LinePrompt(1));
  EXPECT_EQ(pty.CursorRow(), 15);
  EXPECT_EQ(pty.CursorColumn(), 43);
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
}

// The question after the lines, moved down by the settings warning, stands
// on row 24, the last of holbur's window, and a wrong answer scrolls the
// window up: on a terminal of 24 rows the question is in sight all the time
// and where it is on 25 rows.
TEST(HolburE2eTest, OkToPrintStaysInSightOnAShortTerminal) {
  const std::string question = std::string(30, ' ') + "OK to print (y|n)?";
  for (int rows : {24, 25}) {
    SCOPED_TRACE(testing::Message() << "80 x " << rows);
    ScratchDir dir;
    PtySession::Options options = Holbur(dir);
    options.rows = rows;
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput());
    pty.Type(" rh  ");  // High on the Riteman: the warning
    ASSERT_TRUE(pty.WaitForInput());
    pty.Type("J. Smith\r\r\rTown\r");
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_EQ(pty.Row(24), question) << pty.ScreenText();
    EXPECT_EQ(pty.CursorRow(), 24);
    EXPECT_EQ(pty.CursorColumn(), 50);
    pty.Type("x");  // a wrong key: the window scrolls a row up
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_EQ(pty.Row(23), question) << pty.ScreenText();
    EXPECT_EQ(pty.CursorRow(), 24);
    EXPECT_EQ(pty.Row(20), LinePrompt(4) + " Town");
    pty.Type("y\x1b");
    EXPECT_EQ(pty.WaitForExit(), 0);
  }
}

TEST(HolburE2eTest, PrinterThatCannotBeOpenedAborts) {
  ScratchDir dir;
  PtySession::Options options = Holbur(dir);
  options.env["LPT1"] = dir.Path("missing/lpt1.prn");
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("     ");
  EXPECT_EQ(pty.WaitForExit(), 1);
  EXPECT_EQ(pty.Row(19), "Printer initiation failure - port(1)/prtr: FALSE/NA.");
  EXPECT_EQ(pty.Row(20), "Aborting.");
}

// Without a terminal the keys come from standard input; when it ends at an
// address line the run ends as Ctrl-Break does: 130, and no reset follows
// the set-up.
TEST(HolburE2eTest, EndOfInputWithoutATerminalEndsWith130) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("keys.txt"), "     Ann Smith\n");
  DetachedRun run = RunWithoutTerminal({ProgramPath("holbur")},
                                       {{"LPT1", dir.Path("lpt1.prn")}},
                                       dir.Path("keys.txt"));
  EXPECT_EQ(run.exit_code, 130) << run.output << run.errors;
  EXPECT_NE(run.output.find("Line 2: ^C"), std::string::npos) << run.output;
  const std::string set_up =
      std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0\x1b" "0", 19);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), set_up);
  EXPECT_EQ(run.errors, "");
}

TEST(HolburE2eTest, AbortingGoesToStandardErrorToo) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("keys.txt"), "     ");
  DetachedRun run = RunWithoutTerminal({ProgramPath("holbur")},
                                       {{"LPT1", dir.Path("missing/lpt1.prn")}},
                                       dir.Path("keys.txt"));
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_EQ(run.errors, "Printer initiation failure - port(1)/prtr: FALSE/NA.\nAborting.\nholbur: LPT1=" +
                            dir.Path("missing/lpt1.prn") +
                            ": No such file or directory (see printsuite(7))\n");
}

}  // namespace
