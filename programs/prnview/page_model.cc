#include "programs/prnview/page_model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTabColumns = 8;
// Positions are sums of fractions of a point; this much off still counts
// as the same place.
constexpr double kSlack = 1e-6;
// Places on the paper are told apart to a thousandth of a point.
constexpr double kPlacesPerPoint = 1000;

double PageLength(const PageSetup& setup, double stream_length) {
  return setup.paper_sets_height ? setup.paper.height : stream_length;
}

constexpr std::array<int32_t, 2> kNoCells = {-1, -1};

// The envelope program prints four address lines on each envelope.
constexpr int kAddressLines = 4;

// A page length that the stream sets, within what a printer feeds.
double FedLength(double points) { return std::min(points, kMostPaperSide); }

int64_t PlaceOf(double x) { return std::llround(x * kPlacesPerPoint); }

}  // namespace

PageBuilder::PageBuilder(PageSetup setup, Sink sink)
    : setup_(setup), sink_(std::move(sink)) {
  page_.paper = setup_.paper;
}

double PageBuilder::CellWidth() const {
  if (head_.fifteen) return kFifteenWidth;
  if (head_.condensed) return head_.elite ? kCondensedEliteWidth : kCondensedWidth;
  return head_.elite ? kEliteWidth : kPicaWidth;
}

void PageBuilder::Take(const Command& c) {
  if (setup_.envelopes) EndEnvelope(c);
  switch (c.op) {
    case Op::kPrint: Print(c.bytes); break;
    case Op::kCarriageReturn: CarriageReturn(); break;
    case Op::kLineFeed: LineFeed(); break;
    case Op::kFormFeed: EndPage(); break;
    case Op::kTab: Tab(); break;
    case Op::kJobStart: {
      auto kind = static_cast<PrinterKind>(c.value);
      if (kind_ && *kind_ != kind) {
        // Another printer: its own paper and its own power-on state.
        if (used_) EndPage();
        head_ = Head{};
        x_ = 0;
        column_ = 0;
      }
      kind_ = kind;
      break;
    }
    case Op::kLineSpacing: head_.spacing = c.amount; break;
    case Op::kFeed:
      used_ = true;
      Feed(c.amount);
      break;
    case Op::kStoreSpacing: head_.stored_spacing = c.amount; break;
    case Op::kUseStoredSpacing: head_.spacing = head_.stored_spacing; break;
    case Op::kPageLength:
      if (c.value > 0 && head_.spacing > 0) {
        head_.page_length = FedLength(c.value * head_.spacing);
        head_.skip = 0;
      }
      break;
    case Op::kPageInches:
      head_.page_length = FedLength(c.value * kPointsPerInch);
      head_.skip = 0;
      break;
    case Op::kSkipPerforation: head_.skip = c.value * head_.spacing; break;
    case Op::kEmphasized: head_.emphasized = c.value; break;
    case Op::kDoubleStrike: head_.double_strike = c.value; break;
    case Op::kPica: head_.elite = head_.fifteen = false; break;
    case Op::kElite:
      head_.elite = true;
      head_.fifteen = false;
      break;
    case Op::kFifteen: head_.fifteen = true; break;
    case Op::kCondensed: head_.condensed = c.value; break;
    case Op::kPicaOnly: head_.elite = head_.condensed = head_.fifteen = false; break;
    case Op::kMasterSelect: MasterSelect(c.value); break;
    case Op::kWide: head_.wide = c.value; break;
    case Op::kWideLine: head_.wide_line = c.value; break;
    case Op::kHigh: head_.high = c.value; break;
    case Op::kMargins:
      if (c.amount > 0) SetRightMargin(static_cast<int>(c.amount));
      SetLeftMargin(c.value);
      break;
    case Op::kLeftMargin: SetLeftMargin(c.value); break;
    case Op::kRightMargin: SetRightMargin(c.value); break;
    case Op::kTabStops: SetTabStops(c.data); break;
    case Op::kBitImage: {
      // Nothing of the picture is drawn; the text after it stands beside.
      used_ = true;
      double to = std::max(x_, std::min(x_ + c.amount, head_.right));
      column_ += static_cast<int>(std::lround((to - x_) / CellWidth()));
      x_ = to;
      break;
    }
    case Op::kLetterQuality: head_.letter = c.value; break;
    case Op::kReset: {
      double length = head_.page_length;
      head_ = Head{};
      head_.page_length = length;  // the form stays as it is set
      break;
    }
    case Op::kNoEffect:
    case Op::kUnknown: break;
  }
}

