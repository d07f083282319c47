/*
 * Writes cells through At and reads them back both from the flat array and as row text, which pins
 * the row-by-row layout and the trimming.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(TextScreenTest, CellsCountFromOneAndRowsReadBack) {
  TextScreen screen;
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 7}));
  screen.At(1, 1).ch = 'A';
  screen.At(80, 1).ch = 'Z';
  screen.At(1, 2).ch = 'b';
  screen.At(40, 25) = Cell{254, 0x48};
  EXPECT_EQ(screen.cells[0].ch, 'A');
  EXPECT_EQ(screen.cells[79].ch, 'Z');
  EXPECT_EQ(screen.cells[80].ch, 'b');
  // Column 40 of row 25 is index (25 - 1) * 80 + (40 - 1) = 1959.
  EXPECT_EQ(screen.cells[24 * 80 + 39].attr, 0x48);
  EXPECT_EQ(screen.RowText(1), "A" + std::string(78, ' ') + "Z");
  EXPECT_EQ(screen.TrimmedRowText(2), "b");
  EXPECT_EQ(screen.TrimmedRowText(3), "");
  EXPECT_EQ(screen.TrimmedRowText(25), std::string(39, ' ') + "\xfe");
}

}  // namespace
