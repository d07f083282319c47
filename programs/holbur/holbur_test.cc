#include "programs/holbur/holbur.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"
#include "programs/envlabel/testing/session_machine.h"

namespace {

const std::string kIndent(44, ' ');
const std::string kLineEnd = "\r\n";

int RunSession(SessionMachine& pc) {
  return ExitCodeOf([&] { RunHolbur(pc.machine); });
}

std::vector<std::string> Writes(const SessionMachine& pc, int port = 1) {
  return pc.printers.ports[port - 1].writes;
}

// "Line n: " as it stands in the entry window, trimmed.
std::string LinePrompt(int n) {
  return std::string(34, ' ') + "Line " + std::to_string(n) + ":";
}

// Holbur's questions: two blanks before the heading's parenthesis, and a
// font question of Standard and High only, where W is no answer.
TEST(HolburDialogueTest, HeadingAndFontQuestion) {
  TestMachine pc;
  pc.keys().Type("  Ww   ");
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_TRUE(AskPrinterSettings(pc.machine, settings, EnvLabelWindow(),
                                 kHolburDialogue));
  EXPECT_EQ(settings.Font, 'S');
  EXPECT_EQ(pc.keys().KeysLeft(), 0u);
  EXPECT_EQ(pc.Row(6),
            "At the prompts enter a value or <Space> to accept default  "
            "(<Esc> to exit);");
  // The prompt's trailing blank is trimmed by Row(); nothing follows it.
  EXPECT_EQ(pc.Row(13) + " ", "Print font ([S]tandard or [H]igh (Epson only): ");
}

TEST(HolburSessionTest, DefaultsAndTwoEnvelopes) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type("     ");
  const std::size_t first_line = keys.Type(" \r");
  keys.Type("\r" "12 Elm Street\r" "Springfield\r");
  const std::size_t first_yes = keys.Type("y");
  const std::size_t second = keys.Type("A\rB\rC\rD\r");
  const std::size_t no = keys.Type("n");
  const std::size_t retyped = keys.Type("Ann Smith\r1 Main St\rDover\rUK\r");
  const std::size_t second_yes = keys.Type("Y");
  const std::size_t esc = keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const std::string base = kEpsonReset;
  const std::vector<std::string> expected = {
      base, Bytes({27, 48}),
      // A single blank prints 45 blanks, an empty line 44.
      kIndent + " " + kLineEnd, kLineEnd, kIndent + kLineEnd, kLineEnd,
      kIndent + "12 Elm Street" + kLineEnd, kLineEnd,
      kIndent + "Springfield" + kLineEnd, kLineEnd,
      kIndent + "Ann Smith" + kLineEnd, kLineEnd,
      kIndent + "1 Main St" + kLineEnd, kLineEnd,
      kIndent + "Dover" + kLineEnd, kLineEnd,
      kIndent + "UK" + kLineEnd, kLineEnd,
      base};
  EXPECT_EQ(Writes(pc), expected);
  EXPECT_TRUE(pc.printers.ports[0].closed);
  EXPECT_EQ(pc.keys.KeysLeft(), 0u);

  // The set-up is sent before the first line is typed, each envelope when
  // it is confirmed, nothing after "n".
  const auto& at = pc.keys.moments;
  EXPECT_EQ(at[first_line].writes[0], 2u);
  EXPECT_EQ(at[first_yes].writes[0], 2u);
  EXPECT_EQ(at[second].writes[0], 10u);
  EXPECT_EQ(at[retyped].writes[0], 10u);
  EXPECT_EQ(at[second_yes].writes[0], 10u);
  EXPECT_EQ(at[esc].writes[0], 18u);

  // After "n" the entry window is cleared and line 1 is asked again.
  EXPECT_EQ(pc.RowAt(no, 13), LinePrompt(1) + " A");
  EXPECT_EQ(pc.RowAt(retyped, 13), LinePrompt(1));
  for (int row = 14; row <= 24; ++row) EXPECT_EQ(pc.RowAt(retyped, row), "");
}

