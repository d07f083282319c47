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
    if (kBrightness[bg] > kBrightness[fg]) sgr += caps.reverse;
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

TerminalCaps AnsiCaps(int rows, int columns, int colors) {
  TerminalCaps caps;
  caps.rows = rows;
  caps.columns = columns;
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
  caps.clear = "\x1b[H\x1b[2J";
  caps.margins_off = "\x1b[?7l";
  caps.margins_on = "\x1b[?7h";
  return caps;
}

TerminalRenderer::TerminalRenderer(TerminalCaps caps) : caps_(std::move(caps)) {
  for (int attr = 0; attr < 256; ++attr)
    rendition_[attr] = Rendition(caps_, static_cast<uint8_t>(attr));
}

void TerminalRenderer::Resize(int rows, int columns) {
  caps_.rows = rows;
  caps_.columns = columns;
  Invalidate();
}

bool TerminalRenderer::IsTerminalsLastCell(int column, int row) const {
  return column == caps_.columns && row == caps_.rows;
}

void TerminalRenderer::MoveTo(std::string& out, int column, int row) {
  if (column == cursor_column_ && row == cursor_row_) return;
  out += caps_.move_cursor(row - 1, column - 1);
  cursor_column_ = column;
  cursor_row_ = row;
}

void TerminalRenderer::DrawCell(std::string& out, const TextScreen& next,
                                int column, int row) {
  // Writing the bottom-right cell of a terminal that wraps at once would
  // scroll the whole screen up: switch the wrap off for it, or leave it.
  bool scrolls = IsTerminalsLastCell(column, row) && caps_.auto_margins &&
                 !caps_.deferred_wrap;
  if (scrolls && (caps_.margins_off.empty() || caps_.margins_on.empty())) return;
  const Cell& cell = next.At(column, row);
  MoveTo(out, column, row);
  if (current_attr_ < 0 || rendition_[current_attr_] != rendition_[cell.attr]) {
    out += rendition_[cell.attr];
    current_attr_ = cell.attr;
  }
  if (scrolls) out += caps_.margins_off;
  out += Cp437Utf8(cell.ch);
  if (scrolls) out += caps_.margins_on;
  // In the terminal's last column the cursor waits to wrap (or has
  // wrapped): its place is not known until the next move.
  cursor_column_ = column == caps_.columns ? 0 : column + 1;
}

std::string TerminalRenderer::Render(const TextScreen& next) {
  std::string out;
  bool full = !have_last_;
  if (!full && next == last_) return out;
  // Someone else may have written to the terminal since the last frame (a
  // printer command's message): each frame sets cursor and attributes anew.
  cursor_column_ = 0;
  cursor_row_ = 0;
  current_attr_ = -1;
  if (full) {
    out += caps_.sgr0;
    out += caps_.clear;
    cursor_column_ = 1;
    cursor_row_ = 1;
  }
  int rows = std::min(TextScreen::kRows, caps_.rows);
  int columns = std::min(TextScreen::kColumns, caps_.columns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (!full && next.At(column, row) == last_.At(column, row)) continue;
      bool gap_is_short = cursor_row_ == row && cursor_column_ > 0 &&
                          cursor_column_ < column &&
                          column - cursor_column_ <= kLongestRewrittenGap;
      if (gap_is_short)
        for (int gap = cursor_column_; gap < column; ++gap) DrawCell(out, next, gap, row);
      DrawCell(out, next, column, row);
    }
  }
  if (rows > 0 && columns > 0)
    MoveTo(out, std::clamp(next.cursor_x, 1, columns),
           std::clamp(next.cursor_y, 1, rows));
  last_ = next;
  have_last_ = true;
  return out;
}

int LowestUsedRow(const TextScreen& screen) {
  for (int row = TextScreen::kRows; row > screen.cursor_y; --row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
      if (!blank || Background(cell.attr) != 0) return row;
    }
  }
  return screen.cursor_y;
}
