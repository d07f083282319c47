// The print head on streams written from the printers' command
// references: each command does what the printer does, and none of its
// bytes prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_writer.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/preview.h"

namespace {

const std::string E = "\x1b";
std::string B(int byte) { return std::string(1, static_cast<char>(byte)); }
std::string Twice(int byte) { return B(byte) + B(0); }  // nL nH of a count

// The page's characters in reading order (line by line, left to right),
// blanks left out, as UTF-8.
std::string PageText(const Page& page) {
  std::vector<Glyph> glyphs = page.glyphs;
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::string text;
  for (const Glyph& glyph : glyphs) text += Cp437Utf8(glyph.code);
  return text;
}

std::string AllText(const Preview& preview) {
  std::string text;
  for (const Page& page : preview.pages) text += PageText(page);
  return text;
}

// The text that pdftotext reads from the pages written as a PDF, every
// blank, line end and page end left out.
std::string PdfText(const Preview& preview, FontSet& fonts, const prnview_testing::Scratch& scratch) {
  std::string pdf = scratch.File("family.pdf");
  {
    prnview_testing::FileOut file(pdf);
    PdfWriter writer(file, fonts);
    for (const Page& page : preview.pages) writer.Add(page);
    EXPECT_TRUE(writer.Finish().Ok());
  }
  std::string text = prnview_testing::Command("pdftotext -enc UTF-8 '" + pdf + "' -");
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\f'; });
  return text;
}

// One row a command family: the stream prints "before", the command and
// "after"; the page holds exactly those words, and nothing is unknown; a
// reader of the PDF finds only those words too.
TEST(PageLanguageTest, EachCommandFamilyPrintsNoneOfItsBytes) {
  const struct {
    const char* family;
    std::optional<PrinterKind> kind;  // none: told from the stream
    std::string command;
  } cases[] = {
      {"reset", std::nullopt, E + "@"},
      {"absolute position", EpsonFX, E + "$" + B(0x48) + B(0)},
      {"one way printing", EpsonFX, E + "U0"},
      {"line spacing", EpsonFX, E + "3" + B(10) + E + "A" + B(12) + E + "0" + E + "1" + E + "2"},
      {"feeds", EpsonFX, E + "J" + B(24) + E + "j" + B(12)},
      {"page length", EpsonFX, E + "C" + B(0) + B(11) + E + "C" + B(66) + E + "N" + B(3) + E + "O"},
      {"print modes", EpsonFX, E + "!" + B(0x41) + E + "E" + E + "F" + E + "G" + E + "H" + E + "!" + B(0)},
      {"pitch", EpsonFX, E + "M" + E + "P" + E + "g" + B(15) + B(18) + E + B(15) + B(18)},
      {"wide and high", EpsonFX, E + "W1" + E + "W0" + E + "w" + B(1) + E + "w" + B(0) + B(14) + B(20)},
      {"scores", EpsonFX, E + "-" + B(1) + E + "-0"},
      {"italic", EpsonFX, E + "4" + E + "5"},
      {"scripts", EpsonFX, E + "S" + B(0) + E + "S1" + E + "T"},
      {"character sets", EpsonFX, E + "R" + B(2) + E + "R" + B(0) + E + "t" + B(1) + E + "6" + E + "7"},
      {"user characters", EpsonFX, E + "&" + B(0) + "AA" + std::string(12, '\x41') + E + "%" + B(0)},
      {"copy ROM", EpsonFX, E + ":" + B(0) + B(0) + B(0)},
      {"margins", EpsonFX, E + "l" + B(0) + E + "Q" + B(80)},
      {"tabs", EpsonFX, E + "D" + B(8) + B(16) + B(0) + E + "B" + B(5) + B(0) + E + "b" + B(1) + B(2) + B(0) + E + "/" + B(1)},
      {"character spacing", EpsonFX, E + " " + B(0)},
      {"eighth bit", EpsonFX, E + "#" + E + "=" + E + ">"},
      {"machine", EpsonFX, B(7) + B(17) + B(19) + B(0) + B(127) + E + "8" + E + "9" + E + "<" + E + "s" + B(0) + E + B(25) + B(4)},
      {"typeface and justification", EpsonFX, E + "k" + B(1) + E + "p" + B(0) + E + "a" + B(0) + E + "x" + B(1) + E + "x0"},
      {"reassigned images", EpsonFX, E + "?K" + B(1) + E + "K" + Twice(2) + "ab"},
      {"9-pin images", EpsonFX, E + "K" + Twice(3) + "\r\n\f" + E + "L" + Twice(1) + "\x1b" + E + "Y" + Twice(1) + "\x0e" + E + "Z" + Twice(1) + "\x0f" + E + "*" + B(5) + Twice(2) + "\n\r"},
      {"9-dot images", EpsonFX, E + "^" + B(1) + Twice(2) + "\r\n\x0c\x0b"},
      {"24-pin images", EpsonLQ, E + "*" + B(39) + Twice(2) + "\r\n\f\x1b" "ab" + E + "*" + B(0) + Twice(1) + "\n"},
      {"raster graphics", EpsonLQ, E + "(G" + Twice(1) + B(1) + E + "." + B(1) + B(10) + B(10) + B(1) + Twice(16) + "\xfe\x0d" + B(0) + "\x0a" + E + "." + B(0) + B(20) + B(20) + B(2) + Twice(8) + "\n\r"},
      {"compressed raster", EpsonLQ, E + "." + B(2) + B(10) + B(10) + B(1) + Twice(0) + "\x23\x01" "AB" "\x41\x61\x31\x03\x01\r\n" "\x52\x10" + B(0) + "\x72\x02" + B(0) + "\x81\x91\x02\xe4\xe5\xe1\xe2\xe3"},
      {"ESC/P2 preamble", std::nullopt, E + "@" + E + "(U" + Twice(1) + B(10) + E + "(C" + Twice(2) + B(16) + B(14) + E + "(c" + Twice(4) + B(1) + B(0) + B(16) + B(14) + E + "(i" + Twice(1) + B(0) + E + "(K" + Twice(2) + B(0) + B(1)},
      {"ESC/P2 positions", EpsonLQ, E + "(V" + Twice(2) + B(0) + B(0) + E + "(v" + Twice(2) + B(10) + B(0) + E + "\\" + B(10) + B(0) + E + "+" + B(60)},
      {"ESC/P2 extended positions", EpsonLQ, E + "($" + Twice(4) + B(0x68) + B(1) + B(0) + B(0) + E + "(\\" + Twice(4) + B(0xa0) + B(5) + B(0x10) + B(0xff) + E + "(c" + Twice(4) + B(0) + B(0) + B(0x10) + B(0x0e) + E + "(c" + Twice(8) + B(1) + B(0) + B(0) + B(0) + B(0x10) + B(0x0e) + B(0) + B(0) + E + "(v" + Twice(2) + B(0xf0) + B(0x7f)},
      {"ESC/P2 type", EpsonLQ, E + "(-" + Twice(3) + B(1) + B(2) + B(1) + E + "(t" + Twice(3) + B(0) + B(1) + B(0) + E + "X" + B(0) + B(20) + B(0) + E + "c" + B(10) + B(0) + E + "q" + B(0) + E + "r" + B(0) + E + "(r" + Twice(2) + B(0) + B(0)},
      {"24-pin characters", EpsonLQ, E + "&" + B(0) + "AA" + B(0) + B(2) + B(0) + "\r\n\f\x0e\x0f\x1b"},
      {"Proprinter", std::nullopt, E + "[@" + Twice(4) + B(0) + B(0) + B(1) + B(1) + E + "X" + B(0) + B(80) + E + "_" + B(0) + E + ":" + B(18)},
      {"Proprinter counted", Proprinter, E + "[T" + Twice(2) + B(1) + B(0xB5) + E + "[K" + Twice(1) + B(0) + E + "=" + Twice(3) + "\r\n\f" + E + "[I" + Twice(1) + B(11)},
      {"24-pin controls", EpsonLQ, E + "I" + B(0) + E + "i" + B(0) + E + "m" + B(0)},
      {"Proprinter graphics", Proprinter, E + "[g" + Twice(7) + B(0) + "\r\n\f\x1b" "ab" + E + "[g" + Twice(8) + B(8) + "\r\n\f\x1b" "abc" + E + "[g" + Twice(0) + E + "[@" + Twice(4) + B(0) + B(0) + B(0x20) + B(0)},
      {"Proprinter move", Proprinter, E + "d" + B(12) + B(0)},
      {"Proprinter codes", Proprinter, E + "I" + B(2) + E + "5" + B(0) + E + "6" + E + "7" + E + "4" + E + "P" + B(0) + E + "R" + E + "U" + B(0) + E + "B" + B(2) + B(0) + E + "-" + B(0)},
  };
  std::unique_ptr<FontSet> fonts = prnview_testing::Fonts();
  ASSERT_NE(fonts, nullptr);
  prnview_testing::Scratch scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    Preview preview = PreviewOf("before " + c.command + "after\r\n", {}, c.kind);
    EXPECT_EQ(AllText(preview), "beforeafter");
    EXPECT_EQ(PdfText(preview, *fonts, scratch), "beforeafter");
    EXPECT_TRUE(preview.unknown.empty())
        << ::testing::PrintToString(preview.unknown.empty() ? "" : preview.unknown[0].bytes);
  }
}