void PageBuilder::SetLeftMargin(int columns) {
  // A left margin at or past the right one is not taken.
  if (columns * CellWidth() + kSlack >= head_.right) return;
  head_.margin_columns = columns;
  head_.margin = columns * CellWidth();
}

void PageBuilder::SetRightMargin(int columns) {
  double right = columns * CellWidth();
  // A right margin left of the left one is not taken.
  if (right > head_.margin + kSlack) head_.right = std::min(right, kPrintWidth);
}

void PageBuilder::MasterSelect(int bits) {
  head_.elite = bits & 1;
  head_.condensed = bits & 4;
  head_.emphasized = bits & 8;
  head_.double_strike = bits & 16;
  head_.wide = bits & 32;
  head_.fifteen = false;
}

void PageBuilder::SetTabStops(std::string_view columns) {
  std::vector<Head::TabStop> stops;
  for (char byte : columns) {
    int column = static_cast<unsigned char>(byte);
    // The stops go from left to right; one that does not is not taken.
    if (!stops.empty() && column <= stops.back().column) continue;
    stops.push_back({column * CellWidth(), column});
  }
  head_.tabs = std::move(stops);
}

void PageBuilder::Print(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // What the head prints with stays the same along the run, but for a
    // line wrap, which ends a line's wide print after the character that
    // wrapped.
    bool wide = head_.wide || head_.wide_line;
    double width = CellWidth() * (wide ? 2 : 1);
    int columns = wide ? 2 : 1;
    uint8_t flags = 0;
    if (head_.emphasized || head_.double_strike) flags |= kBold;
    if (wide) flags |= kWideGlyph;
    if (head_.high) flags |= kHighGlyph;
    if (head_.letter) flags |= kLetterGlyph;
    double height = head_.spacing > kSlack ? std::min(kCharacterHeight, head_.spacing)
                                           : kCharacterHeight;
    if (head_.high) height *= 2;
    double end = head_.right + kSlack;
    double edge = page_.paper.width + kSlack;
    used_ = true;
    std::vector<Glyph>& glyphs = page_.glyphs;
    if (!returned_ && glyphs.capacity() - glyphs.size() < bytes.size() - i)
      glyphs.reserve(std::max(2 * glyphs.capacity(), glyphs.size() + bytes.size() - i));
    for (; i < bytes.size(); ++i) {
      // A character that would pass the line's end goes to the next line.
      bool wrapped = x_ + width > end && x_ > head_.margin + kSlack;
      if (wrapped) {
        CarriageReturn();
        LineFeed();
        used_ = true;
      }
      if (x_ < head_.margin) {
        x_ = head_.margin;
        column_ = head_.margin_columns;
      }
      auto code = static_cast<uint8_t>(bytes[i]);
      // Blanks are not drawn; a text reader places words by their position.
      if (code != ' ') {
        Glyph glyph{kPrintAreaLeft + x_, y_, width, code, flags, line_, column_, height};
        bool past_edge = glyph.x + glyph.width > edge;
        if (!returned_) {
          // The carriage has only moved right on this line: a place of
          // its own.
          glyphs.push_back(glyph);
          if (past_edge && page_.past_edge++ == 0) page_.past_edge_line = line_;
        } else if (Place(glyph) && past_edge && page_.past_edge++ == 0) {
          page_.past_edge_line = line_;
        }
      }
      x_ += width;
      column_ += columns;
      if (wrapped) {
        ++i;
        break;
      }
    }
  }
}

