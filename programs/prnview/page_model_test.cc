#include "programs/prnview/page_model.h"

#include <gtest/gtest.h>

#include "programs/prnview/testing/preview.h"
#include "programs/prnview/text_pages.h"

namespace {

const std::string kEpsonReset = std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW") + '\0' + "\x1bw" +
                                '\0' + "\x1bl" + '\0';

TEST(PageModelTest, ALineLongerThanEightInchesGoesOnTheNextLine) {
  Preview preview = PreviewOf(kEpsonReset + std::string(85, 'x') + "\r\n");
  EXPECT_EQ(preview.Columns(1, 0), 80);
  EXPECT_EQ(preview.Columns(1, 1), 5);
  const Glyph* wrapped = preview.At(1, 1, 0);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_DOUBLE_EQ(wrapped->x, 18);
  EXPECT_DOUBLE_EQ(wrapped->y, 12);
}

TEST(PageModelTest, EachCharacterOfALongRunHasItsOwnPlaceOnTheLinesItWrapsTo) {
  // 200 characters with blanks among them: two wraps in one run, every
  // glyph at its column of its line, in the order printed.
  std::string text;
  for (int i = 0; i < 200; ++i) text += i % 7 == 3 ? ' ' : static_cast<char>('a' + i % 26);
  Preview preview = PreviewOf(kEpsonReset + text + "\r\n" + text.substr(0, 5));
  ASSERT_EQ(preview.pages.size(), 1u);
  const std::vector<Glyph>& glyphs = preview.pages[0].glyphs;
  std::size_t at = 0;
  for (int i = 0; i < 205; ++i) {
    int k = i < 200 ? i : i - 200;
    if (k % 7 == 3) continue;
    ASSERT_LT(at, glyphs.size());
    const Glyph& glyph = glyphs[at++];
    int line = i < 200 ? i / 80 : 3;
    EXPECT_EQ(glyph.code, 'a' + k % 26) << i;
    EXPECT_EQ(glyph.line, line) << i;
    EXPECT_EQ(glyph.column, k % 80) << i;
    EXPECT_NEAR(glyph.x, 18 + (k % 80) * 7.2, 1e-9) << i;
    EXPECT_DOUBLE_EQ(glyph.y, line * 12.0) << i;
    EXPECT_DOUBLE_EQ(glyph.width, 7.2) << i;
  }
  EXPECT_EQ(at, glyphs.size());
}

// A run longer than the head lays down at a time: each character stands
// where the sum of the advances before it puts it, to the last bit, in
// the set's character, and past a narrow paper's edge it is counted.
TEST(PageModelTest, ALongRunStandsAtTheSumOfItsAdvances) {
  std::string text;
  for (int i = 0; i < 137; ++i) text += i % 9 == 4 ? ' ' : static_cast<char>('A' + i % 26);
  std::string coded = text;
  coded[10] = '[';                     // Germany: A umlaut
  coded[130] = static_cast<char>(0xC2);  // italic upper half: an italic B
  const struct {
    std::string before;
    std::string text;
    PageSetup setup;
    double advance;
    int past_edge;
  } cases[] = {
      // Condensed: 137 columns on the line, more than the head lays at a time.
      {"\x0f", text, {}, 72.0 * 7 / 120, 0},
      // With 3/120 inch after each character: 96 of them fit.
      {"\x0f\x1b \x03", text.substr(0, 96), {}, 72.0 * 7 / 120 + 72.0 * 3 / 120, 0},
      {"\x0f\x1bR\x02\x1bt" + std::string(1, '\0'), coded, {}, 72.0 * 7 / 120, 0},
      // 3.5 inches of paper: from column 55 on a cell passes its edge.
      {"\x0f", text, {Paper{252, 72}, true}, 72.0 * 7 / 120, 82 - 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before));
    Preview preview = PreviewOf(kEpsonReset + c.before + c.text + "\r\n", c.setup);
    ASSERT_EQ(preview.pages.size(), 1u);
    const Page& page = preview.pages[0];
    std::size_t at = 0;
    double x = 0;
    for (std::size_t i = 0; i < c.text.size(); x += c.advance, ++i) {
      if (c.text[i] == ' ') continue;
      ASSERT_LT(at, page.glyphs.size());
      const Glyph& glyph = page.glyphs[at++];
      EXPECT_EQ(glyph.x, 18 + x) << i;
      EXPECT_EQ(glyph.line, 0) << i;
      EXPECT_EQ(glyph.column, static_cast<int>(i)) << i;
      uint8_t code = static_cast<uint8_t>(c.text[i]);
      if (code == '[' && c.before.find("\x1bR") != std::string::npos) {
        EXPECT_EQ(glyph.code, 0x8E) << i;
      } else if (code >= 128) {
        EXPECT_EQ(glyph.code, code - 128) << i;
        EXPECT_TRUE(glyph.flags & kItalic) << i;
      } else {
        EXPECT_EQ(glyph.code, code) << i;
        EXPECT_FALSE(glyph.flags & kItalic) << i;
      }
    }
    EXPECT_EQ(at, page.glyphs.size());
    EXPECT_EQ(page.past_edge, c.past_edge);
    EXPECT_EQ(page.past_edge_line, 0);
  }
}

