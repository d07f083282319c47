#include "programs/prnview/page_model.h"

#include <cmath>

namespace {

constexpr int kTabColumns = 8;
// Positions are sums of fractions of a point; this much off still counts
// as the same place.
constexpr double kSlack = 1e-6;

double PageLength(const PageSetup& setup, double stream_length) {
  return setup.paper_sets_height ? setup.paper.height : stream_length;
}

}  // namespace

PageBuilder::PageBuilder(PageSetup setup, Sink sink)
    : setup_(setup), sink_(std::move(sink)) {
  page_.paper = setup_.paper;
}

double PageBuilder::CellWidth() const {
  if (head_.condensed) return head_.elite ? kCondensedEliteWidth : kCondensedWidth;
  return head_.elite ? kEliteWidth : kPicaWidth;
}

void PageBuilder::Take(const Command& c) {
  switch (c.op) {
    case Op::kPrint:
      for (char byte : c.bytes) Print(static_cast<uint8_t>(byte));
      break;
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
    case Op::kStoreSpacing: head_.stored_spacing = c.amount; break;
    case Op::kUseStoredSpacing: head_.spacing = head_.stored_spacing; break;
    case Op::kPageLength:
      if (c.value > 0) head_.page_length = c.value * head_.spacing;
      break;
    case Op::kEmphasized: head_.emphasized = c.value; break;
    case Op::kDoubleStrike: head_.double_strike = c.value; break;
    case Op::kPica: head_.elite = false; break;
    case Op::kElite: head_.elite = true; break;
    case Op::kCondensed: head_.condensed = c.value; break;
    case Op::kPicaOnly: head_.elite = head_.condensed = false; break;
    case Op::kWide: head_.wide = c.value; break;
    case Op::kHigh: head_.high = c.value; break;
    case Op::kLeftMargin:
      head_.margin_columns = c.value;
      head_.margin = c.value * CellWidth();
      break;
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

void PageBuilder::Print(uint8_t code) {
  double width = CellWidth() * (head_.wide ? 2 : 1);
  // A character that would pass the line's end goes to the next line.
  if (x_ + width > kPrintWidth + kSlack && x_ > head_.margin + kSlack) {
    CarriageReturn();
    LineFeed();
  }
  if (x_ < head_.margin) {
    x_ = head_.margin;
    column_ = head_.margin_columns;
  }
  uint8_t flags = 0;
  if (head_.emphasized || head_.double_strike) flags |= kBold;
  if (head_.wide) flags |= kWideGlyph;
  if (head_.high) flags |= kHighGlyph;
  if (head_.letter) flags |= kLetterGlyph;
  // Blanks are not drawn; a text reader places words by their position.
  if (code != ' ')
    page_.glyphs.push_back({kPrintAreaLeft + x_, y_, width, code, flags, line_, column_});
  used_ = true;
  x_ += width;
  column_ += head_.wide ? 2 : 1;
}

void PageBuilder::CarriageReturn() {
  x_ = head_.margin;
  column_ = head_.margin_columns;
}

void PageBuilder::LineFeed() {
  // A line feed also returns the carriage.
  CarriageReturn();
  used_ = true;
  y_ += head_.spacing;
  ++line_;
  double length = PageLength(setup_, head_.page_length);
  if (y_ + kSlack >= length) {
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
  ++page_.number;
  used_ = false;
  y_ = 0;
  line_ = 0;
  CarriageReturn();
}

void PageBuilder::Tab() {
  double stop = kTabColumns * CellWidth();
  double from = x_ - head_.margin;
  double next = head_.margin + (std::floor(from / stop + kSlack) + 1) * stop;
  if (next + kSlack > kPrintWidth) return;  // no stop left on the line
  x_ = next;
  int rel = column_ - head_.margin_columns;
  column_ = head_.margin_columns + (rel / kTabColumns + 1) * kTabColumns;
}

void PageBuilder::Finish() {
  if (used_) EndPage();
}
