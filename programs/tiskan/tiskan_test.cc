#include "programs/tiskan/tiskan.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"
#include "programs/envlabel/testing/session_machine.h"

namespace {

const std::string kLineEnd = "\r\n";
const std::string kInstruction =
    "Start writing text lines (<=24 characters) for label; <Esc> ends.";

int RunSession(SessionMachine& pc) {
  return ExitCodeOf([&] { RunTiskan(pc.machine); });
}

const std::vector<std::string>& Writes(const SessionMachine& pc) {
  return pc.printers.ports[0].writes;
}

// Tiskan's questions: one blank before the heading's parenthesis, and a
// font question that also offers Wide.
TEST(TiskanDialogueTest, HeadingAndFontQuestion) {
  TestMachine pc;
  pc.keys().Type("  w  ");
  PrinterSettings settings = EnvLabelSettings();
  EXPECT_TRUE(AskPrinterSettings(pc.machine, settings, EnvLabelWindow(),
                                 kTiskanDialogue));
  EXPECT_EQ(settings.Font, 'W');
  EXPECT_EQ(pc.Row(6),
            "At the prompts enter a value or <Space> to accept default "
            "(<Esc> to exit);");
  // The prompt's trailing blank is trimmed by Row(); nothing follows it.
  EXPECT_EQ(pc.Row(13) + " ",
            "Print font ([S]tandard, [H]igh (Epson only) or [W]ide): ");
}

TEST(TiskanSessionTest, FourLinesPerInchEmptyShortAndFullLines) {
  const std::string full = "123456789012345678901234";
  SessionMachine pc;
  Script keys{pc};
  keys.Type("     ");
  const std::size_t empty = keys.Type("\r");
  const std::size_t short_line = keys.Type("Parcel for Ann\r");
  const std::size_t full_line = keys.Type(full);
  const std::size_t esc = keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const std::vector<std::string> expected = {
      kEpsonReset, Bytes({27, 48}),
      kLineEnd, kLineEnd,
      "Parcel for Ann" + kLineEnd, kLineEnd,
      full + kLineEnd, kLineEnd,
      kEpsonReset};
  EXPECT_EQ(Writes(pc), expected);
  EXPECT_EQ(pc.display.Bells(), 1);
  EXPECT_TRUE(pc.printers.ports[0].closed);

  // Each line is on the printer before the next key is read.
  const auto& at = pc.keys.moments;
  EXPECT_EQ(at[empty].writes[0], 2u);
  EXPECT_EQ(at[short_line].writes[0], 4u);
  EXPECT_EQ(at[full_line].writes[0], 6u);
  EXPECT_EQ(at[esc].writes[0], 8u);

  // The instruction line, an empty row, then the numbered lines.
  const TextScreen& screen = at[esc].screen;
  EXPECT_EQ(screen.TrimmedRowText(6), kInstruction);
  EXPECT_EQ(screen.At(1, 6).attr, 7);
  EXPECT_EQ(screen.TrimmedRowText(7), "");
  EXPECT_EQ(screen.TrimmedRowText(8), "   Line 1:");
  EXPECT_EQ(screen.TrimmedRowText(10), "   Line 2: Parcel for Ann");
  EXPECT_EQ(screen.TrimmedRowText(12), "   Line 3: " + full);
  EXPECT_EQ(screen.TrimmedRowText(14), "   Line 4:");
  EXPECT_EQ(screen.At(12, 10).ch, 'P');
  EXPECT_EQ(screen.At(4, 10).attr, 14);
  EXPECT_EQ(screen.At(12, 10).attr, 14);
  EXPECT_EQ(screen.cursor_x, 12);
  EXPECT_EQ(screen.cursor_y, 14);
}

TEST(TiskanSessionTest, EpsonHighSendsEachLineEndWhenThePromptIsShown) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type(" eh  ");  // High at 4 lines per inch: no warning, no ESC "0"
  const std::size_t first = keys.Type("To\r");
  const std::size_t second = keys.Type("\r");
  const std::size_t third = keys.Type("ab\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const std::vector<std::string> expected = {
      kEpsonReset, Bytes({27, 119, 1}),
      kLineEnd, "To" + kLineEnd,
      kLineEnd, kLineEnd,
      kLineEnd,  // the line that Esc ended
      kEpsonReset};
  EXPECT_EQ(Writes(pc), expected);
  const auto& at = pc.keys.moments;
  EXPECT_EQ(at[first].writes[0], 3u);
  EXPECT_EQ(at[second].writes[0], 5u);
  EXPECT_EQ(at[third].writes[0], 7u);
  EXPECT_EQ(pc.RowAt(first, 6), kInstruction);
  EXPECT_EQ(pc.RowAt(first, 8), "   Line 1:");
}