bool PageBuilder::Place(const Glyph& glyph) {
  std::vector<Glyph>& glyphs = page_.glyphs;
  if (!returned_) {
    // The carriage has only moved right on this line: a place of its own.
    glyphs.push_back(glyph);
    return true;
  }
  if (cells_.empty()) {
    for (std::size_t i = line_start_; i < glyphs.size(); ++i) {
      std::array<int32_t, 2>& held = cells_.try_emplace(PlaceOf(glyphs[i].x), kNoCells).first->second;
      held[held[0] < 0 ? 0 : 1] = static_cast<int32_t>(i);
    }
  }
  auto [cell, fresh] = cells_.try_emplace(PlaceOf(glyph.x), kNoCells);
  std::array<int32_t, 2>& held = cell->second;
  for (int32_t at : held) {
    if (at >= 0 && glyphs[at].code == glyph.code) {
      // Struck again: the same character, darker.
      glyphs[at].flags |= glyph.flags | kBold;
      return false;
    }
  }
  if (held[1] >= 0) {
    glyphs[held[1]] = glyph;
    return false;
  }
  held[fresh ? 0 : 1] = static_cast<int32_t>(glyphs.size());
  glyphs.push_back(glyph);
  return true;
}

void PageBuilder::CarriageReturn() {
  x_ = head_.margin;
  column_ = head_.margin_columns;
  returned_ = true;
}

void PageBuilder::StartLine() {
  line_start_ = page_.glyphs.size();
  cells_.clear();
  returned_ = false;
}

void PageBuilder::LineFeed() {
  // A line feed also returns the carriage and ends a line's wide print.
  CarriageReturn();
  head_.wide_line = false;
  used_ = true;
  Feed(head_.spacing);
}

void PageBuilder::Feed(double points) {
  // Without a movement the next characters strike the same line.
  if (points <= kSlack) return;
  // The line's characters are no taller than the space the paper moved.
  for (std::size_t i = line_start_; i < page_.glyphs.size(); ++i) {
    Glyph& glyph = page_.glyphs[i];
    glyph.height = std::min(glyph.height, points * ((glyph.flags & kHighGlyph) ? 2 : 1));
  }
  StartLine();
  y_ += points;
  ++line_;
  double length = PageLength(setup_, head_.page_length);
  if (head_.skip > kSlack && y_ + kSlack >= length - head_.skip && y_ + kSlack < length) {
    // Skip over the perforation: the next line is the next page's first.
    EndPage();
    return;
  }
  while (y_ + kSlack >= length) {
    double past = y_ - length;
    EndPage();
    // Continuous paper: the line lands on the next page as far down as it
    // went past the fold.
    y_ = past > kSlack ? past : 0;
  }
}

void PageBuilder::EndPage() {
  page_.paper.height = PageLength(setup_, head_.page_length);
  sink_(page_);
  page_.glyphs.clear();
  page_.past_edge = 0;
  page_.past_edge_line = 0;
  ++page_.number;
  used_ = false;
  y_ = 0;
  line_ = 0;
  head_.wide_line = false;
  CarriageReturn();
  StartLine();
}

void PageBuilder::EndEnvelope(const Command& c) {
  bool done = !form_set_ && address_lines_ >= kAddressLines;
  switch (c.op) {
    case Op::kJobStart: form_set_ = false; return;
    case Op::kPageLength:
    case Op::kPageInches:
    case Op::kFormFeed:
      form_set_ = true;
      address_lines_ = 0;
      return;
    case Op::kPrint:
      // The next envelope's first line: the last one is done.
      if (done) {
        EndPage();
        address_lines_ = 0;
      }
      address_line_ = true;
      return;
    case Op::kLineFeed:
      // A high line has an empty line above it, which is the next
      // envelope's; at 4 lines an inch the empty line after each line is
      // the envelope's own.
      if (done && !address_line_ && head_.high) {
        EndPage();
        address_lines_ = 0;
      }
      if (address_line_) ++address_lines_;
      address_line_ = false;
      return;
    default: return;
  }
}

void PageBuilder::Tab() {
  if (head_.tabs) {
    for (const Head::TabStop& stop : *head_.tabs) {
      double at = head_.margin + stop.x;
      if (at <= x_ + kSlack) continue;
      if (at + kSlack > head_.right) return;  // past the line's end
      x_ = at;
      column_ = head_.margin_columns + stop.column;
      return;
    }
    return;  // no stop left on the line
  }
  double stop = kTabColumns * CellWidth();
  double from = x_ - head_.margin;
  double next = head_.margin + (std::floor(from / stop + kSlack) + 1) * stop;
  if (next + kSlack > head_.right) return;  // no stop left on the line
  x_ = next;
  int rel = column_ - head_.margin_columns;
  column_ = head_.margin_columns + (rel / kTabColumns + 1) * kTabColumns;
}

void PageBuilder::Finish() {
  if (used_) EndPage();
}
