/*
 * Types keys ahead into a test machine, lets ReadTextLine consume them and checks what it
 * returned, what it showed and what it left unread. The keys must be queued before the call, since
 * the function reads until Enter, Esc or the limit. A table covers the ways an entry ends and the
 * rules for its text; the separate tests cover extended keys, the echo on the screen and the
 * cursor's final place.
 */
#include "programs/envlabel/line_entry.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"

namespace {

struct EntryCase {
  const char* name;
  int limit;
  std::string keys;
  std::string text;
  bool escaped;
  // Counts the bell at the limit and also one that is typed and echoed.
  int bells;
  // Keys still queued afterwards, which shows that the entry stopped at the right key and read
  // nothing beyond it.
  std::size_t keys_left;
};

class ReadTextLineTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadTextLineTest, EndsAndKeepsTheTextTyped) {
  const EntryCase& c = GetParam();
  TestMachine pc;
  pc.keys().Type(c.keys);
  TextEntry entry = ReadTextLine(pc.machine, c.limit);
  EXPECT_EQ(entry.Text, c.text);
  EXPECT_EQ(entry.Escaped, c.escaped);
  EXPECT_EQ(pc.screen.display.Bells(), c.bells);
  EXPECT_EQ(pc.keys().KeysLeft(), c.keys_left);
}

// In the first case "e" brings the count to 5, so the bell sounds, the entry ends without Enter,
// and X and Y stay queued. In BackspaceRestartsTheCount the count goes from 4 back to 0, then v to
// z reach 5 and only Q is left.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadTextLineTest,
    testing::Values(
        EntryCase{"LimitthCharacterEndsWithBell", 5, "abcdeXY", "abcde",
                  false, 1, 2},
        EntryCase{"OneShortOfLimitNeedsEnter", 5, "abcd\rX", "abcd", false,
                  0, 1},
        EntryCase{"EnterAtOnceGivesEmpty", 24, "\rX", "", false, 0, 1},
        EntryCase{"SingleBlank", 35, " \r", " ", false, 0, 0},
        EntryCase{"EscEndsAndIsNotText", 24, "ab\x1bX", "ab", true, 0, 1},
        EntryCase{"BackspaceEmptiesTheWholeText", 24, "abc\bxy\r", "xy",
                  false, 0, 0},
        // After a backspace the count starts again: five more to the limit.
        EntryCase{"BackspaceRestartsTheCount", 5, "abcd\bvwxyzQ", "vwxyz",
                  false, 1, 1},
        EntryCase{"TabAndControlCharactersAreText", 24, "a\tb\x01\r",
                  "a\tb\x01", false, 0, 0},
        // A typed bell sounds as it is echoed and is part of the text.
        EntryCase{"TypedBellIsText", 24, "a\a\r", "a\a", false, 1, 0},
        EntryCase{"CodePageCharacterCountsOnce", 3, "\x81\x84z", "\x81\x84z",
                  false, 1, 0}),
    [](const testing::TestParamInfo<EntryCase>& info) {
      return std::string(info.param.name);
    });

// An extended key arrives as two reads, 0 and then its code, and both are kept as text: 72 is "H".
// The expected string needs its length given, because a plain literal would end at the 0.
TEST(ReadTextLineTest, ExtendedKeyIsTwoCharactersOfText) {
  TestMachine pc;
  pc.keys().PressExtended(72);  // Up
  pc.keys().Type("\r");
  TextEntry entry = ReadTextLine(pc.machine, 24);
  EXPECT_EQ(entry.Text, std::string("\0H", 2));
}

// The two halves count separately towards the limit; with a limit of 3 the entry would end between
// them.
TEST(ReadTextLineTest, ExtendedKeyCanReachTheLimit) {
  TestMachine pc;
  pc.keys().Type("ab");
  pc.keys().PressExtended(80);  // Down: 0 is the 3rd character, "P" the 4th
  TextEntry entry = ReadTextLine(pc.machine, 4);
  EXPECT_EQ(entry.Text, std::string("ab\0P", 4));
  EXPECT_EQ(pc.screen.display.Bells(), 1);
}

TEST(ReadTextLineTest, EchoesAtTheFieldAndBackspaceClearsItOnScreen) {
  TestMachine pc;
  Console& console = pc.console();
  console.SetWindow(1, 13, 80, 24);
  // Right-justified to width 39, "Line " fills columns 35 to 39, hence the 34 blanks in the
  // expected row.
  console.Write("Line ", 39);
  console.Write("1: ");
  pc.keys().Type("Main Street 12\b");
  pc.keys().Type("Elm\r");
  TextEntry entry = ReadTextLine(pc.machine, 35);
  EXPECT_EQ(entry.Text, "Elm");
  // "Main Street 12" is gone; Enter put the cursor back at column 1.
  EXPECT_EQ(pc.Row(13), std::string(34, ' ') + "Line 1: Elm");
  // WhereX and WhereY count within the window, so its first row, 1, is row 13 of the screen.
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 1);
}

TEST(ReadTextLineTest, LimitthCharacterLeavesTheCursorBehindIt) {
  TestMachine pc;
  Console& console = pc.console();
  console.Write("   Line 1: ");
  pc.keys().Type("123456789012345678901234");
  TextEntry entry = ReadTextLine(pc.machine, 24);
  EXPECT_EQ(entry.Text.size(), 24u);
  EXPECT_EQ(pc.Row(1), "   Line 1: 123456789012345678901234");
  // The prompt takes 11 columns, so the text fills columns 12 to 35 and the cursor stands at 36.
  EXPECT_EQ(console.WhereX(), 12 + 24);
}

// The echo comes before the check for Esc, so its glyph is on the screen although it is not in the
// text.
TEST(ReadTextLineTest, EscShowsItsGlyphAndEndsInPlace) {
  TestMachine pc;
  pc.keys().Type("ab\x1b");
  ReadTextLine(pc.machine, 24);
  EXPECT_EQ(pc.Row(1), "ab\x1b");
}

}  // namespace
