/*
 * Checks the merge rules on bare answer strings, the printer question against the table of kinds,
 * and the dialogue and its warning with typed keys on a fake machine. Results are compared through
 * a small record of the fields that the questions can change. Screen rows are counted from the top
 * of the screen but the cursor from the top of the window, which starts at row 6, so the cursor
 * checks allow for a difference of 5.
 */
#include "programs/envlabel/printer_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "library/printer_kinds.h"
#include "platform/testing/test_machine.h"

namespace {

struct Choice {
  LptNumber port;
  PrinterKind kind;
  char font;
  char quality;
  uint8_t spacing;
  bool operator==(const Choice&) const = default;
};

Choice ChoiceOf(const PrinterSettings& s) {
  return {s.Port, s.Kind, s.Font, s.Quality, s.LineSpacing};
}

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages.
// Without the cast to int, the uint8_t spacing would print as a character.
void PrintTo(const Choice& c, std::ostream* os) {
  *os << "port " << int(c.port) << " kind " << int(c.kind) << " font "
      << c.font << " quality " << c.quality << " lpi " << int(c.spacing);
}

// A dialogue of the tests' own; the programs' dialogues are tested with
// their programs.
const SettingsDialogue kTestDialogue{
    "Heading line one", " and its end;",
    {"Font (S, H or W): ", "SHW"},
    HighFontRule::kWide,
};

// Space keeps the built-in value while the heading promises the first selection shown, so the two
// have to agree: 1, E, S, D and 4.
TEST(EnvLabelSettingsTest, StartsFromTheFirstSelectionOfEachQuestion) {
  EXPECT_EQ(ChoiceOf(EnvLabelSettings()), (Choice{1, EpsonFX, 'S', 'D', 4}));
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_EQ(settings.LeftMargin, 0);
  EXPECT_EQ(settings.LineWidth, 80);
  EXPECT_EQ(settings.Pitch, 'P');
}

struct MergeCase {
  const char* name;
  HighFontRule rule;
  // The position in the string is the question: "2IEL8" means port 2, Proprinter, font E, quality
  // L and 8 lines per inch.
  const char* answers;  // five keys, upper case, blank for Space
  Choice result;
  bool usable;
};

class MergeAnswersTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeAnswersTest, MergesAndCorrects) {
  const MergeCase& c = GetParam();
  PromptAnswers answers;
  // Copies five characters without looking for the string's end, so each case must supply that
  // many, blanks included.
  std::copy_n(c.answers, kPromptCount, answers.begin());
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_EQ(MergeAnswers(answers, c.rule, settings), c.usable);
  EXPECT_EQ(ChoiceOf(settings), c.result);
}

constexpr HighFontRule kHolbur = HighFontRule::kStandardAtSixLines;
constexpr HighFontRule kTiskan = HighFontRule::kWide;

// The High cases show what gives way. On a printer other than the Epson the font is replaced and
// the spacing kept, as "2RHL8" gives Wide at 8. On an Epson under kHolbur the font is kept and the
// spacing replaced, as "  HL8" gives High at 6 and reports false.
INSTANTIATE_TEST_SUITE_P(
    Rules, MergeAnswersTest,
    testing::Values(
        MergeCase{"HolburAllSpaces", kHolbur, "     ",
                  {1, EpsonFX, 'S', 'D', 4}, true},
        MergeCase{"TiskanAllSpaces", kTiskan, "     ",
                  {1, EpsonFX, 'S', 'D', 4}, true},
        MergeCase{"EveryField", kHolbur, "2IEL8",
                  {2, Proprinter, 'E', 'L', 8}, true},
        MergeCase{"Riteman", kTiskan, "1RWE6",
                  {1, Riteman, 'W', 'E', 6}, true},
        MergeCase{"HolburHighOnProprinter", kHolbur, " IH 6",
                  {1, Proprinter, 'S', 'D', 6}, false},
        MergeCase{"HolburHighOnRiteman", kHolbur, " RH  ",
                  {1, Riteman, 'S', 'D', 4}, false},
        MergeCase{"HolburHighEpsonAtFour", kHolbur, " EH  ",
                  {1, EpsonFX, 'H', 'D', 6}, false},
        MergeCase{"HolburHighEpsonAtEight", kHolbur, "  HL8",
                  {1, EpsonFX, 'H', 'L', 6}, false},
        MergeCase{"HolburHighEpsonAtSix", kHolbur, "  H 6",
                  {1, EpsonFX, 'H', 'D', 6}, true},
        MergeCase{"TiskanHighOnProprinter", kTiskan, " IH  ",
                  {1, Proprinter, 'W', 'D', 4}, false},
        MergeCase{"TiskanHighOnRiteman", kTiskan, "2RHL8",
                  {2, Riteman, 'W', 'L', 8}, false},
        // Tiskan leaves the spacing to the printer set-up.
        MergeCase{"TiskanHighEpsonAtFour", kTiskan, "  H  ",
                  {1, EpsonFX, 'H', 'D', 4}, true},
        MergeCase{"TiskanHighEpsonAtEight", kTiskan, "  H 8",
                  {1, EpsonFX, 'H', 'D', 8}, true}),
    [](const testing::TestParamInfo<MergeCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
      // within the suite.
      return std::string(info.param.name);
    });