TEST(PageModelTest, AWideLineThatWrapsIsWideToItsFirstCharacterOnTheNext) {
  // Shift out: wide to the line's end. The 41st character passes the end
  // and goes to the next line still wide; the line feed of the wrap ends
  // the wide print for the characters after it.
  Preview preview = PreviewOf(kEpsonReset + "\x0e" + std::string(42, 'x') + "\r\n");
  EXPECT_EQ(preview.Columns(1, 0), 80);
  const Glyph* first = preview.At(1, 1, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->x, 18);
  EXPECT_DOUBLE_EQ(first->width, 14.4);
  EXPECT_TRUE(first->flags & kWideGlyph);
  const Glyph* second = preview.At(1, 1, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->x, 18 + 14.4, 1e-9);
  EXPECT_DOUBLE_EQ(second->width, 7.2);
  EXPECT_FALSE(second->flags & kWideGlyph);
}

TEST(PageModelTest, TabsStopEveryEightColumnsFromTheMargin) {
  Preview preview = PreviewOf(kEpsonReset + "\x1bl" + std::string(1, 2) + "a\tb\t\tc\r\n");
  EXPECT_EQ(preview.Text(1, 0), "  a       b               c");
  const Glyph* c = preview.At(1, 0, 26);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->x, 18 + 26 * 7.2, 1e-9);
}

TEST(PageModelTest, PagesEndAtAFormFeedOrThePageLength) {
  // ESC "C" 3 at 1/6 inch: pages of 36 points. Four lines fill one page
  // and start the next; a form feed ends that one, and a form feed on the
  // fresh page after it feeds a blank sheet.
  Preview preview = PreviewOf(kEpsonReset + "\x1b" "C\x03" "1\r\n2\r\n3\r\n4\r\n\f\f");
  ASSERT_EQ(preview.pages.size(), 3u);
  EXPECT_DOUBLE_EQ(preview.pages[0].paper.height, 36);
  EXPECT_EQ(preview.PrintedLines(1), 3);
  EXPECT_EQ(preview.Text(2, 0), "4");
  EXPECT_TRUE(preview.pages[2].glyphs.empty());
  EXPECT_EQ(preview.pages[2].number, 3);
  // A chosen paper's height is the page, whatever the stream says.
  Preview envelope = PreviewOf(kEpsonReset + "\x1b" "C\x03" "1\r\n2\r\n3\r\n4\r\n",
                               PageSetup{Paper{100, 30}, true});
  ASSERT_EQ(envelope.pages.size(), 2u);
  EXPECT_EQ(envelope.PrintedLines(1), 3);  // at 0, 12 and 24
  const Glyph* four = envelope.At(2, 0, 0);
  ASSERT_NE(four, nullptr);
  EXPECT_DOUBLE_EQ(four->y, 6);  // 36 is 6 past the fold
}

