/*
 * Checks the PPD parser on short texts held in the test, and the reader on sources in memory. The
 * first test takes a well-formed PPD, the second takes lines that must each leave no paper behind,
 * and the third reads with and without a tight limit.
 */
#include "programs/prnview/cups_filter/ppd_paper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PpdPaperTest, TheDefaultSizeAndEachSizesDimensionsAndArea) {
  // The lines end in "\r\n", and one has a blank before that, so the default size matches only if
  // both are trimmed.
  PpdPaper paper = PpdPaperOf(
      "*PPD-Adobe: \"4.3\"\r\n"
      "*DefaultPageSize: A4 \r\n"
      "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\r\n"
      "*DefaultImageableArea: A4\r\n"
      "*ImageableArea A4/A4 210 x 297 mm: \"18 36 577.28 806\"\r\n"
      "*ImageableArea Env10/Envelope #10: \"12 12 285 672\"\r\n"
      "*PaperDimension A4/A4: \"595 842\"\r\n"
      "*PaperDimension Env10: \"297 684\"\r\n");
  EXPECT_EQ(paper.default_size, "A4");
  // The PageSize and DefaultImageableArea lines must add no size. The count comes before the
  // lookups below, because [] on a map would itself add a missing entry.
  ASSERT_EQ(paper.sizes.size(), 2u);
  const PpdSize& a4 = paper.sizes["A4"];
  EXPECT_EQ(a4.width, 595);
  EXPECT_EQ(a4.height, 842);
  ASSERT_TRUE(a4.printable);
  EXPECT_EQ(a4.printable->left, 18);
  EXPECT_EQ(a4.printable->bottom, 36);
  EXPECT_EQ(a4.printable->right, 577.28);
  EXPECT_EQ(a4.printable->top, 806);
  // Env10 has a translation on its area line and none on its dimension line; both belong to one
  // entry.
  EXPECT_EQ(paper.sizes["Env10"].height, 684);
}

TEST(PpdPaperTest, LinesThatDoNotReadArePassedOver) {
  const char* const texts[] = {
      "",
      "*ImageableArea A4/A4: \"18 36 577\"\n",            // three numbers
      "*ImageableArea A4/A4: \"18 36 10 806\"\n",         // right of left
      "*ImageableArea A4/A4: 18 36 577 806\n",            // not quoted
      "*PaperDimension A4/A4: \"595 -842\"\n",
      "*PaperDimension A4/A4: \"595 842 1\"\n",
      "*PaperDimension: \"595 842\"\n",                   // no size
      "*PaperDimension /A4: \"595 842\"\n",
      "DefaultPageSize: A4\n*%DefaultPageSize: A4\n",     // no keyword, a comment
  };
  for (const char* text : texts) {
    PpdPaper paper = PpdPaperOf(text);
    EXPECT_EQ(paper.default_size, "") << text;
    // An entry may exist for a rejected line, as long as it holds neither a width nor an area.
    for (const auto& [name, size] : paper.sizes) {
      EXPECT_FALSE(size.width) << text;
      EXPECT_FALSE(size.printable) << text;
    }
  }
}

TEST(PpdPaperTest, AFileIsReadToItsEndOrItsLimit) {
  std::unique_ptr<ByteSource> source = MemoryByteSource(std::string(100, 'x'));
  DosResult<std::string> whole = ReadPpd(*source);
  ASSERT_TRUE(whole.Ok());
  EXPECT_EQ(whole.value.size(), 100u);
  source = MemoryByteSource(std::string(100, 'x'));
  // One read can bring all 100 bytes, so this checks the cut to the limit.
  EXPECT_EQ(ReadPpd(*source, 40).value.size(), 40u);
}

}  // namespace