// The printer question takes the letter of every kind that the envelope
// and label programs print on, and each letter picks its kind.
TEST(PromptTableTest, ThePrinterQuestionTakesTheLettersOfTheKinds) {
  std::string letters;
  for (const PrinterKindRec& kind : kPrinterKinds)
    if (ForEnvelopes(kind)) letters += kind.letter;
  // Compares whole strings, so order counts as well: the kinds must stand in the table in the
  // order of the question's keys. A kind added for envelopes without its letter in the question
  // fails here.
  EXPECT_EQ(PromptTable(kTestDialogue)[1].Keys, letters);
  for (char letter : letters) {
    SCOPED_TRACE(letter);
    PromptAnswers answers{' ', letter, ' ', ' ', ' '};
    PrinterSettings settings = EnvLabelSettings();
    MergeAnswers(answers, kHolbur, settings);
    EXPECT_EQ(settings.Kind, KindOfLetter(letter)->kind);
  }
}

TEST(AskPrinterSettingsTest, ShowsHeadingAndPromptsWithoutEchoingKeys) {
  {
    TestMachine pc;
    // Wrong keys before each answer: none of them shows or counts.
    pc.keys().Type("3x2" "9a " "Q " "zxl" "~b5 ");
    PrinterSettings settings = EnvLabelSettings();
    WindowRec w = EnvLabelWindow();
    EXPECT_TRUE(AskPrinterSettings(pc.machine, settings, w, kTestDialogue));
    // No key is left over, so each question used up its wrong keys and stopped at the first one it
    // accepts.
    EXPECT_EQ(pc.keys().KeysLeft(), 0u);
    EXPECT_EQ(pc.Row(6), "Heading line one and its end;");
    EXPECT_EQ(pc.Row(7), "   where the default is the first selection shown.");
    const char* const prompts[] = {
        "Parallel port (1 or 2): ",
        "Printer type ([E]pson FX, [I]BM Proprinter or [R]iteman): ",
        "Font (S, H or W): ",
        "Print quality ([D]raft, [E]mphasized or [L]etter): ",
        "Print lines per inch (4, 6 or 8): ",
    };
    for (int i = 0; i < 5; ++i) {
      // The heading leaves the cursor on row 8, and each question writes a line end before and
      // after its text, so the prompts stand on rows 9, 11, 13, 15 and 17.
      const int row = 9 + 2 * i;
      EXPECT_EQ(pc.Row(row - 1), "");
      // The prompt's trailing blank is trimmed by Row(); nothing follows it.
      EXPECT_EQ(pc.Row(row) + " ", prompts[i]);
      EXPECT_EQ(pc.screen.AttrAt(1, row), 14);
    }
    EXPECT_EQ(pc.Row(18), "");
    EXPECT_EQ(pc.screen.AttrAt(1, 6), 7);
    EXPECT_EQ(pc.screen.AttrAt(1, 7), 7);
    EXPECT_EQ(pc.screen.display.Bells(), 0);
    // Two line ends after the last answer: the cursor waits on row 19.
    EXPECT_EQ(pc.console().WhereX(), 1);
    // WhereY() counts from the window's first row, so screen row 19 reads as 14.
    EXPECT_EQ(pc.console().WhereY(), 19 - 5);
    // The accepted keys were "2", Space, Space, "l" and Space, so only port and quality differ
    // from the built-in values.
    EXPECT_EQ(ChoiceOf(settings), (Choice{2, EpsonFX, 'S', 'L', 4}));
  }
}

