#include "programs/prnview/image_dots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Columns of pins become rows of bits; a cut image keeps its left part.
TEST(ImageDotsTest, ColumnsOfPinsBecomeRows) {
  const struct {
    const char* what;
    ImageLayout layout;
    std::string data;
    int columns;
    std::vector<uint8_t> bits;
    bool ink;
  } cases[] = {
      // Two columns of 8 pins: the first all, the second its lowest.
      {"8 pins", {false, 2, 8, 1, 1, 1}, "\xff\x01", 2,
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xc0}, true},
      // 9 pins in two bytes: the ninth is the second byte's high bit.
      {"9 pins", {false, 1, 9, 2, 1, 1}, std::string("\x00\x80", 2), 1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0x80}, true},
      // 24 pins in three bytes, the middle byte's top pin: row 8.
      {"24 pins", {false, 1, 24, 3, 1, 1}, std::string("\x00\x80\x00", 3), 1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"cut", {false, 3, 8, 1, 1, 1}, "\x01\x01\xff", 2, {0, 0, 0, 0, 0, 0, 0, 0xc0}, true},
      {"blank", {false, 2, 8, 1, 1, 1}, std::string(2, '\0'), 2, std::vector<uint8_t>(8, 0), false},
      // Rows as they are, the columns past the cut cleared.
      {"rows", {true, 12, 2, 0, 1, 1}, "\xff\xff\x0f\xf0", 12, {0xff, 0xf0, 0x0f, 0xf0}, true},
      {"rows cut", {true, 12, 2, 0, 1, 1}, "\xff\xff\x0f\xf0", 4, {0xf0, 0x00}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bits;
    EXPECT_EQ(DotRows(c.layout, c.data, c.columns, bits), c.ink);
    EXPECT_EQ(bits, c.bits);
  }
}

}  // namespace
