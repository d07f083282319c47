/*
 * Checks right alignment for text shorter than, as long as and longer than its field, and for
 * numbers.
 */
#include "platform/text_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(RightAlignedTest, PadsOnTheLeftAndNeverCuts) {
  const struct {
    std::string_view text;
    std::size_t width;
    const char* field;
  } cases[] = {
      {"ab", 5, "   ab"},
      {"abcde", 5, "abcde"},
      {"abcdefg", 5, "abcdefg"},  // too long: whole, pushing on
      {"ab", 0, "ab"},
      {"", 3, "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RightAligned(c.text, c.width), c.field);
  }
  // The minus sign takes a place too: three characters leave two blanks.
  EXPECT_EQ(RightAligned(-12, 5), "  -12");
  EXPECT_EQ(RightAligned(123456, 3), "123456");
}

}  // namespace