// The Proprinter's ESC "\" prints the characters of any codes, control
// codes too; ESC "^" one of them.
TEST(PageLanguageTest, TheProprintersCharactersOfEveryCode) {
  Preview preview = PreviewOf("a" + E + "\\" + Twice(2) + "\x03\x0d" + E + "^" + "\x04" + "b\r\n", {},
                              Proprinter);
  EXPECT_EQ(AllText(preview), "a\u2665\u266a\u2666b");
  Preview none = PreviewOf("a" + E + "\\" + Twice(0) + "b\r\n", {}, Proprinter);
  EXPECT_EQ(AllText(none), "ab");
}

// A bar of 120 columns at 60 dots an inch is 2 inches wide and 8 dots of
// 1/72 inch high, and the text after it starts 2 inches right.
TEST(PageLanguageTest, ABitImageStandsAtTheHeadInItsDensity) {
  Preview preview = PreviewOf(E + "@" + "ab" + E + "K" + Twice(120) + std::string(120, '\xff') +
                              "cd\r\n");
  ASSERT_EQ(preview.pages.size(), 1u);
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.images.size(), 1u);
  const PageImage& bar = page.images[0];
  EXPECT_NEAR(bar.x, kPrintAreaLeft + 2 * kPicaWidth, 1e-9);
  EXPECT_NEAR(bar.y, 0, 1e-9);
  EXPECT_NEAR(bar.columns * bar.dot_width, 144, 1e-9);
  EXPECT_NEAR(bar.rows * bar.dot_height, 8, 1e-9);
  EXPECT_EQ(std::count(bar.bits.begin(), bar.bits.end(), uint8_t{0xff}), 120);  // 15 a row
  const Glyph* c = preview.At(1, 0, 22);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->code, 'c');
  EXPECT_NEAR(c->x, bar.x + 144, 1e-9);

  // ESC "*" 39 with 180 columns: 1 inch wide and 24/180 inch high.
  Preview lq = PreviewOf(E + "@" + E + "*" + B(39) + Twice(180) + std::string(540, '\xff') + "x\r\n");
  ASSERT_EQ(lq.pages.size(), 1u);
  ASSERT_EQ(lq.pages[0].images.size(), 1u);
  const PageImage& block = lq.pages[0].images[0];
  EXPECT_NEAR(block.columns * block.dot_width, 72, 1e-9);
  EXPECT_NEAR(block.rows * block.dot_height, 72.0 * 24 / 180, 1e-9);
  EXPECT_EQ(block.rows, 24);
  // 180 columns: 22 whole bytes a row and 4 dots of the 23rd.
  ASSERT_EQ(block.bits.size(), 23u * 24);
  EXPECT_EQ(std::count(block.bits.begin(), block.bits.end(), uint8_t{0xff}), 22 * 24);
  EXPECT_EQ(std::count(block.bits.begin(), block.bits.end(), uint8_t{0xf0}), 24);
  EXPECT_NEAR(lq.At(1, 0, 10)->x, kPrintAreaLeft + 72, 1e-9);
}

