#include "programs/prnview/pdf_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "programs/prnview/testing/pdf_files.h"

namespace {

// The subset of two glyphs of the draft face: a TrueType file far smaller
// than the font, its glyphs renumbered after the empty glyph 0, and the
// measures of the whole font.
TEST(PdfFontTest, ASubsetHoldsTheGlyphsAskedFor) {
  std::unique_ptr<FontSet> fonts = prnview_testing::Fonts();
  ASSERT_TRUE(fonts);
  const FaceGlyph& a = fonts->Glyph(FaceStyle::kDraft, 'A');
  const FaceGlyph& box = fonts->Glyph(FaceStyle::kDraft, 201);
  ASSERT_EQ(a.file, box.file);
  DosResult<FontSubset> found = SubsetFont(a.file, a.file_face, {static_cast<uint32_t>(a.index), static_cast<uint32_t>(box.index)});
  ASSERT_TRUE(found.Ok()) << found.reason;
  const FontSubset* subset = &found.value;
  EXPECT_FALSE(subset->whole);
  EXPECT_EQ(subset->name, "DejaVuSansMono");
  EXPECT_EQ(subset->data.substr(0, 4), std::string("\0\1\0\0", 4));  // TrueType
  EXPECT_LT(subset->data.size(), 20000u);
  ASSERT_EQ(subset->glyphs.size(), 2u);
  std::set<uint32_t> numbers = {subset->glyphs.at(a.index), subset->glyphs.at(box.index)};
  EXPECT_EQ(numbers, (std::set<uint32_t>{1, 2}));
  EXPECT_TRUE(subset->fixed_pitch);
  EXPECT_GT(subset->ascent, 700);
  EXPECT_LT(subset->descent, 0);
  EXPECT_LT(subset->box[0], subset->box[2]);
  EXPECT_LT(subset->box[1], subset->box[3]);
}

TEST(PdfFontTest, AFileThatIsNoFontIsRefused) {
  DosResult<FontSubset> missing = SubsetFont("/no/such/font.ttf", 0, {1});
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.reason, "cannot read the font /no/such/font.ttf");
  DosResult<FontSubset> picture = SubsetFont(PRNVIEW_TESTDATA "/known_page.png", 0, {1});
  EXPECT_FALSE(picture.Ok());
  EXPECT_EQ(picture.reason, "cannot read the font " PRNVIEW_TESTDATA "/known_page.png");
}

}  // namespace
