#ifndef PLATFORM_HOST_TERMINAL_RENDERER_H_
#define PLATFORM_HOST_TERMINAL_RENDERER_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/text_screen.h"

// Draws the screen model on a terminal. The renderer knows nothing of the
// console: it compares the last frame it drew with the next one and gives
// the bytes that bring the terminal from one to the other.

// What the renderer needs to know of the terminal: its size and the
// capability strings it answers to (already expanded where they take
// parameters, so tests can give fixed ones).
struct TerminalCaps {
  int rows = 25;
  int columns = 80;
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
  std::string clear;  // clear the screen, cursor home
  // am and xenl: writing the last column of a row moves the cursor on at
  // once, unless the terminal defers that wrap. smam/rmam switch it.
  bool auto_margins = true;
  bool deferred_wrap = true;
  std::string margins_off;  // rmam
  std::string margins_on;   // smam
};

// The ANSI (xterm) forms, for a terminal without a usable description.
TerminalCaps AnsiCaps(int rows, int columns, int colors);

// The terminal colour (ANSI order) that shows PC colour `pc` (0-15).
int AnsiColorOf(int pc);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalCaps caps);

  // The bytes that draw `next` (characters, attributes and cursor). After
  // Invalidate() or the first time, the screen is cleared and every cell
  // drawn; else only the cells that differ from the last frame. What does
  // not fit the terminal is cut.
  std::string Render(const TextScreen& next);
  // The next Render draws everything (after a resize, or when the terminal
  // may have been written to by someone else).
  void Invalidate() { have_last_ = false; }
  // New terminal size; the next Render draws everything.
  void Resize(int rows, int columns);

  const TerminalCaps& caps() const { return caps_; }

 private:
  void DrawCell(std::string& out, const TextScreen& next, int column, int row);
  void MoveTo(std::string& out, int column, int row);
  bool IsTerminalsLastCell(int column, int row) const;

  TerminalCaps caps_;
  std::array<std::string, 256> rendition_;  // the SGR bytes of each attribute
  TextScreen last_;
  bool have_last_ = false;
  // Where the terminal's cursor is and which attribute it writes with while
  // a frame is drawn (columns and rows from 1; 0 or -1 when not known).
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  int current_attr_ = -1;
};

// The row below which the screen holds nothing visible: the lowest row with
// a character or a coloured background, or the cursor row when that is
// lower. The cursor goes there when the program ends.
int LowestUsedRow(const TextScreen& screen);

#endif  // PLATFORM_HOST_TERMINAL_RENDERER_H_
