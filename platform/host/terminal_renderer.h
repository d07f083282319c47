#ifndef PLATFORM_HOST_TERMINAL_RENDERER_H_
#define PLATFORM_HOST_TERMINAL_RENDERER_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text_screen.h"

// Draws the screen model on a terminal. The renderer knows nothing of the
// console and remembers nothing: it compares the frame the terminal shows
// with the next one and gives the bytes that bring it from one to the
// other.

// What the renderer needs to know of the terminal: the capability strings
// it answers to (already expanded where they take parameters, so tests can
// give fixed ones).
struct TerminalCaps {
  // 0 or 1: monochrome; 8: the eight colours (bright ones shown bold);
  // 16 or more: setaf/setab reach colours 8-15.
  int colors = 16;
  // cup: the cursor to `row`, `column`, both counted from 0.
  std::function<std::string(int row, int column)> move_cursor;
  // setaf/setab of the terminal's colours 0-15 (ANSI order: 1 red, 4 blue).
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
  std::string sgr0;   // all attributes off
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string underline;
  std::string clear;  // clear the screen, cursor home
  // am and xenl: writing the last column of a row moves the cursor on at
  // once, unless the terminal defers that wrap. smam/rmam switch it.
  bool auto_margins = true;
  bool deferred_wrap = true;
  std::string margins_off;  // rmam
  std::string margins_on;   // smam
};

// The ANSI (xterm) forms, for a terminal without a usable description.
TerminalCaps AnsiCaps(int colors);

// The terminal colour (ANSI order) that shows PC colour `pc` (0-15).
int AnsiColorOf(int pc);

// What a terminal of `rows` x `columns` shows: the part of the screen model
// that fits it, and where the cursor stands. Rows and columns count from 1
// on the terminal.
struct Frame {
  int rows = 0;     // the terminal's size
  int columns = 0;
  std::vector<Cell> cells;  // ShownRows() x ShownColumns(), row by row
  int cursor_column = 1;
  int cursor_row = 1;

  int ShownRows() const { return std::min(rows, TextScreen::kRows); }
  int ShownColumns() const { return std::min(columns, TextScreen::kColumns); }
  const Cell& At(int column, int row) const {
    return cells[(row - 1) * ShownColumns() + (column - 1)];
  }
  bool operator==(const Frame&) const = default;
};

// The model row that a terminal of `rows` rows shows on its first row: 1,
// unless the terminal has fewer than 25 rows and the cursor is below them;
// then the view ends with the cursor's row.
int ViewTop(const TextScreen& screen, int rows);

// The frame of `screen` on a terminal of `rows` x `columns`: the model's
// left columns, from row ViewTop on; a cursor outside it stands at its edge.
Frame FrameOf(const TextScreen& screen, int rows, int columns);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(const TerminalCaps& caps);

  // The bytes that bring a terminal showing `last` to showing `next`
  // (characters, attributes and cursor): only the cells that differ. With
  // no last frame (nullptr: the first one, or the terminal was used by
  // someone else) or one of another size, the terminal is cleared and
  // every cell drawn.
  std::string Render(const Frame* last, const Frame& next) const;

 private:
  struct Pen;
  void DrawCell(Pen& pen, const Frame& next, int column, int row) const;
  void MoveTo(Pen& pen, int column, int row) const;

  TerminalCaps caps_;
  std::array<std::string, 256> rendition_;  // the SGR bytes of each attribute
};

// The row below which the frame holds nothing but blanks: the lowest row
// with a character other than a blank (whatever the blanks' colour), or
// the cursor row when that is lower. The cursor goes there when the
// program ends.
int LowestUsedRow(const Frame& frame);

#endif  // PLATFORM_HOST_TERMINAL_RENDERER_H_
