/*
 * Turns a page's glyphs into rows of cells, then each row into UTF-8 text under a rule. Glyphs are
 * placed by line and column, so their order matters only where two share a cell. Bold is noted in
 * the cells either way and becomes escape codes only on request.
 */
#include "programs/prnview/text_pages.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr int kRuleWidth = 80;
constexpr std::string_view kBoldOn = "\x1b[1m";
constexpr std::string_view kBoldOff = "\x1b[22m";

struct Cell {
  uint8_t code = ' ';
  bool bold = false;
};

std::string Rule(int64_t number) {
  std::string text = "\u2500\u2500\u2500 page " + std::to_string(number) + " ";
  // Counts columns, not bytes, since each stroke takes three bytes: page 12 has used 9 + 2 + 1 =
  // 12, leaving 68 strokes.
  int drawn = 9 + static_cast<int>(std::to_string(number).size()) + 1;
  for (int i = drawn; i < kRuleWidth; ++i) text += "\u2500";
  return text + "\n";
}

std::string Row(const std::vector<Cell>& cells, bool bold) {
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1].code == ' ') --end;
  std::string text;
  bool in_bold = false;
  for (std::size_t i = 0; i < end; ++i) {
    // Blanks are left out because a space glyph matches an untouched cell's code and so gets
    // marked bold.
    bool want = bold && cells[i].bold && cells[i].code != ' ';
    if (want != in_bold) text += want ? kBoldOn : kBoldOff;
    in_bold = want;
    text += Cp437Utf8(cells[i].code);
  }
  if (in_bold) text += kBoldOff;
  return text + "\n";
}

}  // namespace

std::string PageAsText(const Page& page, bool bold) {
  std::string text = Rule(page.number);
  // With no glyphs this stays -1, which gives zero rows and the rule alone.
  int last_line = -1;
  for (const Glyph& g : page.glyphs) last_line = std::max(last_line, g.line);
  std::vector<std::vector<Cell>> rows(last_line + 1);
  for (const Glyph& g : page.glyphs) {
    std::vector<Cell>& row = rows[g.line];
    int span = (g.flags & kWideGlyph) ? 2 : 1;
    // A wide glyph at column 4 makes the row 6 cells long; cell 5 stays blank unless another glyph
    // lands there.
    if (row.size() < static_cast<std::size_t>(g.column + span)) row.resize(g.column + span);
    Cell& cell = row[g.column];
    // Struck twice in one place, a character prints darker.
    bool struck_again = cell.code == g.code;
    cell.code = g.code;
    cell.bold = (g.flags & kBold) || struck_again;
  }
  for (const std::vector<Cell>& row : rows) text += Row(row, bold);
  return text;
}
