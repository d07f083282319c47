// Huelock on a real pseudo-terminal, writing its colour file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace {

// Terminal palette indexes (ANSI order) of the PC colours used here.
constexpr int kBlack = 0;
constexpr int kBlue = 4;        // PC 1
constexpr int kGrey = 7;        // PC 7
constexpr int kYellow = 11;     // PC 14
constexpr int kBrightWhite = 15;

const std::string kEsc = "\x1b";
// One error signal on a terminal without pitches: a beep, three notes as
// bells, a beep.
constexpr int kSignalBells = 5;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

PtySession::Options Huelock(const ScratchDir& dir) {
  PtySession::Options options;
  options.argv = {ProgramPath("huelock")};
  options.cwd = dir.Root();
  options.unset_env = {"NO_COLOR"};
  return options;
}

int Bells(const PtySession& pty) {
  const std::string& out = pty.Output();
  return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}

// Every cell of the terminal's 80 x 25 in these colours; the first that
// is not, for the failure message.
std::string CellNotIn(const PtySession& pty, int foreground, int background) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      PtySession::CellInfo cell = pty.Cell(column, row);
      if (cell.background != background ||
          (cell.text != "" && cell.text != " " && cell.foreground != foreground))
        return "column " + std::to_string(column) + ", row " +
               std::to_string(row) + ": " + std::to_string(cell.foreground) +
               " on " + std::to_string(cell.background);
    }
  return "";
}

void ExpectMainScreen(const PtySession& pty) {
  EXPECT_EQ(pty.Row(8), std::string(34, ' ') + "Set Colors to DOS");
  EXPECT_EQ(pty.Row(10), std::string(24, ' ') + "   0  Black          8  Grey");
  EXPECT_EQ(pty.Row(13),
            std::string(24, ' ') + "   3  Cyan          11  Light Cyan");
  EXPECT_EQ(pty.Row(17),
            std::string(24, ' ') + "   7  White         15  Bright White");
  EXPECT_EQ(pty.Row(19),
            std::string(24, ' ') + "Are these colors O.K.    1=Yes 2=No  ?");
  EXPECT_EQ(pty.Row(5), "");  // the title's frames are gone
  EXPECT_EQ(pty.Row(22), "");
  EXPECT_EQ(pty.CursorRow(), 19);
  EXPECT_EQ(pty.CursorColumn(), 64);
}

// The file COLORS, yellow on blue, and "1" at the main screen.
void ChooseYellowOnBlue(PtySession& pty) {
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("COLORS\r2" "14\r1\r\r");
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("1");
}

struct Frame {
  int top, bottom, left, right;
};

TEST(HuelockE2eTest, TitleScreenAndDialogueToTheFile) {
  ScratchDir dir;
  PtySession pty(Huelock(dir));
  ASSERT_TRUE(pty.WaitForInput());
  for (const Frame& f : {Frame{5, 22, 9, 73}, Frame{6, 21, 12, 70},
                         Frame{7, 20, 15, 67}}) {
    EXPECT_EQ(pty.Cell(f.left, f.top).text, "\u2554");
    EXPECT_EQ(pty.Cell(f.right, f.top).text, "\u2557");
    EXPECT_EQ(pty.Cell(f.left, f.bottom).text, "\u255a");
    EXPECT_EQ(pty.Cell(f.right, f.bottom).text, "\u255d");
    for (int column = f.left + 1; column < f.right; ++column) {
      EXPECT_EQ(pty.Cell(column, f.top).text, "\u2550") << column;
      EXPECT_EQ(pty.Cell(column, f.bottom).text, "\u2550") << column;
    }
    for (int row = f.top + 1; row < f.bottom; ++row) {
      EXPECT_EQ(pty.Cell(f.left, row).text, "\u2551") << row;
      EXPECT_EQ(pty.Cell(f.right, row).text, "\u2551") << row;
    }
  }
  // Nothing else on the frames' rows; the inner frame is empty.
  const std::string sides = "\u2551  \u2551  \u2551";
  EXPECT_EQ(pty.Row(12), std::string(8, ' ') + sides + std::string(51, ' ') + sides);
  EXPECT_EQ(pty.Row(4), "");
  EXPECT_EQ(pty.Row(23), std::string(27, ' ') + "Give File of Color Dos ->");
  for (int column = 28; column < 28 + 25; ++column) {
    EXPECT_EQ(pty.Cell(column, 23).foreground, kBrightWhite) << column;
    EXPECT_EQ(pty.Cell(column, 23).background, kBlack) << column;
  }
  EXPECT_EQ(pty.CursorRow(), 23);
  EXPECT_EQ(pty.CursorColumn(), 54);

  pty.Type("Colors\r");
  ASSERT_TRUE(pty.WaitForInput());
  ExpectMainScreen(pty);
  EXPECT_EQ(CellNotIn(pty, kGrey, kBlack), "");
  // Opened at once, still empty.
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Colors.dos")));
  EXPECT_EQ(ReadFileBytes(dir.Path("Colors.dos")), "");

  pty.Type("2");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), " TEXT :");
  EXPECT_EQ(pty.CursorRow(), 1);
  EXPECT_EQ(pty.CursorColumn(), 9);
  pty.Type("14\r1\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), " TEXT : 14");
  EXPECT_EQ(pty.Row(2), " BACKGROUND : 1");
  EXPECT_EQ(pty.Row(3), " BORDER     :");
  EXPECT_EQ(pty.CursorRow(), 3);
  EXPECT_EQ(pty.CursorColumn(), 15);
  EXPECT_EQ(CellNotIn(pty, kGrey, kBlack), "");  // not applied yet

  pty.Type("\r");
  ASSERT_TRUE(pty.WaitForInput());
  ExpectMainScreen(pty);
  EXPECT_EQ(pty.Row(1), "");
  EXPECT_EQ(CellNotIn(pty, kYellow, kBlue), "");
  EXPECT_EQ(Bells(pty), 0);

  pty.Type("1");
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("Colors.dos")), kEsc + "[1;33;44m\r\n");
}