TEST(HolburSessionTest, EpsonHighPrintsAnEmptyLineAboveEachLine) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type(" eh  ");  // High at 4 lines per inch: 6 and the warning
  const std::size_t first_line = keys.Type("Jo\r\r");
  keys.Type("Rd 2\rX\ry");
  keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const std::vector<std::string> expected = {
      kEpsonReset, Bytes({27, 119, 1}),
      kLineEnd, kIndent + "Jo" + kLineEnd,
      kLineEnd, kIndent + kLineEnd,
      kLineEnd, kIndent + "Rd 2" + kLineEnd,
      kLineEnd, kIndent + "X" + kLineEnd,
      kEpsonReset};
  EXPECT_EQ(Writes(pc), expected);

  // The warning above the instructions moves the entry area to row 15.
  EXPECT_EQ(pc.RowAt(first_line, 6),
            std::string(9, ' ') +
                "Some selections inappropriate or unsupported, using defaults.");
  EXPECT_EQ(pc.RowAt(first_line, 8),
            "Put an envelope in the printer, behind the platen bail and "
            "toward the right");
  EXPECT_EQ(pc.RowAt(first_line, 13), "   Enter <Esc> to end session.");
  EXPECT_EQ(pc.RowAt(first_line, 14), "");
  EXPECT_EQ(pc.RowAt(first_line, 15), LinePrompt(1));
}

TEST(HolburSessionTest, EscAtAnAddressLineSendsOnlyTheReset) {
  const struct {
    const char* answers;
    const std::string& reset;
  } cases[] = {{"1E   ", kEpsonReset},
               {" I   ", kProprinterReset},
               {" r   ", kRitemanReset}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    SessionMachine pc;
    pc.keys.Type(c.answers);
    pc.keys.Type("Line one\rLine two\r\x1b");
    EXPECT_EQ(RunSession(pc), 0);
    std::vector<std::string> writes = Writes(pc);
    ASSERT_EQ(writes.size(), 3u);  // base, 1/8-inch spacing, reset
    EXPECT_EQ(writes[1], Bytes({27, 48}));
    EXPECT_EQ(writes[2], c.reset);
    EXPECT_TRUE(pc.printers.ports[0].closed);
    // Line 3 stands on row 17; Esc ends it in place and one line end
    // follows at the end of the run.
    EXPECT_EQ(pc.Row(17), LinePrompt(3) + " \x1b");
    EXPECT_EQ(pc.console.Screen().cursor_y, 18);
    EXPECT_EQ(pc.console.Screen().cursor_x, 1);
  }
}

TEST(HolburSessionTest, EscAtAPrinterPromptSendsNothing) {
  SessionMachine pc;
  pc.keys.Type("2 \x1b");
  EXPECT_EQ(RunSession(pc), 0);
  EXPECT_TRUE(pc.printers.opened.empty());
}

TEST(HolburSessionTest, PrinterNotReadyAborts) {
  SessionMachine pc;
  pc.printers.ports[1].status = 0xB0;  // out of paper
  pc.keys.Type("2    ");
  EXPECT_EQ(RunSession(pc), 1);
  EXPECT_TRUE(pc.printers.opened.empty());
  EXPECT_TRUE(Writes(pc, 2).empty());
  EXPECT_EQ(pc.Row(19), "Printer initiation failure - port(2)/prtr: TRUE/FALSE.");
  EXPECT_EQ(pc.Row(20), "Aborting.");
  EXPECT_EQ(pc.keys.KeysLeft(), 0u);
  EXPECT_EQ(pc.error_lines,
            (std::vector<std::string>{
                "Printer initiation failure - port(2)/prtr: TRUE/FALSE.",
                "Aborting."}));
}