TEST(PageModelTest, AnotherPrinterStartsAFreshPageInItsPowerOnState) {
  const std::string riteman =
      std::string("\x1b" "2\x1b" "F\x1bH\x1bP\x1bW") + '\0' + "\x1bl" + '\0';
  Preview preview = PreviewOf(kEpsonReset + "\x0f\x1b" "Esmall\r\n" + kEpsonReset + "same\r\n" +
                              riteman + "next\r\n");
  ASSERT_EQ(preview.pages.size(), 2u);
  // The same printer's reset ends the emphasis but, as on the printer,
  // leaves condensed print on; another printer starts at pica, at the top
  // of a page of its own.
  const Glyph* same = preview.At(1, 1, 0);
  ASSERT_NE(same, nullptr);
  EXPECT_DOUBLE_EQ(same->width, 4.2);
  EXPECT_EQ(same->flags, 0);
  const Glyph* next = preview.At(2, 0, 1);
  ASSERT_NE(next, nullptr);
  EXPECT_DOUBLE_EQ(next->x, 18 + 7.2);
  EXPECT_DOUBLE_EQ(next->y, 0);
}

TEST(PageModelTest, TextPagesShowWideSpacedOutAndBoldWhenAsked) {
  Preview preview = PreviewOf(kEpsonReset + "\x1bW\x01WI\x1bW" + '\0' + " \x1b" "Eok\x1b" "F\r\n" +
                              "\xc9\xcd\xbb\r\nx\ry\r\n");
  ASSERT_EQ(preview.pages.size(), 1u);
  std::string plain = PageAsText(preview.pages[0], false);
  EXPECT_EQ(plain.substr(plain.find('\n') + 1), "W I  ok\n\u2554\u2550\u2557\ny\n");
  std::string bold = PageAsText(preview.pages[0], true);
  EXPECT_EQ(bold.substr(bold.find('\n') + 1),
            "W I  \x1b[1mok\x1b[22m\n\u2554\u2550\u2557\ny\n");
}

}  // namespace

