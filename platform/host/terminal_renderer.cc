#include "platform/host/terminal_renderer.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"

namespace {

// How bright each PC colour looks (0-255), to tell on a monochrome
// terminal whether a cell is dark text on a light ground.
constexpr int kBrightness[16] = {0,  19,  100, 119, 51,  70,  101, 170,
                                 85, 104, 185, 204, 136, 155, 242, 255};

// Unchanged cells between two changed ones on a row are written again
// rather than jumped over when there are at most this many.
constexpr int kLongestRewrittenGap = 3;

constexpr int kPcBlue = 1;

int Foreground(uint8_t attr) { return attr & 0x0F; }
int Background(uint8_t attr) { return (attr >> 4) & 0x07; }
bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }

std::string Rendition(const TerminalCaps& caps, uint8_t attr) {
  int fg = Foreground(attr);
  int bg = Background(attr);
  std::string sgr = caps.sgr0;
  if (caps.colors >= 8) {
    bool bright_as_bold = caps.colors < 16 && fg >= 8;
    if (bright_as_bold) sgr += caps.bold;
    if (Blinks(attr)) sgr += caps.blink;
    sgr += caps.foreground[AnsiColorOf(bright_as_bold ? fg & 7 : fg)];
    sgr += caps.background[AnsiColorOf(bg)];
  } else {
    // As a monochrome adapter shows them: a light ground as reverse video,
    // blue on black as underlined text, intensity as bold.
    if (kBrightness[bg] > kBrightness[fg]) sgr += caps.reverse;
    if ((fg & 7) == kPcBlue && bg == 0) sgr += caps.underline;
    if (fg >= 8) sgr += caps.bold;
    if (Blinks(attr)) sgr += caps.blink;
  }
  return sgr;
}

std::string AnsiSgr(int code) { return "\x1b[" + std::to_string(code) + "m"; }

}  // namespace

int AnsiColorOf(int pc) {
  // PC order is blue-green-red in bits 0-2; ANSI order is red-green-blue.
  static constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kLow[pc & 7] | (pc & 8);
}

TerminalCaps AnsiCaps(int colors) {
  TerminalCaps caps;
  caps.colors = colors;
  caps.move_cursor = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  for (int i = 0; i < 16; ++i) {
    caps.foreground[i] = AnsiSgr(i < 8 ? 30 + i : 90 + i - 8);
    caps.background[i] = AnsiSgr(i < 8 ? 40 + i : 100 + i - 8);
  }
  caps.sgr0 = "\x1b[0m";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  caps.reverse = "\x1b[7m";
  caps.underline = "\x1b[4m";
  caps.clear = "\x1b[H\x1b[2J";
  caps.margins_off = "\x1b[?7l";
  caps.margins_on = "\x1b[?7h";
  return caps;
}

int ViewTop(const TextScreen& screen, int rows) {
  // The top rows, unless the cursor is below them: then the rows that end
  // with the cursor's, so that the line being typed is always in sight.
  if (rows >= TextScreen::kRows || screen.cursor_y <= rows) return 1;
  return std::clamp(screen.cursor_y, 1, TextScreen::kRows) - rows + 1;
}

Frame FrameOf(const TextScreen& screen, int rows, int columns) {
  Frame frame;
  frame.rows = rows;
  frame.columns = columns;
  int top = ViewTop(screen, rows);
  int shown_rows = frame.ShownRows(), shown_columns = frame.ShownColumns();
  frame.cells.reserve(static_cast<std::size_t>(std::max(0, shown_rows * shown_columns)));
  for (int row = 0; row < shown_rows; ++row)
    for (int column = 1; column <= shown_columns; ++column)
      frame.cells.push_back(screen.At(column, top + row));
  frame.cursor_column = std::clamp(screen.cursor_x, 1, std::max(1, shown_columns));
  frame.cursor_row = std::clamp(screen.cursor_y - top + 1, 1, std::max(1, shown_rows));
  return frame;
}

// Where the terminal's cursor is and which attribute it writes with while
// a frame is drawn (columns and rows from 1; 0 or -1 when not known), and
// the bytes so far.
struct TerminalRenderer::Pen {
  std::string out;
  int rows = 0, columns = 0;  // the terminal's
  int column = 0;
  int row = 0;
  int attr = -1;
};

TerminalRenderer::TerminalRenderer(const TerminalCaps& caps) : caps_(caps) {
  for (int attr = 0; attr < 256; ++attr)
    rendition_[attr] = Rendition(caps_, static_cast<uint8_t>(attr));
}

void TerminalRenderer::MoveTo(Pen& pen, int column, int row) const {
  if (column == pen.column && row == pen.row) return;
  pen.out += caps_.move_cursor(row - 1, column - 1);
  pen.column = column;
  pen.row = row;
}

void TerminalRenderer::DrawCell(Pen& pen, const Frame& next, int column,
                                int row) const {
  // Writing the bottom-right cell of a terminal that wraps at once would
  // scroll the whole screen up: switch the wrap off for it, or leave it.
  bool scrolls = column == pen.columns && row == pen.rows && caps_.auto_margins &&
                 !caps_.deferred_wrap;
  if (scrolls && (caps_.margins_off.empty() || caps_.margins_on.empty())) return;
  const Cell& cell = next.At(column, row);
  MoveTo(pen, column, row);
  if (pen.attr < 0 || rendition_[pen.attr] != rendition_[cell.attr]) {
    pen.out += rendition_[cell.attr];
    pen.attr = cell.attr;
  }
  if (scrolls) pen.out += caps_.margins_off;
  pen.out += Cp437Utf8(cell.ch);
  if (scrolls) pen.out += caps_.margins_on;
  // In the terminal's last column the cursor waits to wrap (or has
  // wrapped): its place is not known until the next move.
  pen.column = column == pen.columns ? 0 : column + 1;
}

std::string TerminalRenderer::Render(const Frame* last, const Frame& next) const {
  bool full = last == nullptr || last->rows != next.rows || last->columns != next.columns;
  if (!full && *last == next) return {};
  // Someone else may have written to the terminal since the last frame (a
  // printer command's message): each frame sets cursor and attributes anew.
  Pen pen;
  pen.rows = next.rows;
  pen.columns = next.columns;
  if (full) {
    pen.out += caps_.sgr0;
    pen.out += caps_.clear;
    pen.column = 1;
    pen.row = 1;
  }
  int rows = next.ShownRows(), columns = next.ShownColumns();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (!full && next.At(column, row) == last->At(column, row)) continue;
      bool gap_is_short = pen.row == row && pen.column > 0 && pen.column < column &&
                          column - pen.column <= kLongestRewrittenGap;
      if (gap_is_short)
        for (int gap = pen.column; gap < column; ++gap) DrawCell(pen, next, gap, row);
      DrawCell(pen, next, column, row);
    }
  }
  if (rows > 0 && columns > 0) MoveTo(pen, next.cursor_column, next.cursor_row);
  return pen.out;
}

int LowestUsedRow(const Frame& frame) {
  for (int row = frame.ShownRows(); row > frame.cursor_row; --row) {
    for (int column = 1; column <= frame.ShownColumns(); ++column) {
      const Cell& cell = frame.At(column, row);
      // A blank shows nothing but its colour, which the shell's prompt may
      // as well cover.
      bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
      if (!blank) return row;
    }
  }
  return frame.cursor_row;
}
