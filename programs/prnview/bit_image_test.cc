/*
 * Runs the wholeness check over a table of good and bad images, then checks the row size by
 * itself.
 */
#include "programs/prnview/bit_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BitImageTest, OnlyAnImageWithAllItsDotsAndASizeIsWhole) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    // The initialisers below give x, y, dot width, dot height, columns, rows and the bytes, in
    // that order.
    PageImage image;
    bool whole;
  } cases[] = {
      {"8 columns, 2 rows", {0, 0, 1, 1, 8, 2, std::vector<uint8_t>(2)}, true},
      {"9 columns take 2 bytes a row", {0, 0, 1, 1, 9, 2, std::vector<uint8_t>(4)}, true},
      {"a byte short", {0, 0, 1, 1, 9, 2, std::vector<uint8_t>(3)}, false},
      {"a byte over", {0, 0, 1, 1, 8, 2, std::vector<uint8_t>(3)}, false},
      {"no columns", {0, 0, 1, 1, 0, 2, {}}, false},
      {"no rows", {0, 0, 1, 1, 8, 0, {}}, false},
      {"negative columns", {0, 0, 1, 1, -8, 2, std::vector<uint8_t>(2)}, false},
      {"no dot width", {0, 0, 0, 1, 8, 1, std::vector<uint8_t>(1)}, false},
      {"a negative dot height", {0, 0, 1, -1, 8, 1, std::vector<uint8_t>(1)}, false},
      {"at no place", {nan, 0, 1, 1, 8, 1, std::vector<uint8_t>(1)}, false},
      {"endlessly far down", {0, inf, 1, 1, 8, 1, std::vector<uint8_t>(1)}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageIsWhole(c.image), c.whole) << c.name;
  // (1920 + 7) / 8 is 240 in integer division: the added 7 does not lengthen a row that already
  // fills its bytes.
  EXPECT_EQ(ImageRowBytes({0, 0, 1, 1, 1920, 1, {}}), 240u);
  // A single dot still takes a whole byte: (1 + 7) / 8 is 1.
  EXPECT_EQ(ImageRowBytes({0, 0, 1, 1, 1, 1, {}}), 1u);
}

}  // namespace