TEST(HolburSessionTest, CtrlBreakEndsAtOnceWithoutAReset) {
  const struct {
    const char* stage;
    const char* keys;  // typed before Ctrl-Break
    std::size_t writes;
  } cases[] = {
      {"printer question", "2 ", 0},
      {"address line", "    6Main St\rSpr", 1},  // the set-up only
      {"confirmation", "    6A\rB\rC\rD\rx", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    SessionMachine pc;
    pc.keys.Type(c.keys);
    pc.keys.PressBreak();
    EXPECT_EQ(RunSession(pc), 130);
    EXPECT_EQ(Writes(pc).size(), c.writes);
  }
}

// Without keys every read but a pause ends the run as Ctrl-Break does:
// no reset follows, as after Ctrl-C.
TEST(HolburSessionTest, EndOfInputEndsLikeBreak) {
  const struct {
    const char* stage;
    const char* keys;  // typed before the input ends
    std::size_t writes;
  } cases[] = {
      {"printer question", "2 ", 0},
      {"address line", "    6Main St\rSpr", 1},
      {"confirmation", "    6A\rB\rC\rD\rx", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    SessionMachine pc;
    pc.keys.Type(c.keys);
    EXPECT_EQ(RunSession(pc), 130);
    EXPECT_EQ(Writes(pc).size(), c.writes);
    EXPECT_FALSE(pc.printers.ports[0].closed);
  }
}

TEST(HolburScreenTest, InstructionsPromptsAndConfirmation) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type("     ");
  const std::size_t first_line = keys.Type("Al\rBo\rCy\rDi\r");
  const std::size_t confirm = keys.Type("xzq");
  const std::size_t after_wrong = keys.Type("n");
  keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const char* const instructions[] = {
      "Put an envelope in the printer, behind the platen bail and toward "
      "the right",
      "   end. Paper may be left in place.",
      "",
      "At the prompt, enter the address information, 35 characters per "
      "line maximum.",
      "   Enter a <Space> if there is no entry for a line.",
      "   Enter <Esc> to end session.",
      ""};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(pc.RowAt(first_line, 6 + i), instructions[i]);
    EXPECT_EQ(pc.keys.moments[first_line].screen.At(4, 6 + i).attr, 7);
  }
  const TextScreen& entry = pc.keys.moments[confirm].screen;
  const char* const lines[] = {"Al", "Bo", "Cy", "Di"};
  for (int i = 0; i < 4; ++i) {
    const int row = 13 + 2 * i;
    EXPECT_EQ(entry.TrimmedRowText(row), LinePrompt(i + 1) + " " + lines[i]);
    EXPECT_EQ(entry.At(35, row).ch, 'L');
    EXPECT_EQ(entry.At(35, row).attr, 14);
    EXPECT_EQ(entry.At(43, row).ch, lines[i][0]);
    EXPECT_EQ(entry.At(43, row).attr, 14);
    EXPECT_EQ(entry.TrimmedRowText(row + 1), "");
  }
  const std::string ok = std::string(30, ' ') + "OK to print (y|n)?";
  EXPECT_EQ(entry.TrimmedRowText(22), ok);
  EXPECT_EQ(entry.cursor_y, 22);
  EXPECT_EQ(entry.cursor_x, 50);
  // Each wrong key adds a row; the third scrolls the entry window.
  EXPECT_EQ(pc.keys.moments[confirm + 1].screen.cursor_y, 23);
  EXPECT_EQ(pc.keys.moments[confirm + 2].screen.cursor_y, 24);
  EXPECT_EQ(pc.RowAt(after_wrong, 21), ok);
  EXPECT_EQ(pc.keys.moments[after_wrong].screen.cursor_y, 24);
  EXPECT_EQ(pc.RowAt(after_wrong, 12), "");  // the window's top stays
  EXPECT_TRUE(Writes(pc).size() == 3u);  // nothing printed after "n"
}

TEST(HolburScreenTest, BannerColoursFollowTheFirstParameter) {
  const struct {
    std::vector<std::string> parameters;
    uint8_t attr;
  } cases[] = {
      {{}, 0x48},          // dark grey on red
      {{"/B"}, 0x70},      // black on light grey
      {{"xb"}, 0x70},
      {{"x", "B"}, 0x48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.parameters));
    SessionMachine pc;
    pc.dos.parameters = c.parameters;
    pc.keys.Type("\x1b");
    EXPECT_EQ(RunSession(pc), 0);
    // The 35-character notice widens the banner to 39: columns 21-59.
    EXPECT_EQ(pc.console.Screen().At(21, 1).ch, 254);
    EXPECT_EQ(pc.console.Screen().At(59, 1).ch, 254);
    EXPECT_EQ(pc.AttrAt(21, 2), c.attr);
    EXPECT_EQ(pc.AttrAt(59, 4), c.attr);
    EXPECT_NE(pc.Row(2).find("Holbur (v1.5): Envelope Printer"),
              std::string::npos);
  }
}

TEST(HolburEntryTest, LongLinesEndThemselvesAndBackspaceStartsAgain) {
  const std::string full(35, 'w');
  SessionMachine pc;
  Script keys{pc};
  keys.Type("  s 6");
  keys.Type(full);  // no Enter: the 35th character ends the line
  const std::size_t second = keys.Type("Half typed\bOver\r");
  keys.Type("\r\ry\x1b");
  EXPECT_EQ(RunSession(pc), 0);
  EXPECT_EQ(pc.RowAt(second, 13), LinePrompt(1) + " " + full);
  EXPECT_EQ(pc.display.Bells(), 1);
  const std::vector<std::string> expected = {
      kEpsonReset,
      kIndent + full + kLineEnd,
      kIndent + "Over" + kLineEnd,
      kIndent + kLineEnd,
      kIndent + kLineEnd,
      kEpsonReset};
  EXPECT_EQ(Writes(pc), expected);
}

}  // namespace