// A page keeps a bounded amount of image dots: pictures struck over one
// place again and again past it are counted, not kept.
TEST(PageLanguageTest, ImagesPastWhatAPageHoldsAreCountedNotKept) {
  // 255 rows of 1440 columns at 180 by 360 dots an inch: 45,900 bytes of
  // dots, all set, in runs of 128 bytes and one of 76.
  std::string image = E + "." + B(1) + B(10) + B(20) + B(255) + B(0xa0) + B(0x05);
  for (int run = 0; run < 358; ++run) image += "\x81\xff";
  image += B(257 - 76) + "\xff\r";
  std::string stream = E + "@";
  for (int i = 0; i < 740; ++i) stream += image;  // 34 MB of dots
  Preview preview = PreviewOf(stream + "x\r\n", {}, EpsonLQ);
  ASSERT_EQ(preview.pages.size(), 1u);
  const Page& page = preview.pages[0];
  int64_t kept = 0;
  for (const PageImage& each : page.images) kept += static_cast<int64_t>(each.bits.size());
  EXPECT_LE(kept, int64_t{32} << 20);
  EXPECT_GT(page.images_left_out, 0);
  EXPECT_EQ(static_cast<int64_t>(page.images.size()) + page.images_left_out, 740);
}

// Each dot lands where its column and pin put it: ESC "^"'s ninth dot is
// the second byte's high bit, a raster row is a row.
TEST(PageLanguageTest, DotsLandOnTheirRowsAndColumns) {
  // Column 0: the top pin; column 1: the ninth.
  Preview nine = PreviewOf(E + "@" + E + "^" + B(0) + Twice(2) + B(0x80) + B(0) + B(0) + B(0x80));
  ASSERT_EQ(nine.pages.size(), 1u);
  ASSERT_EQ(nine.pages[0].images.size(), 1u);
  const PageImage& image = nine.pages[0].images[0];
  ASSERT_EQ(image.rows, 9);
  ASSERT_EQ(image.columns, 2);
  std::vector<uint8_t> want(9, 0);
  want[0] = 0x80;  // row 0, column 0
  want[8] = 0x40;  // row 8, column 1
  EXPECT_EQ(image.bits, want);
  // Raster rows, in runs: the right part of a row past the line's end
  // is cut.
  Preview raster = PreviewOf(E + "@" + E + "." + B(1) + B(10) + B(10) + B(2) + Twice(16) +
                                 "\xff\x0f\x01\xf0\x01",
                             {}, EpsonLQ);
  ASSERT_EQ(raster.pages.size(), 1u);
  ASSERT_EQ(raster.pages[0].images.size(), 1u);
  EXPECT_EQ(raster.pages[0].images[0].bits, (std::vector<uint8_t>{0x0f, 0x0f, 0xf0, 0x01}));
}

// Interleaved passes, as ghostscript's 9-pin drivers send them: each
// pass a 216th of an inch below the last, the head back at the left.
TEST(PageLanguageTest, InterleavedPassesLandBetweenEachOther) {
  std::string stream = E + "@";
  for (int pass = 0; pass < 3; ++pass)
    stream += E + "L" + Twice(4) + "\xff\xff\xff\xff\r" + E + "J" + B(1);
  Preview preview = PreviewOf(stream + "\f");
  ASSERT_EQ(preview.pages[0].images.size(), 3u);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_NEAR(preview.pages[0].images[pass].x, kPrintAreaLeft, 1e-9);
    EXPECT_NEAR(preview.pages[0].images[pass].y, pass * 72.0 / 216, 1e-9);
  }
}

// Many images struck over one place keep the page's memory bounded.
TEST(PageLanguageTest, ImagesOverOnePlaceAreBounded) {
  std::string image = E + "*" + B(3) + Twice(1920 % 256) + std::string(1920, '\xff');
  image[3] = static_cast<char>(1920 % 256);
  image[4] = static_cast<char>(1920 / 256);
  std::string stream = E + "@";
  for (int i = 0; i < 200; ++i) stream += image + "\r";
  std::size_t kept = 0;
  PageBuilder builder({}, [&](Page& page) {
    for (const PageImage& one : page.images) kept += one.bits.size();
  });
  StreamReader reader(std::nullopt, [&](const Command& c) { builder.Take(c); });
  for (int i = 0; i < 400; ++i) reader.Feed(stream);
  reader.Finish();
  builder.Finish();
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, 32u << 20);
}

