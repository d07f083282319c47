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
