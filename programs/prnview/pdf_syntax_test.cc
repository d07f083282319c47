/*
 * Pins down the exact text of the PDF pieces, since a reader parses them byte by byte. Numbers are
 * checked from tables of value and text, the Unicode map by searching for whole blocks in it, and
 * the tags by comparing subsets that differ in one respect.
 */
#include "programs/prnview/pdf_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(PdfSyntaxTest, NumbersAreFixedWithoutTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0, 3, "0"},           {612, 3, "612"},         {782.4312, 3, "782.431"},
      {10.30872, 4, "10.3087"}, {116.010013, 5, "116.01001"}, {-0.0001, 3, "0"},
      {-12.5, 3, "-12.5"},   {1e20, 3, "100000000000000000000"}, {602.05, 0, "602"},
      {std::numeric_limits<double>::infinity(), 3, "0"}, {std::nan(""), 3, "0"},
  };
  for (const auto& c : cases) {
    // Starts with text in it, to show that the number is appended and that cutting zeros leaves
    // what stood before alone.
    std::string out = "x ";
    PdfNumber(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("x ") + c.text) << c.value;
  }
  std::string widest;
  PdfNumber(widest, std::numeric_limits<double>::max());
  EXPECT_EQ(widest.size(), 309u);  // every digit, never an exponent
}

TEST(PdfSyntaxTest, ThousandthsAreExact) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},        {1, "0.001"},     {-1, "-0.001"},      {1000, "1"},
      {782431, "782.431"}, {-12000, "-12"}, {12050, "12.05"}, {100, "0.1"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775.808"},
  };
  for (const auto& c : cases) {
    std::string out;
    PdfThousandths(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

// The Unicode map names each code drawn, and only those, in blocks of at
// most 100 as the format allows.
TEST(PdfSyntaxTest, TheUnicodeMapNamesTheCodesDrawn) {
  // The array starts out uninitialised, so each code has to be set to -1, for not drawn, before a
  // few are filled in.
  std::array<int32_t, 256> glyphs;
  glyphs.fill(-1);
  glyphs['A'] = 36;
  glyphs[201] = 1500;  // a box corner
  std::string map = ToUnicodeCMap(glyphs);
  EXPECT_NE(map.find("2 beginbfchar\n<41> <0041>\n<C9> <2554>\nendbfchar\n"), std::string::npos)
      << map;
  // With all 256 codes drawn the blocks start at codes 0, 100 and 200, which are 00, 64 and C8 in
  // hex. The last holds the remaining 56.
  glyphs.fill(7);
  map = ToUnicodeCMap(glyphs);
  EXPECT_NE(map.find("100 beginbfchar\n<00>"), std::string::npos);
  EXPECT_NE(map.find("100 beginbfchar\n<64>"), std::string::npos);
  EXPECT_NE(map.find("56 beginbfchar\n<C8>"), std::string::npos);
}

TEST(PdfSyntaxTest, SubsetTagsAreSixCapitalsThatTellSubsetsApart) {
  std::array<int32_t, 256> one, other;
  one.fill(-1);
  other.fill(-1);
  one['A'] = 36;
  other['B'] = 37;
  std::string tag = SubsetTag("/fonts/a.ttf", one);
  ASSERT_EQ(tag.size(), 6u);
  for (char c : tag) EXPECT_TRUE(c >= 'A' && c <= 'Z') << tag;
  // The same input has to give the same tag again; then first the glyphs and after that the file
  // alone are changed.
  EXPECT_EQ(tag, SubsetTag("/fonts/a.ttf", one));
  EXPECT_NE(tag, SubsetTag("/fonts/a.ttf", other));
  EXPECT_NE(tag, SubsetTag("/fonts/b.ttf", one));
}

}  // namespace