// A character's size depends on its pitch and print mode, never on the
// line spacing: at 1/8 inch and at 1/6 inch the boxes are the same.
TEST(PageLanguageTest, GlyphBoxesDoNotDependOnTheLineSpacing) {
  std::string line = "Box" + E + "W1wide" + E + "W0" + B(15) + "cond" + B(18) + "\r\n";
  for (std::string spacing : {E + "0", E + "2", E + "3" + B(1), E + "A" + B(40)}) {
    SCOPED_TRACE(::testing::PrintToString(spacing));
    Preview at = PreviewOf(E + "@" + spacing + line + line);
    Preview six = PreviewOf(E + "@" + E + "2" + line + line);
    ASSERT_EQ(at.pages[0].glyphs.size(), six.pages[0].glyphs.size());
    for (std::size_t i = 0; i < at.pages[0].glyphs.size(); ++i) {
      const Glyph& a = at.pages[0].glyphs[i];
      const Glyph& b = six.pages[0].glyphs[i];
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.width, b.width);
      EXPECT_EQ(a.height, b.height);
      EXPECT_EQ(a.height, kCharacterHeight);
    }
  }
  // Double height doubles it, from the page's second line on when it is
  // turned on on the first.
  Preview high = PreviewOf(E + "@" + "first" + E + "w1" + "one\r\ntwo\r\n");
  EXPECT_EQ(high.At(1, 0, 0)->height, kCharacterHeight);
  EXPECT_EQ(high.At(1, 0, 5)->height, kCharacterHeight);
  EXPECT_EQ(high.At(1, 1, 0)->height, 2 * kCharacterHeight);
  EXPECT_TRUE(high.At(1, 1, 0)->flags & kHighGlyph);
  Preview later = PreviewOf(E + "@" + "\r\n" + E + "w1" + "one\r\n");
  EXPECT_EQ(later.At(1, 1, 0)->height, 2 * kCharacterHeight);
  // The 24-pin printer's characters are 24 dots of 1/180 inch.
  Preview lq = PreviewOf("x\r\n", {}, EpsonLQ);
  EXPECT_NEAR(lq.At(1, 0, 0)->height, 72.0 * 24 / 180, 1e-9);
}

// Underline covers the underlined words' width, blanks between them too;
// strike-through and overline stand in the middle and on top.
TEST(PageLanguageTest, ScoresCoverTheirWords) {
  Preview preview = PreviewOf(E + "@" + "ab " + E + "-1" + "two words" + E + "-0" + " c\r\n" +
                              E + "(-" + Twice(3) + B(1) + B(2) + B(1) + "gone" + E + "(-" +
                              Twice(3) + B(1) + B(2) + B(0) + "\r\n",
                              {}, EpsonLQ);
  const std::vector<PageRule>& rules = preview.pages[0].rules;
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_NEAR(rules[0].x0, kPrintAreaLeft + 3 * kPicaWidth, 1e-9);
  EXPECT_NEAR(rules[0].x1, kPrintAreaLeft + 12 * kPicaWidth, 1e-9);
  EXPECT_GT(rules[0].y, 0.8 * kTwentyFourPinHeight);
  EXPECT_LT(rules[0].y, kTwentyFourPinHeight);
  EXPECT_GT(rules[0].thickness, 0);
  EXPECT_NEAR(rules[1].x0, kPrintAreaLeft, 1e-9);
  EXPECT_NEAR(rules[1].x1, kPrintAreaLeft + 4 * kPicaWidth, 1e-9);
  EXPECT_NEAR(rules[1].y, 12 + kTwentyFourPinHeight / 2, 1e-9);
}

// Italic, super- and subscript carry their flags; the scripts print at
// two thirds of the height.
TEST(PageLanguageTest, ItalicAndScriptsCarryTheirFlags) {
  Preview preview = PreviewOf(E + "@" + "a" + E + "4" + "b" + E + "5" + E + "S0" + "c" + E + "S1" +
                              "d" + E + "T" + "e" + E + "!" + B(64) + "f" + E + "t" + B(0) +
                              "\xe7" + "\r\n");
  const struct {
    int column;
    uint8_t code;
    uint8_t flags;
    double height;
  } cases[] = {
      {0, 'a', 0, 9},          {1, 'b', kItalic, 9}, {2, 'c', kSuperscript, 6},
      {3, 'd', kSubscript, 6}, {4, 'e', 0, 9},       {5, 'f', kItalic, 9},
      {6, 'g', kItalic, 9},    // the italic table's upper half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    const Glyph* glyph = preview.At(1, 0, c.column);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->code, c.code);
    EXPECT_EQ(glyph->flags, c.flags);
    EXPECT_NEAR(glyph->height, c.height, 1e-9);
  }
}

// ESC "R" 2 prints the German letters in place of the brackets; they are
// code page 437 characters, so their Unicode text follows.
TEST(PageLanguageTest, AnInternationalSetPrintsItsLetters) {
  Preview preview = PreviewOf(E + "@" + E + "R" + B(2) + "@[\\]{|}~" + E + "R" + B(0) + "[\r\n");
  EXPECT_EQ(AllText(preview), "\u00a7\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df[");
  Preview france = PreviewOf(E + "@" + E + "R" + B(1) + "{|}" + "\r\n");
  EXPECT_EQ(AllText(france), "\u00e9\u00f9\u00e8");
}