TEST(HuelockE2eTest, WarningDeclinedKeepsTheColoursAndRefusalsRing) {
  ScratchDir dir;
  PtySession pty(Huelock(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("c\r2" "1\r9\r\r");  // blue on light blue: blue on blue
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(4), "Warning : You will have invisible characters !!! "
                        "Is it right 1=Yes 2=No  ?");
  EXPECT_EQ(pty.CursorRow(), 4);
  EXPECT_EQ(pty.CursorColumn(), 76);
  EXPECT_EQ(Bells(pty), kSignalBells);
  EXPECT_EQ(CellNotIn(pty, kGrey, kBlack), "");

  pty.Type("2");  // declined
  ASSERT_TRUE(pty.WaitForInput());
  ExpectMainScreen(pty);
  EXPECT_EQ(pty.Row(4), "");
  EXPECT_EQ(CellNotIn(pty, kGrey, kBlack), "");

  // A refusal at each question: the signal each time, back to the main
  // screen, no message.
  const char* refusals[] = {"2" "16\r", "2" "3\r-1\r", "2" "\r\r99\r"};
  int bells = Bells(pty);
  for (const char* keys : refusals) {
    pty.Type(keys);
    ASSERT_TRUE(pty.WaitForInput());
    bells += kSignalBells;
    EXPECT_EQ(Bells(pty), bells) << keys;
    ExpectMainScreen(pty);
    EXPECT_EQ(pty.Row(1), "") << keys;
    EXPECT_EQ(CellNotIn(pty, kGrey, kBlack), "") << keys;
  }

  pty.Type("1");  // the declined colours, with the text 3 of a refused pass
  EXPECT_EQ(pty.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.Path("c.dos")), kEsc + "[0;36;44m\r\n");
}

// Run from a shell, as a user does: the file then gives the terminal the
// colours, and the terminal's modes are as they were before.
TEST(HuelockE2eTest, FileSentToTheTerminalShowsTheColours) {
  ScratchDir dir;
  PtySession::Options options = Huelock(dir);
  options.argv = {"/bin/sh", "-c",
                  "stty -a > before; " + Quoted(ProgramPath("huelock")) +
                      "; code=$?; stty -a > after; cat COLORS.dos; "
                      "echo Colored; exit $code"};
  PtySession pty(options);
  ChooseYellowOnBlue(pty);
  EXPECT_EQ(pty.WaitForExit(), 0);
  int row = 0;
  for (int r = 1; r <= 25; ++r)
    if (pty.Row(r) == "Colored") row = r;
  ASSERT_GT(row, 0) << pty.ScreenText();
  for (int column = 1; column <= 7; ++column) {
    PtySession::CellInfo cell = pty.Cell(column, row);
    EXPECT_EQ(cell.foreground, 3) << column;  // yellow: brown made bright
    EXPECT_TRUE(cell.bold) << column;
    EXPECT_EQ(cell.background, kBlue) << column;
  }
  std::string before = ReadFileBytes(dir.Path("before"));
  EXPECT_NE(before, "");
  EXPECT_EQ(ReadFileBytes(dir.Path("after")), before);
}

