// Tiskan on a real pseudo-terminal, printing to a file printer.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pty_session.h"

namespace {

constexpr int kYellow = 11;  // PC 14 on the terminal's palette

PtySession::Options Tiskan(const TempDir& dir) {
  PtySession::Options options;
  options.argv = {ProgramPath("tiskan")};
  options.env["LPT1"] = dir.File("lpt1.prn");
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.path();
  return options;
}

TEST(TiskanE2eTest, EachLineIsPrintedWhenEnterIsPressed) {
  TempDir dir;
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
  EXPECT_EQ(ReadFileBytes(dir.File("lpt1.prn")), setup);

  pty.Type("Dr. B. Kaye\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(ReadFileBytes(dir.File("lpt1.prn")), setup + "Dr. B. Kaye\r\n");
  EXPECT_EQ(pty.Row(8), "   Line 1: Dr. B. Kaye");
  EXPECT_EQ(pty.Row(10), "   Line 2:");
  EXPECT_EQ(pty.Cell(4, 10).foreground, kYellow);

  pty.Type("\r\xc3\xbc");  // an empty line, then u-umlaut (code 129)
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("lpt1.prn")),
            setup + "Dr. B. Kaye\r\n\r\n" + setup);
}

TEST(TiskanE2eTest, CodePageCharactersGoToThePrinterAsOneByte) {
  TempDir dir;
  PtySession pty(Tiskan(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("    6");
  pty.Type("M\xc3\xbcller\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(8), "   Line 1: M\u00fcller");
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  const std::string printed = ReadFileBytes(dir.File("lpt1.prn"));
  EXPECT_NE(printed.find("M\x81ller\r\n"), std::string::npos);
}

}  // namespace
