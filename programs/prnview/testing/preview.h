#ifndef PROGRAMS_PRNVIEW_TESTING_PREVIEW_H_
#define PROGRAMS_PRNVIEW_TESTING_PREVIEW_H_

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "programs/prnview/page_model.h"
#include "programs/prnview/printer_language.h"

// A whole stream played onto pages, kept for a test to look at.
struct Preview {
  struct Unknown {
    uint64_t offset;
    std::string bytes;
  };
  std::vector<Page> pages;
  std::vector<Unknown> unknown;
  bool kind_assumed = false;

  // The glyph at `line` and `column` of page `page` (from 1), if any.
  const Glyph* At(std::size_t page, int line, int column) const {
    for (const Glyph& g : pages.at(page - 1).glyphs)
      if (g.line == line && g.column == column) return &g;
    return nullptr;
  }
  // The lines of page `page` that hold a character.
  int PrintedLines(std::size_t page) const {
    std::set<int> lines;
    for (const Glyph& g : pages.at(page - 1).glyphs) lines.insert(g.line);
    return static_cast<int>(lines.size());
  }
  // Columns from the line's start to its last character, the indent too.
  int Columns(std::size_t page, int line) const {
    int end = 0;
    for (const Glyph& g : pages.at(page - 1).glyphs)
      if (g.line == line) end = std::max(end, g.column + ((g.flags & kWideGlyph) ? 2 : 1));
    return end;
  }
  // The text of a line, blanks where nothing stands.
  std::string Text(std::size_t page, int line) const {
    std::string text(Columns(page, line), ' ');
    for (const Glyph& g : pages.at(page - 1).glyphs)
      if (g.line == line) text[g.column] = static_cast<char>(g.code);
    return text;
  }
};

inline Preview PreviewOf(const std::string& bytes, PageSetup setup = {},
                         std::optional<PrinterKind> kind = std::nullopt,
                         std::size_t piece = 0) {
  Preview preview;
  PageBuilder builder(setup, [&](const Page& page) { preview.pages.push_back(page); });
  StreamReader reader(kind, [&](const Command& c) {
    if (c.op == Op::kUnknown) preview.unknown.push_back({c.offset, std::string(c.bytes)});
    builder.Take(c);
  });
  if (piece == 0) piece = bytes.size() + 1;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    reader.Feed(std::string_view(bytes).substr(at, piece));
  reader.Finish();
  builder.Finish();
  preview.kind_assumed = reader.KindAssumed();
  return preview;
}

#endif  // PROGRAMS_PRNVIEW_TESTING_PREVIEW_H_