TEST(AskPrinterSettingsTest, LowerCaseLettersSelectAndDigitsCountAsTyped) {
  TestMachine pc;
  pc.keys().Type("2iwe8");
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_TRUE(AskPrinterSettings(pc.machine, settings, EnvLabelWindow(),
                                 kTestDialogue));
  // Each field differs from its built-in value, so an answer that was dropped would show.
  EXPECT_EQ(ChoiceOf(settings), (Choice{2, Proprinter, 'W', 'E', 8}));
}

// An extended key arrives as two characters, 0 and a code, and the codes 72, 83 and 68 are also
// the ASCII letters H, S and D. The quality question therefore passes over both halves of Del and
// waits on until the "D" of F10.
TEST(AskPrinterSettingsTest, ExtendedKeysAreJudgedOneCharacterAtATime) {
  TestMachine pc;
  pc.keys().Type("1e");
  pc.keys().PressExtended(72);  // Up: 0 is ignored, "H" picks High
  pc.keys().PressExtended(83);  // Del: "S" is not a quality
  pc.keys().PressExtended(68);  // F10: "D" picks Draft
  pc.keys().Type("6");
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_TRUE(AskPrinterSettings(pc.machine, settings, EnvLabelWindow(),
                                 kTestDialogue));
  EXPECT_EQ(ChoiceOf(settings), (Choice{1, EpsonFX, 'H', 'D', 6}));
  EXPECT_EQ(pc.keys().KeysLeft(), 0u);
}

TEST(AskPrinterSettingsTest, EscAtEachPromptEndsWithCodeZero) {
  for (int prompt = 0; prompt < kPromptCount; ++prompt) {
    SCOPED_TRACE(prompt);
    TestMachine pc;
    // The blanks answer the questions before the one under test. The "2" after Esc must stay
    // unread, which the count of one key left confirms. It is a literal of its own because "\x1b2"
    // would be read as a single, longer hex escape.
    pc.keys().Type(std::string(prompt, ' ') + "\x1b" + "2");
    PrinterSettings settings = EnvLabelSettings();
    int code = ExitCodeOf([&] {
      AskPrinterSettings(pc.machine, settings, EnvLabelWindow(),
                         kTestDialogue);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pc.keys().KeysLeft(), 1u);
    EXPECT_TRUE(pc.printers.opened.empty());
    // The prompt's line end and one more: the cursor is two rows below it.
    const int prompt_row = 9 + 2 * prompt;
    // For the third question the prompt is on row 13; the answer's line end and the one before the
    // program ends put the cursor on row 15, which is row 10 of the window.
    EXPECT_EQ(pc.console().WhereY() + 5, prompt_row + 2);
    EXPECT_EQ(pc.console().WhereX(), 1);
    EXPECT_EQ(ChoiceOf(settings), ChoiceOf(EnvLabelSettings()));
  }
}

TEST(ShowSettingsWarningTest, CentresTheWarningAndLeavesAnEmptyRow) {
  TestMachine pc;
  WindowRec w = EnvLabelWindow();
  // Sets the window up directly instead of running the dialogue, so the warning lands on the
  // window's first row, screen row 6.
  pc.console().SetWindow(w.X1, w.Y1, w.X2, w.Y2);
  pc.console().SetAttribute(w.NormalAttr);
  ShowSettingsWarning(pc.machine, w);
  // The warning has 61 characters, and (80 - 61) / 2 rounds down to 9 blanks. The text thus fills
  // columns 10 to 70, whose two ends the colour checks below probe.
  EXPECT_EQ(pc.Row(6), std::string(9, ' ') +
                           "Some selections inappropriate or unsupported, "
                           "using defaults.");
  EXPECT_EQ(pc.screen.AttrAt(10, 6), 14);
  EXPECT_EQ(pc.screen.AttrAt(70, 6), 14);
  EXPECT_EQ(pc.Row(7), "");
  // The warning takes the window's row 1 and the empty row is row 2, so the next text starts on
  // row 3.
  EXPECT_EQ(pc.console().WhereY(), 3);
  EXPECT_EQ(pc.console().Attribute(), 7);
}

}  // namespace