// BS overstrikes: three back over "abc" and "___" stands under it.
TEST(PageLanguageTest, BackspaceOverstrikes) {
  Preview preview = PreviewOf(E + "@" + "abc\b\b\b___\r\n");
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(page.glyphs[i].code, "abc"[i]);
    EXPECT_EQ(page.glyphs[3 + i].code, '_');
    EXPECT_NEAR(page.glyphs[3 + i].x, page.glyphs[i].x, 1e-9);
    EXPECT_EQ(page.glyphs[3 + i].y, page.glyphs[i].y);
  }
  // Not back past the margin.
  Preview margin = PreviewOf(E + "@" + E + "l" + B(2) + "\b\bx\r\n");
  EXPECT_NEAR(margin.At(1, 0, 2)->x, kPrintAreaLeft + 2 * kPicaWidth, 1e-9);
}

// CAN takes back the line since the carriage returned; what was printed
// before the return stays.
TEST(PageLanguageTest, CancelClearsTheLine) {
  Preview preview = PreviewOf(E + "@" + "kept\r" + E + "-1" + "gone" + B(24) + E + "-0" + "new\r\n");
  // "new" over "kep": its "e" strikes the "e" again.
  EXPECT_EQ(AllText(preview), "knepwt");
  EXPECT_TRUE(preview.pages[0].rules.empty());
}

// VT goes to the next stop that ESC "B" set (lines at the spacing then);
// without stops it is a line feed, past the last one a form feed.
TEST(PageLanguageTest, VerticalTabs) {
  Preview preview = PreviewOf(E + "@" + E + "B" + B(3) + B(10) + B(0) + "a\x0b" "b\x0b" "c\x0b" "d\r\n");
  ASSERT_EQ(preview.pages.size(), 2u);
  std::vector<double> ys;
  for (const Glyph& g : preview.pages[0].glyphs) ys.push_back(g.y);
  EXPECT_EQ(ys, (std::vector<double>{0, 36, 120}));
  EXPECT_EQ(PageText(preview.pages[1]), "d");
  Preview none = PreviewOf(E + "@" + "a\x0b" "b\r\n");
  EXPECT_NEAR(none.At(1, 1, 0)->y, 12, 1e-9);
}

// One line's wide print (SO) ends at CR, LF, DC4 and ESC "W" 0.
TEST(PageLanguageTest, OneLineWideEndsAsTheManualSays) {
  for (std::string end : {std::string("\r"), std::string("\n"), B(20), E + "W" + B(0)}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    Preview preview = PreviewOf(E + "@" + "\x0e" "W" + end + "n\r\n");
    const Glyph* n = nullptr;
    for (const Glyph& g : preview.pages[0].glyphs)
      if (g.code == 'n') n = &g;
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->flags & kWideGlyph);
    EXPECT_EQ(n->width, kPicaWidth);
  }
}

// A left margin acts from the next line on, or on this one while the
// carriage stands at its start: a lowered margin too.
TEST(PageLanguageTest, MarginsActFromTheNextLine) {
  Preview preview = PreviewOf(E + "@" + E + "l" + B(10) + "a\r\n" + E + "l" + B(0) + "b" + E + "l" +
                              B(4) + "c\r\nd\r\n");
  EXPECT_NEAR(preview.At(1, 0, 10)->x, kPrintAreaLeft + 10 * kPicaWidth, 1e-9);
  EXPECT_NEAR(preview.At(1, 1, 0)->x, kPrintAreaLeft, 1e-9);     // lowered at the start
  EXPECT_NEAR(preview.At(1, 1, 1)->x, kPrintAreaLeft + kPicaWidth, 1e-9);  // raised mid-line
  EXPECT_NEAR(preview.At(1, 2, 4)->x, kPrintAreaLeft + 4 * kPicaWidth, 1e-9);
  // A character that wrapped to the next line stands at its start: a
  // margin set after it does not move the next one onto it.
  Preview wrapped = PreviewOf(E + "@" + E + "Q" + B(3) + "abcd" + E + "l" + B(0) + "e\r\n");
  ASSERT_EQ(wrapped.pages[0].glyphs.size(), 5u);
  EXPECT_NEAR(wrapped.pages[0].glyphs[4].x, kPrintAreaLeft + kPicaWidth, 1e-9);
  EXPECT_NEAR(wrapped.pages[0].glyphs[4].y, 12, 1e-9);
  // The Proprinter's ESC "X" likewise.
  Preview ibm = PreviewOf(E + "X" + B(10) + B(80) + "a\r\n" + E + "X" + B(0) + B(80) + "b\r\n", {},
                          Proprinter);
  EXPECT_NEAR(ibm.At(1, 1, 0)->x, kPrintAreaLeft, 1e-9);
}

// ESC "$" and ESC "\" put the head where they say, in their units, and
// ESC "(" "U" sets the unit for both.
TEST(PageLanguageTest, PositionsInTheirUnits) {
  Preview preview = PreviewOf(E + "@" + E + "$" + B(60) + B(0) + "a" + E + "\\" + B(0x88) + B(0xFF) +
                              "b" + E + "(U" + Twice(1) + B(10) + E + "$" + B(104) + B(1) + "c" +
                              E + "(V" + Twice(2) + B(0x68) + B(1) + "d\r\n",
                              {}, EpsonLQ);
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 4u);
  EXPECT_NEAR(page.glyphs[0].x, kPrintAreaLeft + 72, 1e-9);
  // 120 units of 1/120 inch back from after the "a".
  EXPECT_NEAR(page.glyphs[1].x, kPrintAreaLeft + 72 + kPicaWidth - 72, 1e-9);
  EXPECT_NEAR(page.glyphs[2].x, kPrintAreaLeft + 360 * 0.2, 1e-9);
  EXPECT_NEAR(page.glyphs[3].y, 360 * 0.2, 1e-9);
}