namespace {

const std::string E = "\x1b";
std::string B(int byte) { return std::string(1, static_cast<char>(byte)); }
// A bit image's columns: bytes that would print as text and move the
// paper if they leaked.
std::string ImageData(std::size_t columns) {
  std::string data;
  for (std::size_t i = 0; i < columns; ++i) data += "Z\r\n\x1b@\f"[i % 6];
  return data;
}

// Each command in front of "BB", then a line feed and "C": where the two
// B and the C land tells what the command did to the page, and only B and
// C on the page tell that none of its parameters printed.
TEST(PageModelTest, EachCommandMovesTheTextAfterItAndPrintsNoneOfItsBytes) {
  using K = PrinterKind;
  const struct {
    K kind;
    std::string command;
    double b_x;      // of the first B; the second stands a cell after it
    double b_width;  // its cell
    double b_y;
    double c_x, c_y;  // of the C on the next line
    std::size_t c_page = 1;
    bool b_wraps = false;  // the second B goes on the next line
  } cases[] = {
      {K::EpsonFX, E + "@", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "E", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "F", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "G", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "H", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "-" + B(1), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "-1", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "4", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "5", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, B(15), 18, 4.2, 0, 18, 12},
      {K::EpsonFX, E + B(15), 18, 4.2, 0, 18, 12},
      {K::EpsonFX, B(15) + B(18), 18, 7.2, 0, 18, 12},
      // One line wide: the C after the line feed is narrow again.
      {K::EpsonFX, B(14), 18, 14.4, 0, 18, 12},
      {K::EpsonFX, E + B(14), 18, 14.4, 0, 18, 12},
      {K::EpsonFX, B(14) + B(20), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "0", 18, 7.2, 0, 18, 9},
      {K::EpsonFX, E + "1", 18, 7.2, 0, 18, 7},
      {K::EpsonFX, E + "0" + E + "2", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "3" + B(54), 18, 7.2, 0, 18, 18},  // 54/216 inch
      {K::EpsonFX, E + "A" + B(24), 18, 7.2, 0, 18, 24},
      // A feed of 108/216 inch now, the carriage where it is.
      {K::EpsonFX, "x" + E + "J" + B(108), 25.2, 7.2, 36, 18, 48},
      // A page of one line; of one inch at 1-inch lines.
      {K::EpsonFX, E + "C" + B(1), 18, 7.2, 0, 18, 0, 2},
      {K::EpsonFX, E + "A" + B(72) + E + "C" + B(0) + B(1), 18, 7.2, 0, 18, 0, 2},
      {K::EpsonFX, E + "A" + B(72) + E + "C" + B(0) + B(2), 18, 7.2, 0, 18, 72},
      {K::EpsonFX, E + "!" + B(1), 18, 6, 0, 18, 12},
      {K::EpsonFX, E + "!" + B(4), 18, 4.2, 0, 18, 12},
      {K::EpsonFX, E + "!" + B(32 + 8), 18, 14.4, 0, 18, 12},
      {K::EpsonFX, E + "x" + B(1), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "W" + B(1), 18, 14.4, 0, 18, 12},
      {K::EpsonFX, E + "w" + B(1), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "M", 18, 6, 0, 18, 12},
      {K::EpsonFX, E + "M" + E + "P", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "g", 18, 4.8, 0, 18, 12},
      {K::EpsonFX, E + "l" + B(5), 54, 7.2, 0, 54, 12},
      // Past the right margin: not taken; an image there moves nothing.
      {K::EpsonFX, E + "l" + B(80), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, "xx" + E + "Q" + B(1) + E + "K" + B(6) + B(0) + ImageData(6), 18, 7.2, 12, 18,
       36, 1, true},
      // A line of one column: the second B goes on the next line.
      {K::EpsonFX, E + "Q" + B(1), 18, 7.2, 0, 18, 24, 1, true},
      {K::EpsonFX, E + "D" + B(3) + B(0) + "\t", 18 + 3 * 7.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "D" + B(0) + "\t", 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "N" + B(3), 18, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "O", 18, 7.2, 0, 18, 12},
      // Bit images as wide as a pica character.
      {K::EpsonFX, E + "K" + B(6) + B(0) + ImageData(6), 25.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "L" + B(12) + B(0) + ImageData(12), 25.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "Y" + B(12) + B(0) + ImageData(12), 25.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "Z" + B(24) + B(0) + ImageData(24), 25.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "*" + B(0) + B(6) + B(0) + ImageData(6), 25.2, 7.2, 0, 18, 12},
      {K::EpsonFX, E + "*" + B(5) + B(72) + B(0) + ImageData(72), 90, 7.2, 0, 18, 12},
      // 300 columns at 120 dots per inch: the counts' high byte counts.
      {K::EpsonFX, E + "L" + B(44) + B(1) + ImageData(300), 198, 7.2, 0, 18, 12},
      {K::Proprinter, E + "0", 18, 7.2, 0, 18, 9},
      {K::Proprinter, E + "1", 18, 7.2, 0, 18, 7},
      {K::Proprinter, E + "3" + B(54), 18, 7.2, 0, 18, 18},
      {K::Proprinter, E + "A" + B(24), 18, 7.2, 0, 18, 12},  // kept for ESC "2"
      {K::Proprinter, E + "A" + B(24) + E + "2", 18, 7.2, 0, 18, 24},
      {K::Proprinter, "x" + E + "J" + B(108), 25.2, 7.2, 36, 18, 48},
      {K::Proprinter, E + "C" + B(1), 18, 7.2, 0, 18, 0, 2},
      {K::Proprinter, E + "A" + B(72) + E + "2" + E + "C" + B(0) + B(1), 18, 7.2, 0, 18, 0, 2},
      {K::Proprinter, E + "G", 18, 7.2, 0, 18, 12},
      {K::Proprinter, E + "-" + B(1), 18, 7.2, 0, 18, 12},
      {K::Proprinter, B(15), 18, 4.2, 0, 18, 12},
      {K::Proprinter, E + B(15) + B(18), 18, 7.2, 0, 18, 12},
      {K::Proprinter, E + ":", 18, 6, 0, 18, 12},
      {K::Proprinter, B(14), 18, 14.4, 0, 18, 12},
      {K::Proprinter, E + B(14) + B(20), 18, 7.2, 0, 18, 12},
      {K::Proprinter, E + "W" + B(1), 18, 14.4, 0, 18, 12},
      {K::Proprinter, E + "X" + B(5) + "P", 54, 7.2, 0, 54, 12},
      {K::Proprinter, E + "X" + B(0) + B(1), 18, 7.2, 0, 18, 24, 1, true},
      {K::Proprinter, E + "D" + B(3) + B(0) + "\t", 18 + 3 * 7.2, 7.2, 0, 18, 12},
      {K::Proprinter, E + "N" + B(3) + E + "O", 18, 7.2, 0, 18, 12},
      {K::Proprinter, E + "K" + B(6) + B(0) + ImageData(6), 25.2, 7.2, 0, 18, 12},
      {K::Proprinter, E + "Z" + B(24) + B(0) + ImageData(24), 25.2, 7.2, 0, 18, 12},
      {K::Riteman, E + "@", 18, 7.2, 0, 18, 12},
      {K::Riteman, E + "3" + B(54), 18, 7.2, 0, 18, 18},
      {K::Riteman, E + "!" + B(1), 18, 6, 0, 18, 12},
      {K::Riteman, E + "l" + B(5), 54, 7.2, 0, 54, 12},
      {K::Riteman, E + "Q" + B(1), 18, 7.2, 0, 18, 24, 1, true},
      {K::Riteman, B(14), 18, 14.4, 0, 18, 12},
      {K::Riteman, E + "*" + B(1) + B(12) + B(0) + ImageData(12), 25.2, 7.2, 0, 18, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command) + " for " + std::string(KindName(c.kind)));
    Preview preview = PreviewOf(c.command + "BB\r\nC\r\n", {}, c.kind);
    EXPECT_TRUE(preview.unknown.empty()) << ::testing::PrintToString(preview.unknown[0].bytes);
    ASSERT_GE(preview.pages.size(), c.c_page);
    std::vector<const Glyph*> b, other;
    for (const Page& page : preview.pages)
      for (const Glyph& g : page.glyphs) (g.code == 'B' ? b : other).push_back(&g);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0]->x, c.b_x, 1e-9);
    EXPECT_NEAR(b[0]->width, c.b_width, 1e-9);
    EXPECT_NEAR(b[0]->y, c.b_y, 1e-9);
    EXPECT_NEAR(b[1]->x, c.b_wraps ? 18 : c.b_x + c.b_width, 1e-9);
    EXPECT_NEAR(b[1]->y, c.b_y + (c.b_wraps ? 12 : 0), 1e-9);
    std::size_t others = 1 + c.command.find_first_not_of('x');  // and the "x" in front
    ASSERT_EQ(other.size(), others);
    const Glyph* letter_c = other.back();
    EXPECT_EQ(letter_c->code, 'C');
    EXPECT_NEAR(letter_c->x, c.c_x, 1e-9);
    EXPECT_NEAR(letter_c->y, c.c_y, 1e-9);
    EXPECT_FALSE(preview.pages[c.c_page - 1].glyphs.empty());
    EXPECT_EQ(&preview.pages[c.c_page - 1].glyphs.back(), letter_c);
  }
}

}  // namespace

