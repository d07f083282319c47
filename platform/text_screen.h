#ifndef PLATFORM_TEXT_SCREEN_H_
#define PLATFORM_TEXT_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>

// The PC text screen: 80 x 25 cells, each a code-page-437 character and a
// PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink). Rows and
// columns count from 1. This is the model that programs write to; what the
// user's terminal shows is drawn from it.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

struct TextScreen {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  std::array<Cell, kColumns * kRows> cells{};
  int cursor_x = 1;  // absolute screen column of the cursor
  int cursor_y = 1;  // absolute screen row of the cursor

  Cell& At(int column, int row) {
    return cells[(row - 1) * kColumns + (column - 1)];
  }
  const Cell& At(int column, int row) const {
    return cells[(row - 1) * kColumns + (column - 1)];
  }
  // The 80 characters of one row, as code-page-437 bytes.
  std::string RowText(int row) const;
  // The row without its trailing blanks.
  std::string TrimmedRowText(int row) const;

  bool operator==(const TextScreen&) const = default;
};

#endif  // PLATFORM_TEXT_SCREEN_H_
