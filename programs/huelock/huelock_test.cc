/*
 * Runs the whole colour dialogue on a fake PC and checks the file it writes, the screens on the
 * way, the border values and the sounds. HuelockPc queues the keys first, runs the program to its
 * end and keeps a screen copy at each key wait, so a check can look back at the moment after a
 * given run of keys. The later tests also walk the state table directly and try each text colour
 * once. Separate runs get a fresh machine, so no colour or file carries over.
 */
#include "programs/huelock/huelock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/test_machine.h"

namespace {

const std::string kEsc = "\x1b";
// Compared with the whole list of sounds of a run, so a signal given twice fails as surely as one
// left out.
const std::vector<std::string> kSignal = {"bell", "440 Hz 200 ms",
                                          "494 Hz 200 ms", "262 Hz 200 ms",
                                          "bell"};

// A run of the program on fakes that keeps the screen as it stood at each
// key wait: Waits()[k] is the screen while the program waits for key k.
struct HuelockPc {
  TestMachine pc;
  std::vector<TextScreen> waits;
  int exit_code = -1;

  HuelockPc() {
    pc.console().SetBeforeKeyWait(
        [this] { waits.push_back(pc.console().Screen()); });
  }
  int Run(std::string_view keys) {
    pc.keys().Type(keys);
    exit_code = ExitCodeOf([&] { RunHuelock(pc.machine); });
    return exit_code;
  }
  std::string File(const std::string& name = "COLORS.dos") const {
    auto file = pc.files.files.find(name);
    return file == pc.files.files.end() ? "(none)" : file->second.bytes;
  }
  // The screen while the program waited for the key after `keys`.
  const TextScreen& At(std::string_view keys) const {
    // Only the number of keys counts: At("COLORS\r") is waits[7], the screen before the eighth
    // key. In a run of eight keys that is the last index, and at() throws for a longer prefix
    // instead of reading past the end.
    return waits.at(keys.size());
  }
};

// Blanks at the end of the row are dropped, so checks of a prompt that ends in a blank add " " to
// the result before they compare.
std::string Row(const TextScreen& screen, int row) {
  return screen.TrimmedRowText(row);
}

// Every cell of the screen in `attr`.
bool AllCellsIn(const TextScreen& screen, uint8_t attr) {
  for (const Cell& cell : screen.cells)
    if (cell.attr != attr) return false;
  return true;
}

// The file's bytes after whole dialogues; each ends with "1" at a main
// screen. The name is COLORS.
TEST(HuelockFileTest, ColorLineOfEveryDialogue) {
  // Reading a row: "2" asks for colours, "3\r12\r\r" answers text 3, background 12 and an empty
  // border, and the last "1" writes. Background 12 loses 8 and becomes 4, red, code 41; text 3 is
  // cyan, code 36; a text colour below 8 gives the prefix "0;". The file therefore holds
  // "[0;36;41m".
  struct Case {
    const char* what;
    // The warning weighs the text against the reduced background: text 1 on 9 compares 1 with 1
    // and asks one more question, text 9 on 9 compares 9 with 1 and does not. The first of these
    // dialogues therefore needs one key more.
    std::string dialogue;
    // Without the escape byte and the CR LF, which the check adds. The prefix comes only with an
    // applied pass: "14\r1\r16\r" stops at the border, so bright text 14 is written as plain 33,
    // "[33;44m".
    std::string line;
  } cases[] = {
      {"start colours, no prefix", "1", "[37;40m"},
      {"bright background brought down", "2" "3\r12\r\r" "1", "[0;36;41m"},
      {"reduced background kept by an empty answer",
       "2" "3\r12\r\r" "2" "\r\r\r" "1", "[0;36;41m"},
      {"equal colours, warning taken", "2" "1\r9\r\r" "1" "1", "[0;34;44m"},
      {"light blue on blue: no warning", "2" "9\r9\r\r" "1", "[1;34;44m"},
      {"bright text kept by an empty answer",
       "2" "14\r\r\r" "2" "\r\r\r" "1", "[1;33;40m"},
      {"warning declined, colours still written", "2" "1\r1\r\r" "2" "1",
       "[0;34;44m"},
      {"16 refused, earlier value in force", "2" "5\r\r\r" "2" "16\r" "1",
       "[0;35;40m"},
      {"negative refused, earlier value in force", "2" "5\r\r\r" "2" "-1\r" "1",
       "[0;35;40m"},
      {"border never in the file", "2" "\r\r15\r" "1", "[0;37;40m"},
      {"border 0 gives the same", "2" "\r\r\r" "1", "[0;37;40m"},
      {"any key asks like 2", "x" "3\r\r\r" "1", "[0;36;40m"},
      {"refused at the first question", "2" "20\r" "1", "[37;40m"},
      // Refusals later in a pass keep the earlier answers of that pass,
      // unapplied: no prefix yet, and a background above 7 as typed.
      {"refused at the second question", "2" "3\r99\r" "1", "[36;40m"},
      {"refused at the third question", "2" "14\r1\r16\r" "1", "[33;44m"},
      {"unapplied bright background", "2" "\r12\r99\r" "1", "[37;41m"},
      {"refused after an applied pass", "2" "14\r1\r\r" "2" "12\r5\r-3\r" "1",
       "[1;31;45m"},
      {"typed numbers read as whole numbers", "2" " 3.5\r12abc\rx\r" "1",
       "[0;36;41m"},
      {"a number too long for an integer refused",
       "2" "6\r\r\r" "2" "99999999999999999999\r" "1", "[0;33;40m"},
  };
  for (const Case& c : cases) {
    HuelockPc run;
    EXPECT_EQ(run.Run("COLORS\r" + c.dialogue), 0) << c.what;
    EXPECT_EQ(run.File(), kEsc + c.line + "\r\n") << c.what;
    // A key left over would mean that the program took an earlier "1" for the end, and the file
    // came from a shorter dialogue than the row describes.
    EXPECT_EQ(run.pc.keys().KeysLeft(), 0u) << c.what;
  }
}

TEST(HuelockFileTest, YellowOnBlueBytes) {
  HuelockPc run;
  run.Run("COLORS\r" "2" "14\r1\r\r" "1");
  const std::string bytes = {27, 91, 49, 59, 51, 51, 59, 52, 52, 109, 13, 10};
  EXPECT_EQ(run.File(), bytes);
  EXPECT_EQ(ColorLine({14, 1, 3, "1;"}), bytes);
}

// -1 stands for a refusal and comes from numbers outside 0 to 15, also from one too long for an
// int. Reading stops at the first character that does not belong to the number, so "1 5" is 1, and
// text without digits is 0, an accepted colour. In the dialogue a wholly empty answer keeps the
// earlier text or background colour instead.
TEST(HuelockFileTest, ColorAnswerReadsTheLeadingWholeNumber) {
  struct Case {
    std::string text;
    int color;
  } cases[] = {
      {"0", 0},      {"15", 15},    {"16", -1},  {"-1", -1},  {"-0", 0},
      {"3.5", 3},    {"12abc", 12}, {"x", 0},    {"  7", 7},  {"\t9", 9},
      {"+4", 4},     {"-", 0},      {"   ", 0},  {"007", 7},  {"1 5", 1},
      {"99999999999999999999999", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorAnswer(c.text), c.color) << '"' << c.text << '"';
}

TEST(HuelockFileTest, NameIsTheTypedLineWithDosAppended) {
  HuelockPc empty;
  EXPECT_EQ(empty.Run("\r1"), 0);
  EXPECT_EQ(empty.File(".dos"), kEsc + "[37;40m\r\n");
  HuelockPc edited;
  EXPECT_EQ(edited.Run("C:\\TMP\\COLX\bOUR\r1"), 0);
  EXPECT_EQ(edited.File("C:\\TMP\\COLOUR.dos"), kEsc + "[37;40m\r\n");
  // A single file shows that the backspace took the X away before the name was used.
  EXPECT_EQ(edited.pc.files.files.size(), 1u);
}

// The file is opened before the dialogue starts and written only at the
// end: a run broken off by Ctrl-C leaves what an existing file held.
TEST(HuelockFileTest, FileOpenedAtOnceAndReplacedOnlyAtTheEnd) {
  HuelockPc run;
  run.pc.files.files["COLORS.dos"].bytes = "old line\r\n";
  // Stops at the main screen after an applied pass, where a "1" would write the file; the break
  // comes in its place. Run() takes characters only, so the keys are queued by hand.
  run.pc.keys().Type("COLORS\r2" "14\r1\r\r");
  run.pc.keys().PressBreak();
  EXPECT_EQ(ExitCodeOf([&] { RunHuelock(run.pc.machine); }), 130);
  EXPECT_EQ(run.pc.files.files["COLORS.dos"].opens, 1);
  EXPECT_FALSE(run.pc.files.files["COLORS.dos"].replaced);
  EXPECT_EQ(run.File(), "old line\r\n");
  // Opened by the time the main screen waits for its first key.
  HuelockPc early;
  early.pc.console().SetBeforeKeyWait([&] {
    // One key left is the wait for the closing "1". The check has to run inside the hook: after a
    // whole run the file exists, whenever it was opened.
    if (early.pc.keys().KeysLeft() == 1) {
      EXPECT_EQ(early.pc.files.files.count("COLORS.dos"), 1u);
    }
  });
  EXPECT_EQ(early.Run("COLORS\r1"), 0);
}

TEST(HuelockFileTest, NameThatCannotBeCreatedStopsBeforeTheDialogue) {
  HuelockPc run;
  run.pc.files.failures["NOWHERE\\C.dos"] = "No such file or directory";
  EXPECT_EQ(run.Run("NOWHERE\\C\r1"), 1);
  const std::string message =
      "Cannot create NOWHERE\\C.dos: No such file or directory.";
  EXPECT_EQ(run.pc.screen.error_lines, std::vector<std::string>{message});
  EXPECT_EQ(run.pc.Row(24), message);
  EXPECT_EQ(run.pc.screen.AttrAt(1, 24), 7);
  EXPECT_EQ(run.pc.Row(8).find("Set Colors"), std::string::npos);
  EXPECT_EQ(run.pc.keys().KeysLeft(), 1u);  // the "1" was never asked for
  EXPECT_TRUE(run.pc.files.files.empty());
}

TEST(HuelockScreenTest, TitleScreenFramesAndNameQuestion) {
  HuelockPc run;
  run.Run("COLORS\r1");
  const TextScreen& title = run.At("");
  struct Frame {
    int top, bottom, left, right;
  } frames[] = {{5, 22, 9, 73}, {6, 21, 12, 70}, {7, 20, 15, 67}};
  for (const Frame& f : frames) {
    EXPECT_EQ(title.At(f.left, f.top).ch, 201);
    EXPECT_EQ(title.At(f.right, f.top).ch, 187);
    EXPECT_EQ(title.At(f.left, f.bottom).ch, 200);
    EXPECT_EQ(title.At(f.right, f.bottom).ch, 188);
    for (int column = f.left + 1; column < f.right; ++column) {
      EXPECT_EQ(title.At(column, f.top).ch, 205) << column;
      EXPECT_EQ(title.At(column, f.bottom).ch, 205) << column;
    }
    for (int row = f.top + 1; row < f.bottom; ++row) {
      EXPECT_EQ(title.At(f.left, row).ch, 186) << row;
      EXPECT_EQ(title.At(f.right, row).ch, 186) << row;
    }
  }
  // Nothing else on the frames' rows: inside the inner frame it is blank.
  EXPECT_EQ(Row(title, 12), std::string(8, ' ') + "\xBA  \xBA  \xBA" +
                                std::string(51, ' ') + "\xBA  \xBA  \xBA");
  EXPECT_EQ(Row(title, 4), "");
  EXPECT_EQ(Row(title, 23) + " ",
            std::string(27, ' ') + "Give File of Color Dos -> ");
  EXPECT_EQ(title.At(28, 23).attr, 15);
  EXPECT_EQ(title.At(9, 5).attr, 7);
  // The question starts at column 28 and takes 26 characters with its closing blank: 28 + 26 = 54.
  EXPECT_EQ(title.cursor_x, 54);
  EXPECT_EQ(title.cursor_y, 23);
  // The typed name is echoed in bright white.
  const TextScreen& typed = run.At("COLORS");
  EXPECT_EQ(typed.At(54, 23).ch, 'C');
  EXPECT_EQ(typed.At(54, 23).attr, 15);
}

TEST(HuelockScreenTest, MainScreenOnACleared80ColumnScreen) {
  HuelockPc run;
  run.Run("COLORS\r1");
  const TextScreen& main = run.At("COLORS\r");
  const std::vector<std::pair<int, std::string>> lines = {
      {8, std::string(34, ' ') + "Set Colors to DOS"},
      {10, std::string(24, ' ') + "   0  Black          8  Grey"},
      {11, std::string(24, ' ') + "   1  Blue           9  Light Blue"},
      {12, std::string(24, ' ') + "   2  Green         10  Light Green"},
      {13, std::string(24, ' ') + "   3  Cyan          11  Light Cyan"},
      {14, std::string(24, ' ') + "   4  Red           12  Light Red"},
      {15, std::string(24, ' ') + "   5  Magenta       13  Light Magenta"},
      {16, std::string(24, ' ') + "   6  Brown         14  Yellow"},
      {17, std::string(24, ' ') + "   7  White         15  Bright White"},
      {19, std::string(24, ' ') + "Are these colors O.K.    1=Yes 2=No  ?"},
  };
  // Rows named here must match and the others must be empty, which also shows that the title's
  // question on row 23 was cleared.
  std::set<int> text_rows;
  for (const auto& [row, text] : lines) {
    EXPECT_EQ(Row(main, row), text) << row;
    text_rows.insert(row);
  }
  for (int row = 1; row <= TextScreen::kRows; ++row)
    if (!text_rows.count(row)) {
      EXPECT_EQ(Row(main, row), "") << row;  // no frames
    }
  EXPECT_TRUE(AllCellsIn(main, 7));  // light grey on black
  EXPECT_EQ(main.cursor_x, 64);  // behind the question's blank
  EXPECT_EQ(main.cursor_y, 19);
  // The whole list is compared: a single 0 for a run in which no colours were applied. An applied
  // pass adds its own entry, even when the value is 0 again.
  EXPECT_EQ(run.pc.screen.display.Borders(), std::vector<int>{0});
  // The end: the note at row 1 over the main screen.
  EXPECT_EQ(run.pc.Row(1), "Color in Dos are on !");
  EXPECT_EQ(run.pc.Row(19), Row(main, 19));
}

TEST(HuelockScreenTest, QuestionsOnTheFirstThreeRows) {
  HuelockPc run;
  run.Run("COLORS\r" "2" "3\r12\r5\r" "1");
  EXPECT_EQ(Row(run.At("COLORS\r2"), 1) + " ", " TEXT : ");
  EXPECT_EQ(run.At("COLORS\r2").cursor_x, 9);
  const TextScreen& third = run.At("COLORS\r2" "3\r12\r");
  EXPECT_EQ(Row(third, 1), " TEXT : 3");
  EXPECT_EQ(Row(third, 2), " BACKGROUND : 12");
  EXPECT_EQ(Row(third, 3) + " ", " BORDER     : ");
  EXPECT_EQ(third.cursor_x, 15);
  EXPECT_EQ(third.cursor_y, 3);
  EXPECT_EQ(Row(third, 8), std::string(34, ' ') + "Set Colors to DOS");
  EXPECT_EQ(run.pc.screen.display.Borders(), (std::vector<int>{0, 5}));
}

// An extended key at the main screen is one key: the questions follow and
// its scan code does not become an answer.
TEST(HuelockScreenTest, ExtendedKeyAtTheMainScreenIsOneKey) {
  HuelockPc run;
  run.pc.keys().Type("COLORS\r");
  run.pc.keys().PressExtended(kScanF1);
  run.pc.keys().Type("\r\r\r1");
  EXPECT_EQ(ExitCodeOf([&] { RunHuelock(run.pc.machine); }), 0);
  // Three empty answers keep 7 and 0. Had the scan code stayed in the queue, the first answer
  // would not have been empty, so 37 shows that it was taken together with its key.
  EXPECT_EQ(run.File(), kEsc + "[0;37;40m\r\n");
}

TEST(HuelockScreenTest, AppliedColorsFillTheScreen) {
  HuelockPc run;
  run.Run("COLORS\r" "2" "14\r1\r3\r" "1");
  const TextScreen& applied = run.At("COLORS\r" "2" "14\r1\r3\r");
  EXPECT_TRUE(AllCellsIn(applied, 0x1E));  // yellow on blue, everywhere
  EXPECT_EQ(Row(applied, 8), std::string(34, ' ') + "Set Colors to DOS");
  EXPECT_EQ(Row(applied, 1), "");  // the questions are gone
  EXPECT_EQ(run.pc.screen.display.Borders(), (std::vector<int>{0, 3}));
  EXPECT_TRUE(run.pc.screen.display.Sounds().empty());
}

TEST(HuelockScreenTest, BrightBackgroundShownReduced) {
  HuelockPc run;
  run.Run("COLORS\r" "2" "3\r12\r\r" "1");
  // The attribute is background times 16 plus text: 4 * 16 + 3 = 0x43. Unreduced, 12 would give
  // 0xC3 and set bit 7, which PC text modes commonly show as blinking.
  EXPECT_TRUE(AllCellsIn(run.At("COLORS\r" "2" "3\r12\r\r"), 0x43));
}

TEST(HuelockScreenTest, WarningWithSignalAndQuestion) {
  const std::string to_warning = "COLORS\r" "2" "1\r9\r\r";
  HuelockPc declined;
  declined.Run(to_warning + "2" "1");
  const TextScreen& warning = declined.At(to_warning);
  EXPECT_EQ(Row(warning, 4) + " ",
            "Warning : You will have invisible characters !!! "
            "Is it right 1=Yes 2=No  ? ");
  EXPECT_EQ(warning.cursor_y, 4);
  EXPECT_EQ(warning.cursor_x, 76);
  EXPECT_EQ(Row(warning, 3) + " ", " BORDER     : ");
  EXPECT_EQ(declined.pc.screen.display.Sounds(), kSignal);
  // Declined: the main screen again in the old colours.
  const TextScreen& after = declined.At(to_warning + "2");
  // Declining keeps the screen and border as they were, but not the earlier answers: in
  // ColorLineOfEveryDialogue the answers 1 and 1 are declined too, and the file still gets
  // "[0;34;44m".
  EXPECT_TRUE(AllCellsIn(after, 7));
  EXPECT_EQ(Row(after, 4), "");
  EXPECT_EQ(declined.pc.screen.display.Borders(), std::vector<int>{0});

  HuelockPc taken;
  taken.Run(to_warning + "1" "1");
  EXPECT_TRUE(AllCellsIn(taken.At(to_warning + "1"), 0x11));  // invisible
  EXPECT_EQ(taken.pc.screen.display.Borders(), (std::vector<int>{0, 0}));
}

// The error signal comes with every refusal and nothing is written about
// it; the main screen follows.
TEST(HuelockScreenTest, RefusalsSignalAndGoBackToTheMainScreen) {
  struct Case {
    // One pass for each question: 16 at the text, -1 at the background, 99 at the border. Each
    // stops at the refused answer, so the next key already belongs to the main screen.
    std::string pass;
  } cases[] = {{"2" "16\r"}, {"2" "3\r-1\r"}, {"2" "\r\r99\r"}};
  for (const Case& c : cases) {
    HuelockPc run;
    run.Run("COLORS\r" + c.pass + "1");
    EXPECT_EQ(run.pc.screen.display.Sounds(), kSignal) << c.pass;
    const TextScreen& back = run.At("COLORS\r" + c.pass);
    EXPECT_EQ(Row(back, 1), "") << c.pass;
    EXPECT_EQ(back.cursor_y, 19) << c.pass;
    EXPECT_TRUE(AllCellsIn(back, 7)) << c.pass;  // nothing applied
  }
}

TEST(HuelockDialogueTest, StateTableHasOneWayOut) {
  std::set<std::pair<HueState, HueEvent>> seen;
  for (const HueTransition& t : kHueDialogue) {
    // A pair of state and event may have one row only; with two, the result would hang on which
    // row a search met first.
    EXPECT_TRUE(seen.insert({t.from, t.event}).second) << "twice";
    EXPECT_NE(t.from, HueState::kEnded);
    bool ends = t.to == HueState::kEnded;
    // Checked both ways: "1" at the main screen ends the dialogue and no other row does. With the
    // next check, the file is written on that one step alone.
    EXPECT_EQ(ends, t.from == HueState::kMainScreen &&
                        t.event == HueEvent::kKeyOne);
    EXPECT_EQ(ends, t.action == HueAction::kWriteFile);
  }
  // Every question answers both ways; the refusals sound the signal.
  for (HueState q : {HueState::kTextQuestion, HueState::kBackgroundQuestion,
                     HueState::kBorderQuestion}) {
    EXPECT_EQ(NextTransition(q, HueEvent::kRefused).action,
              HueAction::kErrorSignal);
    EXPECT_EQ(NextTransition(q, HueEvent::kRefused).to, HueState::kMainScreen);
    EXPECT_NE(NextTransition(q, HueEvent::kAnswered).to, HueState::kMainScreen);
  }
}

// Each of the sixteen text colours on another background: every code of
// both tables reaches the file.
TEST(HuelockFileTest, EveryColourCode) {
  // The index is the text colour. PC colours count blue as 1 and red as 4, ANSI colours the other
  // way round, so text 1 gives 34 and text 4 gives 31. From 8 on the same codes return with the
  // prefix "1;".
  const char* lines[16] = {
      "[0;30;47m", "[0;34;43m", "[0;32;45m", "[0;36;41m",
      "[0;31;46m", "[0;35;42m", "[0;33;44m", "[0;37;40m",
      "[1;30;47m", "[1;34;43m", "[1;32;45m", "[1;36;41m",
      "[1;31;46m", "[1;35;42m", "[1;33;44m", "[1;37;40m",
  };
  for (int text = 0; text < 16; ++text) {
    HuelockPc run;
    // 15 - text visits each background once and never brings up the warning: reduced to 0 to 7 it
    // differs from the text number each time, as with text 3, where 12 becomes 4. Hence no extra
    // key in the pass and no sound.
    std::string pass = "2" + std::to_string(text) + "\r" +
                       std::to_string(15 - text) + "\r\r";
    EXPECT_EQ(run.Run("COLORS\r" + pass + "1"), 0) << text;
    EXPECT_EQ(run.File(), kEsc + lines[text] + "\r\n") << text;
    EXPECT_TRUE(run.pc.screen.display.Sounds().empty()) << text;
  }
}

}  // namespace