namespace {

// Lines that never move the paper (a carriage return alone, or a line
// spacing of 0) strike the same places: the page keeps one cell a place,
// however long the stream.
TEST(PageModelTest, OverprintingKeepsOneCellAPlace) {
  std::string struck;
  for (int i = 0; i < 20000; ++i) struck += "abc\r";
  std::string spaced = kEpsonReset + "\x1b" "A" + std::string(1, '\0');
  for (int i = 0; i < 20000; ++i) spaced += "abc\r\n";
  for (const std::string& stream : {kEpsonReset + struck + "\r\n", spaced}) {
    Preview preview = PreviewOf(stream);
    ASSERT_EQ(preview.pages.size(), 1u);
    ASSERT_EQ(preview.pages[0].glyphs.size(), 3u);
    // Struck again and again: darker, as double strike.
    EXPECT_EQ(preview.pages[0].glyphs[0].flags, kBold);
    EXPECT_EQ(preview.Text(1, 0), "abc");
  }
  // A different character over one is kept with it (an underline over
  // the text); a third one takes the second's place.
  Preview under = PreviewOf(kEpsonReset + "ab\r__\rx\r\n");
  ASSERT_EQ(under.pages.size(), 1u);
  std::string codes;
  for (const Glyph& g : under.pages[0].glyphs) codes += static_cast<char>(g.code);
  EXPECT_EQ(codes, "abx_");
  EXPECT_EQ(under.pages[0].glyphs[0].flags, 0);
}

// Characters are 1/8 inch tall, nine dots of the head, whatever the line
// spacing: 8 lines per inch touch, n/72 and n/216 inch lines overlap as
// on paper. High print is twice that.
TEST(PageModelTest, CharactersAreNoTallerThanTheirLine) {
  const struct {
    std::string before;  // the command before the line
    std::string after;   // between the line and its line feed
    double height;
  } cases[] = {
      {"", "", 9},
      {"\x1b" "0", "", 9},
      {"\x1b" "A\x05", "", 9},
      {"\x1b" "3\x01", "", 9},
      {"\x1b" "A\x30", "", 9},  // 2/3 inch: still a 1/8-inch character
      {"", "\x1b" "0", 9},        // the feed after the line counts
      // Double height turned on on a page's first line waits for the next.
      {"\x1bw\x01", "", 9},
      {"\x1bw\x01\x1b" "0", "", 9},
      // Standing still does not shrink them: the next line feed does.
      {"\x1b" "A" + std::string(1, '\0'), "\r\n\x1b" "2", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before + "|" + c.after));
    Preview preview = PreviewOf(kEpsonReset + c.before + "X" + c.after + "\r\nY\f");
    ASSERT_EQ(preview.pages.size(), 1u);
    const Glyph* x = preview.At(1, 0, 0);
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->height, c.height, 1e-9);
  }
}

