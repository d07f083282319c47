// Tiskan on a real pseudo-terminal, printing to a file printer.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pty_session.h"

namespace {

constexpr int kYellow = 11;  // PC 14 on the terminal's palette

PtySession::Options Tiskan(const ScratchDir& dir) {
  PtySession::Options options;
  options.argv = {ProgramPath("tiskan")};
  options.env["LPT1"] = dir.Path("lpt1.prn");
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

TEST(TiskanE2eTest, EachLineIsPrintedWhenEnterIsPressed) {
  ScratchDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(6),
            "At the prompts enter a value or <Space> to accept default (<Esc> "
            "to exit);");
  pty.Type("  ");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(13),
            "Print font ([S]tandard, [H]igh (Epson only) or [W]ide):");
  EXPECT_EQ(pty.Cell(1, 13).foreground, kYellow);
  EXPECT_EQ(pty.CursorColumn(), 57);
  pty.Type("  6");  // defaults, then 6 lines per inch
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(6),
            "Start writing text lines (<=24 characters) for label; <Esc> "
            "ends.");
  EXPECT_EQ(pty.Row(8), "   Line 1:");
  EXPECT_EQ(pty.CursorColumn(), 12);
  const std::string setup =
      std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0", 17);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup);

  pty.Type("Dr. B. Kaye\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup + "Dr. B. Kaye\r\n");
  EXPECT_EQ(pty.Row(8), "   Line 1: Dr. B. Kaye");
  EXPECT_EQ(pty.Row(10), "   Line 2:");
  EXPECT_EQ(pty.Cell(4, 10).foreground, kYellow);

  pty.Type("\r\xc3\xbc");  // an empty line, then u-umlaut (code 129)
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")),
            setup + "Dr. B. Kaye\r\n\r\n" + setup);
}

// The keypad in keypad transmit mode sends ESC O forms: keypad 6 answers
// the spacing question and keypad Enter ends a line. Alt-a (ESC and "a" in
// one read) is a key of its own, not the Esc that ends the session.
TEST(TiskanE2eTest, KeypadDigitsAndEnterAndAltLetters) {
  ScratchDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("    ");
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("\x1bOv");  // keypad 6: 6 lines per inch
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(8), "   Line 1:");
  const std::string setup =
      std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0", 17);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup);

  pty.Type("Kaye\x1bOM");  // keypad Enter
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup + "Kaye\r\n");
  EXPECT_EQ(pty.Row(10), "   Line 2:");

  pty.Type("\x1b" "a");  // Alt-a
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_FALSE(pty.Exited());
  pty.Type("\x1bOM");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(12), "   Line 3:");
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
}

TEST(TiskanE2eTest, CodePageCharactersGoToThePrinterAsOneByte) {
  ScratchDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("    6");
  pty.Type("M\xc3\xbcller\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(8), "   Line 1: M\u00fcller");
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  const std::string printed = ReadFileBytes(dir.Path("lpt1.prn"));
  EXPECT_NE(printed.find("M\x81ller\r\n"), std::string::npos);
}

// The base sequences, which also reset the printers.
const std::string kEpsonBase(
    "\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0", 17);
const std::string kProprinterBase(
    "\x1b" "2\x1b" "F\x1bH\x12\x1bW\0\x1bw\0\x1bX\0P", 17);

TEST(TiskanE2eTest, HighFontLineEndIsOnThePrinterWhenThePromptShows) {
  ScratchDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  // The Up key arrives as 0 and "H": the 0 is ignored, "H" picks High.
  pty.Type(std::string(" e") + PtySession::kUp + "  ");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(8), "   Line 1:");
  const std::string setup = kEpsonBase + "\x1bw\x01";
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup + "\r\n");

  pty.Type("To\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(10), "   Line 2:");
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")),
            setup + "\r\n" "To\r\n" "\r\n");

  pty.Type("ab\x1b");  // the line's early line end stays, "ab" is dropped
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")),
            setup + "\r\n" "To\r\n" "\r\n" + kEpsonBase);
}

TEST(TiskanE2eTest, WarningMovesTheEntryAreaDown) {
  ScratchDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type(" ih  ");  // High on the Proprinter becomes Wide
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(6),
            std::string(9, ' ') +
                "Some selections inappropriate or unsupported, using defaults.");
  EXPECT_EQ(pty.Cell(10, 6).foreground, kYellow);
  EXPECT_EQ(pty.Row(7), "");
  EXPECT_EQ(pty.Row(8),
            "Start writing text lines (<=24 characters) for label; <Esc> "
            "ends.");
  EXPECT_EQ(pty.Row(9), "");
  EXPECT_EQ(pty.Row(10), "   Line 1:");
  EXPECT_EQ(pty.CursorRow(), 10);
  EXPECT_EQ(pty.CursorColumn(), 12);
  const std::string setup = kProprinterBase + "\x1bW\x01" "\x1b" "0";
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup);
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("lpt1.prn")), setup + kProprinterBase);
}

TEST(TiskanE2eTest, BackspaceStartsTheLineAgainOnAPipePrinter) {
  ScratchDir dir;
  PtySession::Options options = Tiskan(dir);
  options.env["LPT1"] = "|cat > '" + dir.Path("pipe.prn") + "'";
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("    6");
  pty.Type(std::string("Half") + PtySession::kBackspace);
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(8), "   Line 1:");
  EXPECT_EQ(pty.CursorColumn(), 12);
  pty.Type("Over\r\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(pty.Row(8), "   Line 1: Over");
  // The pipe's command has ended when the program has: all bytes are in.
  EXPECT_EQ(ReadFileBytes(dir.Path("pipe.prn")),
            kEpsonBase + "Over\r\n" + kEpsonBase);
}

}  // namespace