// A reverse feed back onto a printed line strikes its places again: the
// same character there is bolder, not a second one.
TEST(PageLanguageTest, AReverseFeedStrikesTheLineAgain) {
  Preview preview = PreviewOf(E + "@" + "ab\r\n" + E + "j" + B(36) + "ab\r\n");
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 2u);
  EXPECT_TRUE(page.glyphs[0].flags & kBold);
}

// ESC/P2's pitches in 360ths of an inch: ESC "X" from 5 on (and not
// below), ESC "c"; a pitch by name ends them. ESC "(" "^" prints its data.
TEST(PageLanguageTest, PitchesInThreeHundredSixtieths) {
  Preview preview = PreviewOf(E + "X" + B(24) + B(20) + B(0) + "ab" + E + "X" + B(1) + B(0) + B(0) +
                                  "c" + E + "c" + B(36) + B(0) + "d" + E + "P" + "e" + E + "(^" +
                                  Twice(2) + B(1) + "f" + "\r\n",
                              {}, EpsonLQ);
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 7u);
  const double want[] = {0, 4.8, 9.6, 14.4, 21.6, 28.8, 36};
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(page.glyphs[i].x, kPrintAreaLeft + want[i], 1e-9);
  }
  EXPECT_EQ(AllText(preview), "abcde\u263af");
}

// ESC "f" skips blanks or lines, ESC "e" sets a stop every so many
// columns or lines, and the Proprinter's ESC "5" 1 feeds at each return.
TEST(PageLanguageTest, SkipsTabUnitsAndAutomaticLineFeed) {
  Preview preview = PreviewOf(E + "@" + "a" + E + "f" + B(0) + B(3) + "b" + E + "f" + B(1) + B(2) +
                              "c" + E + "e" + B(0) + B(5) + "\td" + E + "e" + B(1) + B(4) +
                              "\x0b" "e\r\n");
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 5u);
  EXPECT_NEAR(page.glyphs[1].x, kPrintAreaLeft + 4 * kPicaWidth, 1e-9);  // b after 3 blanks
  EXPECT_NEAR(page.glyphs[2].y, 24, 1e-9);                               // c two lines down
  EXPECT_NEAR(page.glyphs[2].x, kPrintAreaLeft, 1e-9);
  EXPECT_NEAR(page.glyphs[3].x, kPrintAreaLeft + 5 * kPicaWidth, 1e-9);  // d at the stop
  EXPECT_NEAR(page.glyphs[4].y, 48, 1e-9);                               // e at line 4
  Preview ibm = PreviewOf(E + "5" + B(1) + "a\rb\r" + E + "5" + B(0) + "c\rd\r\n", {}, Proprinter);
  ASSERT_EQ(ibm.pages[0].glyphs.size(), 4u);
  EXPECT_NEAR(ibm.pages[0].glyphs[1].y, 12, 1e-9);
  EXPECT_NEAR(ibm.pages[0].glyphs[2].y, 24, 1e-9);
  EXPECT_NEAR(ibm.pages[0].glyphs[3].y, 24, 1e-9);  // off again: c and d on one line
}

// ESC "(" "$" and ESC "(" "\" put the head where they say: the one in
// ESC "(" "U"'s units from the margin, the other in units of its own.
// ESC "(" "v" moves up by a count with bit 14 set: 32768 less the units.
TEST(PageLanguageTest, ExtendedPositionsMoveTheHead) {
  const struct {
    const char* move;
    std::string command;
    double x, y;  // of the "b" after the command, points from column 0
    std::size_t page = 1;
  } cases[] = {
      // 360 units of a 360th of an inch, then 720 of 1/3600 inch.
      {"absolute", E + "($" + Twice(4) + B(0x68) + B(1) + B(0) + B(0), 72, 48},
      {"absolute in units set", E + "(U" + Twice(1) + B(5) + E + "($" + Twice(4) + B(0xd0) + B(2) + B(0) + B(0), 72, 48},
      // 144 of 1/1440 inch back from after the "a", onto it; 90 of 1/180
      // inch right.
      {"relative left", E + "(\\" + Twice(4) + B(0xa0) + B(5) + B(0x70) + B(0xff), 0, 48},
      {"relative right", E + "(\\" + Twice(4) + B(0xb4) + B(0) + B(90) + B(0), kPicaWidth + 36, 48},
      // 60 units up, as 32768 - 60 and as 65536 - 60; 60 down.
      {"up in fifteen bits", E + "(v" + Twice(2) + B(0xc4) + B(0x7f), kPicaWidth, 48 - 12},
      {"up in sixteen bits", E + "(v" + Twice(2) + B(0xc4) + B(0xff), kPicaWidth, 48 - 12},
      {"down", E + "(v" + Twice(2) + B(60) + B(0), kPicaWidth, 48 + 12},
      // Not above the page's top.
      {"up past the top", E + "(v" + Twice(2) + B(0x00) + B(0x70), kPicaWidth, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    // "a" four lines down at the margin, 36 points from column 0.
    Preview preview = PreviewOf(E + "@" + E + "l" + B(5) + "\r\n\r\n\r\n\r\na" + c.command + "b\r\n",
                                {}, EpsonLQ);
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), c.page);
    ASSERT_EQ(preview.pages[0].glyphs.size(), 2u);
    const Glyph& b = preview.pages[0].glyphs[1];
    EXPECT_EQ(b.code, 'b');
    EXPECT_NEAR(b.x, kPrintAreaLeft + 36 + c.x, 1e-9);
    EXPECT_NEAR(b.y, c.y, 1e-9);
  }
}