// Narrow paper: what stands past its right edge is counted on its page,
// with the first line that has some.
TEST(PageModelTest, TextPastThePapersRightEdgeIsCountedOnItsPage) {
  // 3.5 inches: 32 pica columns fit (18 + 32 x 7.2 = 248.4 points).
  PageSetup labels{Paper{252, 72}, true};
  // The y line is struck twice: its two characters past the edge count
  // once.
  Preview preview = PreviewOf(kEpsonReset + "short\r\n" + std::string(40, 'x') + "\r\n" +
                                  std::string(34, 'y') + "\r" + std::string(34, 'y') + "\f" +
                                  std::string(32, 'z') + "\r\n",
                              labels);
  ASSERT_EQ(preview.pages.size(), 2u);
  EXPECT_EQ(preview.pages[0].past_edge, 8 + 2);
  EXPECT_EQ(preview.pages[0].past_edge_line, 1);
  EXPECT_EQ(preview.pages[1].past_edge, 0);
  // Blanks leave no ink: nothing of them stands anywhere.
  Preview blanks = PreviewOf(kEpsonReset + "a" + std::string(60, ' ') + "\r\n", labels);
  EXPECT_EQ(blanks.pages[0].past_edge, 0);
}

// ESC "N" 2 at 1/6 inch on pages of 5 lines: the fourth line feed goes to
// the next page's top instead of onto the last two lines.
TEST(PageModelTest, SkipOverThePerforationLeavesThePagesEndBlank) {
  Preview preview = PreviewOf(kEpsonReset + "\x1b" "C\x05\x1bN\x02" "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  ASSERT_EQ(preview.pages.size(), 2u);
  EXPECT_EQ(preview.PrintedLines(1), 3);
  const Glyph* four = preview.At(2, 0, 0);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->code, '4');
  EXPECT_DOUBLE_EQ(four->y, 0);
  // ESC "O" ends it: all five lines on the page.
  Preview off = PreviewOf(kEpsonReset + "\x1b" "C\x05\x1bN\x02\x1bO" "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(off.PrintedLines(1), 5);
}

// Set stops count from the margin at the pitch they were set at; a tab
// past the last one, or past the line's end, stays where it is.
TEST(PageModelTest, SetTabStops) {
  Preview preview = PreviewOf(kEpsonReset + "\x1bl\x02\x1b" "D\x04\x0a\x06\x50" + '\0' +
                              "\x1bM" "a\tb\tc\td\te\r\n");
  // Stops at 4 and 10 pica columns from the margin; 6 is out of order,
  // 80 past the line's end.
  EXPECT_NEAR(preview.At(1, 0, 2)->x, 18 + 2 * 7.2, 1e-9);
  const Glyph* b = preview.At(1, 0, 6);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->code, 'b');
  EXPECT_NEAR(b->x, 18 + 2 * 7.2 + 4 * 7.2, 1e-9);
  const Glyph* c = preview.At(1, 0, 12);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->x, 18 + 2 * 7.2 + 10 * 7.2, 1e-9);
  EXPECT_EQ(preview.Text(1, 0), "  a   b     cde");
}

}  // namespace