// The closing note stays in sight at 80 x 25 when the shell's prompt
// follows: below the main screen's question the screen in the new colours
// holds only blanks.
TEST(HuelockE2eTest, TheClosingNoteStaysAboveTheShellsPrompt) {
  ScratchDir dir;
  PtySession::Options options = Huelock(dir);
  options.argv = {"/bin/sh", "-c",
                  Quoted(ProgramPath("huelock")) + "; printf 'prompt$ '; read answer"};
  PtySession pty(options);
  ChooseYellowOnBlue(pty);
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();  // the shell's read
  EXPECT_EQ(pty.Row(1), "Color in Dos are on !") << pty.ScreenText();
  EXPECT_EQ(pty.Row(20), "prompt$") << pty.ScreenText();
  pty.Type("\r");
  EXPECT_EQ(pty.WaitForExit(), 0);
}

TEST(HuelockE2eTest, NameInAMissingDirectoryStopsBeforeTheDialogue) {
  ScratchDir dir;
  PtySession pty(Huelock(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("nowhere\\colors\r");
  EXPECT_EQ(pty.WaitForExit(), 1);
  EXPECT_NE(pty.ScreenText().find(
                "Cannot create nowhere\\colors.dos: No such file or directory."),
            std::string::npos)
      << pty.ScreenText();
  EXPECT_EQ(pty.ScreenText().find("Set Colors"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Root()));

  // Without a terminal the line goes to standard error too.
  WriteFileBytes(dir.Path("keys.txt"), "nowhere/colors\n1");
  DetachedRun run = RunWithoutTerminal({ProgramPath("huelock")}, {},
                                       dir.Path("keys.txt"));
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_EQ(run.errors,
            "Cannot create nowhere/colors.dos: No such file or directory.\n");
  EXPECT_EQ(run.output.find("Set Colors"), std::string::npos);
}

// Ctrl-C in the dialogue leaves an existing file as it was.
TEST(HuelockE2eTest, CtrlCKeepsAnExistingFile) {
  ScratchDir dir;
  const std::string old = kEsc + "[0;32;40m\r\n";
  WriteFileBytes(dir.Path("COLORS.dos"), old);
  PtySession pty(Huelock(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("COLORS\r2" "14\r1\r\r");
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(), 130);
  EXPECT_EQ(ReadFileBytes(dir.Path("COLORS.dos")), old);
}

// A write that fails at the final "1" (here past the file-size limit, as
// on a full disk) is a run-time error that leaves an existing file as it
// was.
TEST(HuelockE2eTest, AFailedWriteKeepsAnExistingFile) {
  ScratchDir dir;
  const std::string old = kEsc + "[0;32;40m\r\n";
  WriteFileBytes(dir.Path("COLORS.dos"), old);
  PtySession::Options options = Huelock(dir);
  options.argv = {"/bin/sh", "-c", "ulimit -f 0; exec " + Quoted(ProgramPath("huelock"))};
  PtySession pty(options);
  ChooseYellowOnBlue(pty);
  EXPECT_EQ(pty.WaitForExit(), 101);
  EXPECT_NE(pty.ScreenText().find("Runtime error 101 at writing COLORS.dos."),
            std::string::npos)
      << pty.ScreenText();
  EXPECT_EQ(ReadFileBytes(dir.Path("COLORS.dos")), old);
}

// After Ctrl-C a new name is left as the empty file that the early open
// made.
TEST(HuelockE2eTest, CtrlCLeavesANewFileEmpty) {
  ScratchDir dir;
  PtySession pty(Huelock(dir));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("c\r");
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(), 130);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("c.dos")));
  EXPECT_EQ(ReadFileBytes(dir.Path("c.dos")), "");
}

// On the Linux console the notes have their pitches, and the bell its own
// pitch and length again after them.
TEST(HuelockE2eTest, LinuxConsoleHearsTheNotes) {
  ScratchDir dir;
  PtySession::Options options = Huelock(dir);
  options.term = "linux";
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("c\r2" "16\r");
  ASSERT_TRUE(pty.WaitForInput());
  const std::string& out = pty.Output();
  const std::string notes = "\x1b[10;440]\x1b[11;200]\a"
                            "\x1b[10;494]\x1b[11;200]\a"
                            "\x1b[10;262]\x1b[11;200]\a"
                            "\x1b[10]\x1b[11]";
  std::size_t at = out.find(notes);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(out.rfind('\a', at - 1), std::string::npos);  // a beep before
  EXPECT_NE(out.find('\a', at + notes.size()), std::string::npos);  // and after
  EXPECT_EQ(Bells(pty), kSignalBells);
  pty.Type("1");
  EXPECT_EQ(pty.WaitForExit(), 0);
}

}  // namespace