// ESC "(" "c" sets where printing begins on a page and where it ends:
// with a top margin of 1 inch and a bottom one of 2, six lines at 1/6
// inch fit, and each page's first line is an inch down.
TEST(PageLanguageTest, ThePageFormatsMarginsBoundEachPage) {
  std::string lines;
  for (char line = '1'; line <= '8'; ++line) lines += std::string(1, line) + "\r\n";
  Preview preview = PreviewOf(E + "@" + E + "(c" + Twice(4) + B(0x68) + B(1) + B(0xd0) + B(2) + lines +
                                  "\f9\r\n",
                              {}, EpsonLQ);
  ASSERT_EQ(preview.pages.size(), 3u);
  const struct {
    std::size_t page;
    std::string text;
    double first_y;
  } want[] = {{1, "123456", 72}, {2, "78", 72}, {3, "9", 72}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.page);
    const Page& page = preview.pages[w.page - 1];
    EXPECT_EQ(PageText(page), w.text);
    ASSERT_FALSE(page.glyphs.empty());
    EXPECT_NEAR(page.glyphs[0].y, w.first_y, 1e-9);
    EXPECT_NEAR(page.paper.height, 11 * 72, 1e-9);  // the paper is as long as it was
  }
  // ESC "(" "V" counts from the top margin, and ESC "@" ends the margins.
  Preview absolute = PreviewOf(E + "@" + E + "(c" + Twice(4) + B(0x68) + B(1) + B(0xd0) + B(2) + E +
                                   "(V" + Twice(2) + B(180) + B(0) + "a\r\n" + E + "@\fb\r\n",
                               {}, EpsonLQ);
  ASSERT_EQ(absolute.pages.size(), 2u);
  EXPECT_NEAR(absolute.pages[0].glyphs[0].y, 72 + 36, 1e-9);
  EXPECT_NEAR(absolute.pages[1].glyphs[0].y, 0, 1e-9);
  // A bottom margin above the top one is not taken.
  Preview wrong = PreviewOf(E + "@" + E + "(c" + Twice(4) + B(0xd0) + B(2) + B(0x68) + B(1) + "a\r\n",
                            {}, EpsonLQ);
  EXPECT_NEAR(wrong.pages[0].glyphs[0].y, 0, 1e-9);
  // Nor a top margin below the page's end (4 bytes of units each).
  Preview low = PreviewOf(E + "@" + E + "(c" + Twice(8) + B(0xff) + B(0xff) + B(0xfe) + B(0) + B(0xff) +
                              B(0xff) + B(0xff) + B(0) + "a\r\n",
                          {}, EpsonLQ);
  ASSERT_EQ(low.pages.size(), 1u);
  EXPECT_NEAR(low.pages[0].glyphs[0].y, 0, 1e-9);
}

// The Proprinter's ESC "[" "g" draws its columns at the head in the
// mode's density: 120 columns at 60 dots an inch a bar 2 inches wide and
// 8/72 inch high, 180 at 180 (a 24-pin mode) 1 inch and 24/180 inch; the
// text after each starts at its end.
TEST(PageLanguageTest, TheProprintersGraphicsStandAtTheHead) {
  const struct {
    int mode;
    int columns;
    int column_bytes;
    double width, height;  // points
    int rows;
  } cases[] = {
      {0, 120, 1, 144, 8, 8},
      {3, 480, 1, 144, 8, 8},
      {8, 120, 3, 144, 72.0 * 24 / 180, 24},
      {11, 180, 3, 72, 72.0 * 24 / 180, 24},
      {12, 360, 3, 72, 72.0 * 24 / 180, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // In the 24-pin modes two bytes more than the columns take: a column
    // the count leaves unfinished is skipped.
    std::size_t extra = c.column_bytes == 3 ? 2 : 0;
    std::size_t count = 1 + static_cast<std::size_t>(c.columns) * c.column_bytes + extra;
    std::string dots(count - 1, '\xff');
    Preview preview = PreviewOf("ab" + E + "[g" + B(count % 256) + B(count / 256) + B(c.mode) + dots + "cd\r\n",
                                {}, Proprinter);
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), 1u);
    const Page& page = preview.pages[0];
    EXPECT_EQ(PageText(page), "abcd");
    ASSERT_EQ(page.images.size(), 1u);
    const PageImage& image = page.images[0];
    EXPECT_NEAR(image.x, kPrintAreaLeft + 2 * kPicaWidth, 1e-9);
    EXPECT_EQ(image.columns, c.columns);
    EXPECT_EQ(image.rows, c.rows);
    EXPECT_NEAR(image.columns * image.dot_width, c.width, 1e-9);
    EXPECT_NEAR(image.rows * image.dot_height, c.height, 1e-9);
    EXPECT_EQ(std::count(image.bits.begin(), image.bits.end(), uint8_t{0}), 0);
    ASSERT_EQ(page.glyphs.size(), 4u);
    EXPECT_EQ(page.glyphs[2].code, 'c');
    EXPECT_NEAR(page.glyphs[2].x, image.x + c.width, 1e-9);
  }
  // A mode it does not have is skipped by its count, and said once.
  Preview odd = PreviewOf("ab" + E + "[g" + Twice(4) + B(5) + "\r\n\f" "cd\r\n", {}, Proprinter);
  EXPECT_EQ(AllText(odd), "abcd");
  EXPECT_EQ(odd.unknown.size(), 1u);
}

