#include "programs/prnview/pdf_content.h"

#include <gtest/gtest.h>

#include <string>

#include "programs/prnview/pdf_document.h"
#include "programs/prnview/testing/pdf_files.h"

namespace {

using Kept = prnview_testing::KeptBytes;

// The content of `page` as its stream holds it.
std::string ContentOf(const Page& page) {
  std::unique_ptr<FontSet> set = prnview_testing::Fonts();
  Kept file;
  PdfDocument document(file);
  PdfFonts fonts(document, *set);
  std::string content;
  PageContent(page, fonts, content);
  return content;
}

Page Letter() {
  Page page;
  page.paper = kLetter;
  return page;
}

// A box character's text is there, unseen, and its lines are filled over
// it; the letters beside it are seen.
TEST(PdfContentTest, ABoxCharactersTextIsUnseenUnderItsLines) {
  Page page = Letter();
  page.glyphs.push_back({18, 0, 7.2, 'A', 0, 0, 0, 9});
  page.glyphs.push_back({25.2, 0, 7.2, 0xCD, 0, 0, 1, 9});
  page.glyphs.push_back({32.4, 0, 7.2, 'B', 0, 0, 2, 9});
  std::string content = ContentOf(page);
  std::size_t unseen = content.find("3 Tr");
  std::size_t seen = content.find("0 Tr", unseen);
  ASSERT_NE(unseen, std::string::npos) << content;
  ASSERT_NE(seen, std::string::npos) << content;
  EXPECT_NE(content.find("(\xcd)", unseen), std::string::npos) << content;
  EXPECT_LT(content.find("(\xcd)", unseen), seen);
  EXPECT_LT(content.find("(A)"), unseen);
  EXPECT_GT(content.find("(B)"), seen);
  // The double line's two strokes, filled after the text.
  std::size_t text_end = content.find("ET\n");
  std::size_t fill = content.find(" re\n", text_end);
  ASSERT_NE(fill, std::string::npos) << content;
  EXPECT_NE(content.find("f\n", fill), std::string::npos);
}

// Italic text is placed by a slanted matrix, and the upright text after
// it by an upright one.
TEST(PdfContentTest, ItalicTextIsSlantedAndTheTextAfterItUpright) {
  Page page = Letter();
  page.glyphs.push_back({18, 0, 7.2, 'i', kItalic, 0, 0, 9});
  page.glyphs.push_back({18, 12, 7.2, 'u', 0, 1, 0, 9});
  std::string content = ContentOf(page);
  std::size_t slanted = content.find("1 0 0.2 1 18 785 Tm\n(i)");
  ASSERT_NE(slanted, std::string::npos) << content;
  EXPECT_NE(content.find("1 0 0 1 18 773 Tm\n(u)", slanted), std::string::npos) << content;
}

// An image is drawn at its place and size by its name; one that is not
// whole is not drawn at all. Ruled lines are filled rectangles.
TEST(PdfContentTest, ImagesAndRulesStandWhereTheHeadPutThem) {
  Page page = Letter();
  page.images.push_back({36, 72, 1.2, 1, 120, 8, std::vector<uint8_t>(15 * 8, 0xff)});
  page.images.push_back({36, 72, 1.2, 1, 120, 8, {}});
  page.rules.push_back({18, 54, 100.5, 1});
  std::string content = ContentOf(page);
  EXPECT_EQ(ImageName(0), "/I0");
  // 144 by 8 points, its bottom 80 points below the top of the page.
  EXPECT_NE(content.find("q 144 0 0 8 36 712 cm /I0 Do Q\n"), std::string::npos) << content;
  EXPECT_EQ(content.find("/I1"), std::string::npos) << content;
  EXPECT_NE(content.find("18 691 36 1 re\nf\n"), std::string::npos) << content;
}

}  // namespace