TEST(TiskanSessionTest, HighOnTheProprinterBecomesWideWithTheWarning) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type(" ih  ");
  const std::size_t first = keys.Type("Wide\r");
  keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);

  const std::vector<std::string> expected = {
      kProprinterReset, Bytes({27, 87, 1}), Bytes({27, 48}),
      "Wide" + kLineEnd, kLineEnd,
      kProprinterReset};
  EXPECT_EQ(Writes(pc), expected);
  EXPECT_EQ(pc.RowAt(first, 6),
            std::string(9, ' ') +
                "Some selections inappropriate or unsupported, using defaults.");
  EXPECT_EQ(pc.RowAt(first, 7), "");
  EXPECT_EQ(pc.RowAt(first, 8), kInstruction);
  EXPECT_EQ(pc.RowAt(first, 9), "");
  EXPECT_EQ(pc.RowAt(first, 10), "   Line 1:");
}

TEST(TiskanSessionTest, EscDropsTheTypedCharactersAndResets) {
  SessionMachine pc;
  pc.keys.Type(" r  6" "Not this\x1b");
  EXPECT_EQ(RunSession(pc), 0);
  const std::vector<std::string> expected = {kRitemanReset,
                                             kRitemanReset};
  EXPECT_EQ(Writes(pc), expected);
  // The loop body completes: two line ends, then one more at the end.
  EXPECT_EQ(pc.console.Screen().cursor_y, 8 + 3);
}

TEST(TiskanSessionTest, CtrlBreakAtALineSendsNothingMore) {
  SessionMachine pc;
  pc.keys.Type("  h  " "x\r" "ab");
  pc.keys.PressBreak();
  EXPECT_EQ(RunSession(pc), 130);
  // The set-up, line 1 and line 2's early line end; no reset follows.
  const std::vector<std::string> expected = {
      kEpsonReset, Bytes({27, 119, 1}),
      kLineEnd, "x" + kLineEnd,
      kLineEnd};
  EXPECT_EQ(Writes(pc), expected);
  EXPECT_EQ(pc.Row(10), "   Line 2: ab^C");
}

TEST(TiskanSessionTest, PrinterNotReadyAborts) {
  SessionMachine pc;
  pc.printers.ports[0].status = 0x00;
  pc.printers.ports[0].after_init = 0x01;  // time-out
  pc.keys.Type("     ");
  EXPECT_EQ(RunSession(pc), 1);
  EXPECT_TRUE(pc.printers.opened.empty());
  EXPECT_EQ(pc.Row(19), "Printer initiation failure - port(1)/prtr: FALSE/NA.");
  EXPECT_EQ(pc.Row(20), "Aborting.");
}

TEST(TiskanScreenTest, LineNumbersGoOnAcrossLabelsAndTheAreaScrolls) {
  SessionMachine pc;
  Script keys{pc};
  keys.Type("    6");
  for (int i = 0; i < 11; ++i) keys.Type("\r");
  const std::size_t twelfth = keys.Type("x\x1b");
  EXPECT_EQ(RunSession(pc), 0);
  // Rows 8-24 hold 17 rows: line 12's prompt has scrolled to the bottom.
  EXPECT_EQ(pc.RowAt(twelfth, 24), "   Line 12:");
  EXPECT_EQ(pc.RowAt(twelfth, 22), "   Line 11:");
  EXPECT_EQ(pc.keys.moments[twelfth].screen.cursor_x, 13);
  // The instruction line above the area stays.
  EXPECT_EQ(pc.RowAt(twelfth, 6), kInstruction);
  EXPECT_EQ(Writes(pc).size(), 1u + 11u + 1u);
}

TEST(TiskanScreenTest, LineNumbersDoNotWrapAfter32767Lines) {
  TestMachine pc;
  pc.keys().Type("     ");
  pc.keys().Type(std::string(32767, '\r'));
  pc.keys().Type("\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunTiskan(pc.machine); }), 0);
  // The prompt has moved up by the three line ends that close the run.
  EXPECT_EQ(pc.Row(21).substr(0, 15), "   Line 32768: ");
}

TEST(TiskanScreenTest, BannerShowsTheTitle) {
  SessionMachine pc;
  pc.keys.Type("\x1b");
  EXPECT_EQ(RunSession(pc), 0);
  EXPECT_NE(pc.Row(2).find("Tiskan (v1.3): Interactive Label Printing"),
            std::string::npos);
  // Width 45 from column 18, the notice centred in it.
  EXPECT_EQ(pc.Row(3),
            std::string(17 + 5, ' ') + "Label lines typed and printed, 1988");
}

}  // namespace