// ESC "[" "@"'s height byte: its high half doubles the line feeds (2) or
// makes them single again (1), its low half the height.
TEST(PageLanguageTest, TheProprintersDoubleLineFeeds) {
  auto height = [](int byte) { return E + "[@" + Twice(4) + B(0) + B(0) + B(byte) + B(0); };
  Preview preview = PreviewOf("a\r\n" + height(0x22) + "b\r\nc\r\n" + height(0x01) + "d\r\n" + height(0x10) +
                                  "e\r\nf\r\n" + height(0x21) + "g\n" + height(0x11) + "h\r\n",
                              {}, Proprinter);
  const Page& page = preview.pages[0];
  ASSERT_EQ(page.glyphs.size(), 8u);
  const double want_y[] = {0, 12, 36, 60, 84, 96, 108, 132};
  const bool want_high[] = {false, true, true, false, false, false, false, false};
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(page.glyphs[i].y, want_y[i], 1e-9);
    EXPECT_EQ((page.glyphs[i].flags & kHighGlyph) != 0, want_high[i]);
  }
}

// ESC "." 2's data commands: each transfer a row of dots at the head,
// the head moved on by it; moves across in dots (or bytes of 8) signed,
// moves down in rows; CR back to the margin; the exit ends the mode, and
// the text after it prints where the head stands.
TEST(PageLanguageTest, CompressedRasterRowsLandWhereTheirCommandsPutThem) {
  const double dot = 72.0 / 360;
  std::string stream = E + "@" + "ab" + E + "." + B(2) + B(10) + B(10) + B(1) + Twice(0) +
                       "\x22" + B(0) + "\xf0"    // a row of 1 byte, as it is
                       "\x61\xe2\x51\x10"         // a row down, back, 16 dots right
                       "\x22\xff\x0f"             // 2 bytes of 0x0f
                       "\x4f\xe4\x41"             // a dot left, a byte right
                       "\x82\x22" + B(0) + "\x80"  // another colour, drawn black
                       "\xe3" "cd\r\n";
  for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(piece);
    Preview preview = PreviewOf(stream, {}, EpsonLQ, piece);
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), 1u);
    const Page& page = preview.pages[0];
    EXPECT_EQ(PageText(page), "abcd");
    const struct {
      double x, y;
      int columns;
      std::vector<uint8_t> bits;
    } want[] = {
        {2 * kPicaWidth, 0, 8, {0xf0}},
        {16 * dot, dot, 16, {0x0f, 0x0f}},
        {(16 + 16 - 1 + 8) * dot, dot, 8, {0x80}},
    };
    ASSERT_EQ(page.images.size(), 3u);
    for (std::size_t i = 0; i < page.images.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(page.images[i].x, kPrintAreaLeft + want[i].x, 1e-9);
      EXPECT_NEAR(page.images[i].y, want[i].y, 1e-9);
      EXPECT_EQ(page.images[i].columns, want[i].columns);
      EXPECT_EQ(page.images[i].rows, 1);
      EXPECT_NEAR(page.images[i].dot_width, dot, 1e-9);
      EXPECT_EQ(page.images[i].bits, want[i].bits);
    }
    ASSERT_EQ(page.glyphs.size(), 4u);
    EXPECT_NEAR(page.glyphs[2].x, kPrintAreaLeft + (16 + 16 - 1 + 8 + 8) * dot, 1e-9);
    EXPECT_NEAR(page.glyphs[2].y, dot, 1e-9);
  }
  // A byte the mode does not know ends it, said once; so does a count of
  // parameter bytes it does not have. What follows is read as ever.
  for (std::string wrong : {std::string("\x05"), std::string("\x33"), std::string("\xa0")}) {
    SCOPED_TRACE(::testing::PrintToString(wrong));
    Preview preview = PreviewOf("ab" + E + "." + B(2) + B(10) + B(10) + B(1) + Twice(0) + wrong + "cd\r\n", {},
                                EpsonLQ);
    EXPECT_EQ(AllText(preview), "abcd");
    EXPECT_EQ(preview.unknown.size(), 1u);
  }
  // A job's set-up ends the mode: its commands are read as ever.
  std::string set_up = E + "2" + E + "F" + E + "H" + E + "P" + E + "W" + B(0) + E + "w" + B(0) + E + "l" + B(0);
  Preview job = PreviewOf("ab" + E + "." + B(2) + B(10) + B(10) + B(1) + Twice(0) + "\x22" + B(0) + "\xf0" + set_up +
                          "cd\r\n");
  EXPECT_EQ(AllText(job), "abcd");
  EXPECT_TRUE(job.unknown.empty());
  ASSERT_EQ(job.pages.size(), 2u);  // another printer: a page of its own
  EXPECT_EQ(job.pages[0].images.size(), 1u);
  // Cut by the stream's end inside a row: said, and nothing hangs.
  Preview cut = PreviewOf("ab" + E + "." + B(2) + B(10) + B(10) + B(1) + Twice(0) + "\x2f\x01", {}, EpsonLQ);
  EXPECT_EQ(AllText(cut), "ab");
  EXPECT_EQ(cut.unknown.size(), 1u);
}

}  // namespace
