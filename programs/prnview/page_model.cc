#include "programs/prnview/page_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "programs/prnview/character_sets.h"
#include "programs/prnview/image_dots.h"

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

// A place on the paper as one number: its row, then its column. Neither
// goes past 30 inches, 2,160,000 thousandths of a point.
constexpr int64_t kPlacesAcross = int64_t{1} << 32;
int64_t PlaceOf(double x, double y) {
  return std::llround(y * kPlacesPerPoint) * kPlacesAcross + std::llround(x * kPlacesPerPoint);
}

// The units of the positioning commands until ESC "(" "U" sets one.
constexpr double kAbsoluteXUnit = 72.0 / 60;
constexpr double kDraftRelativeUnit = 72.0 / 120;
constexpr double kLetterRelativeUnit = 72.0 / 180;
// ESC "(" "U"'s unit until one is set: a 360th of an inch.
constexpr double kDefinedUnit = 72.0 / 360;

// Where each score stands in the character's cell, and how thick it is,
// in parts of the cell's height: the underline on the lowest dot, the
// strike-through in the middle, the overline on the top.
struct ScorePlace {
  double middle;
  double thickness;
};
constexpr ScorePlace kScorePlaces[] = {{8.5 / 9, 1.0 / 9}, {4.5 / 9, 1.0 / 9}, {0.5 / 9, 1.0 / 9}};

// The images of a page hold at most this many bytes of dots (a page of
// 14 by 8.5 inches at 360 dots an inch both ways takes 2 MB); more are
// not kept.
constexpr int64_t kMostImageBytes = 32 << 20;

// Positions a run of characters takes are counted ahead at a pitch of at
// least this many points: the rounding of the sums stays far below it.
constexpr double kLeastCountedAdvance = 1e-3;

// Writes the glyphs of `count` bytes at `in` from `x` and `column` on,
// each at its code's character (`kCoded`: by the tables `code_of` and
// `flags_of`, else the byte itself), into `room` one after another;
// returns how many. `first` holds what they share. Out of line, the
// loop has the registers to itself, and nothing it writes can touch the
// run's state, which stays in them while the glyphs go down.
template <bool kCoded>
[[gnu::noinline]] std::size_t Lay(const uint8_t* in, std::size_t count, const uint8_t* code_of,
                                  const uint8_t* flags_of, Glyph first, double advance, int columns,
                                  double& x, int& column, std::byte* room) {
  const double y = first.y, width = first.width, height = first.height;
  const int line = first.line;
  const uint8_t flags = first.flags;
  double at = x;
  int col = column;
  std::byte* out = room;
  // The code and the flags side by side, as one number: one store.
  const unsigned flags_above = static_cast<unsigned>(flags) << 8;
  auto put = [&](unsigned byte, double cell_x, int cell_column) {
    unsigned code = kCoded ? code_of[byte] : byte;
    if (code == ' ') return;
    unsigned both = code | flags_above | (kCoded ? unsigned{flags_of[byte]} << 8 : 0);
    ::new (out) Glyph{kPrintAreaLeft + cell_x, y, width, static_cast<uint8_t>(both),
                      static_cast<uint8_t>(both >> 8), line, cell_column, height};
    out += sizeof(Glyph);
  };
  // Four characters a turn: the loop's own steps are a quarter as many.
  for (const uint8_t* fours = in + count - count % 4; in != fours; in += 4) {
    put(in[0], at, col);
    at += advance;
    put(in[1], at, col + columns);
    at += advance;
    put(in[2], at, col + 2 * columns);
    at += advance;
    put(in[3], at, col + 3 * columns);
    at += advance;
    col += 4 * columns;
  }
  for (const uint8_t* end = in + count % 4; in != end; ++in) {
    put(in[0], at, col);
    at += advance;
    col += columns;
  }
  x = at;
  column = col;
  return static_cast<std::size_t>(out - room) / sizeof(Glyph);
}

int16_t Signed(int value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// ESC "(" "v"'s count: its low 15 bits, bit 14 the sign (an upward move
// is 32768 less the units), as the printers' references give it; the
// 16-bit form of a short move up reads the same.
int SignedFifteen(int value) {
  int bits = value & 0x7FFF;
  return bits >= 0x4000 ? bits - 0x8000 : bits;
}

}  // namespace

PageBuilder::PageBuilder(PageSetup setup, Sink sink)
    : setup_(setup), sink_(std::move(sink)) {
  page_.paper = setup_.paper;
}

PageBuilder::Codes PageBuilder::CodesOf(const Head& head) {
  Codes codes;
  for (int byte = 0; byte < 256; ++byte) {
    int code = byte;
    if (head.italic_upper && code >= 128) {
      code -= 128;
      codes.flags[byte] = kItalic;
    }
    codes.code[byte] = InSet(head.charset, static_cast<uint8_t>(code));
    if (codes.code[byte] != byte || codes.flags[byte] != 0) codes.plain = false;
  }
  return codes;
}

double PageBuilder::CharacterHeight() const {
  return kind_ == EpsonLQ ? kTwentyFourPinHeight : kCharacterHeight;
}

double PageBuilder::CellWidth() const {
  if (head_.pitch > 0) return head_.pitch;
  if (head_.fifteen) return kFifteenWidth;
  if (head_.condensed) return head_.elite ? kCondensedEliteWidth : kCondensedWidth;
  return head_.elite ? kEliteWidth : kPicaWidth;
}

void PageBuilder::Take(const Command& c) {
  if (setup_.envelopes) EndEnvelope(c);
  switch (c.op) {
    case Op::kPrint: Print(c.data.empty() ? c.bytes : c.data); break;
    case Op::kCarriageReturn:
      if (head_.auto_line_feed) {
        LineFeed();
        break;
      }
      CarriageReturn();
      head_.wide_line = false;  // one line's wide print ends at a return too
      break;
    case Op::kAutoLineFeed: head_.auto_line_feed = c.value; break;
    case Op::kTabEvery: TabEvery(c.value, static_cast<int>(c.amount)); break;
    case Op::kSkip:
      if (c.value == 0) {
        // Blanks at the pitch in force.
        MoveTo(x_ + c.amount * (CellWidth() * (head_.wide || head_.wide_line ? 2 : 1) + head_.extra));
      } else if (c.value == 1) {
        for (int line = 0; line < static_cast<int>(c.amount); ++line) LineFeed();
      }
      break;
    case Op::kLineFeed: LineFeed(); break;
    case Op::kFormFeed: EndPage(); break;
    case Op::kTab: Tab(); break;
    case Op::kJobStart: {
      auto kind = static_cast<PrinterKind>(c.value);
      if (kind_ && *kind_ != kind) {
        // Another printer: its own paper and its own power-on state.
        if (used_) EndPage();
        head_ = Head{};
        codes_ = CodesOf(head_);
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
    case Op::kCharacterWidth:
      if (c.value >= 5) head_.pitch = c.amount;
      break;
    // A pitch chosen by name ends one set in points.
    case Op::kPica:
      head_.elite = head_.fifteen = false;
      head_.pitch = 0;
      break;
    case Op::kElite:
      head_.elite = true;
      head_.fifteen = false;
      head_.pitch = 0;
      break;
    case Op::kFifteen:
      head_.fifteen = true;
      head_.pitch = 0;
      break;
    case Op::kCondensed:
      head_.condensed = c.value;
      head_.pitch = 0;
      break;
    case Op::kPicaOnly:
      head_.elite = head_.condensed = head_.fifteen = false;
      head_.pitch = 0;
      break;
    case Op::kMasterSelect: MasterSelect(c.value); break;
    case Op::kWide:
      head_.wide = c.value;
      if (!c.value) head_.wide_line = false;
      break;
    case Op::kWideLine: head_.wide_line = c.value; break;
    case Op::kHigh:
      head_.high = c.value;
      // On a page's first line the printer leaves it for the next line.
      high_waits_ = c.value && line_ == 0;
      break;
    case Op::kMargins:
      if (c.amount > 0) SetRightMargin(static_cast<int>(c.amount));
      SetLeftMargin(c.value);
      break;
    case Op::kLeftMargin: SetLeftMargin(c.value); break;
    case Op::kRightMargin: SetRightMargin(c.value); break;
    case Op::kTabStops: SetTabStops(c.data); break;
    case Op::kBitImage: PrintImage(c); break;
    case Op::kLetterQuality: head_.letter = c.value; break;
    case Op::kReset: {
      double length = head_.page_length;
      head_ = Head{};
      codes_ = CodesOf(head_);
      head_.page_length = length;  // the form stays as it is set
      break;
    }
    case Op::kBackspace: Backspace(); break;
    case Op::kVerticalTab: VerticalTab(); break;
    case Op::kVerticalTabStops: SetVerticalTabs(c.data); break;
    case Op::kCancelLine: CancelLine(); break;
    case Op::kUnderline: head_.underline = c.value; break;
    case Op::kScore:
      if (c.value == 1) head_.underline = c.amount != 0;
      if (c.value == 2) head_.strike = c.amount != 0;
      if (c.value == 3) head_.overline = c.amount != 0;
      break;
    case Op::kOverline: head_.overline = c.value; break;
    case Op::kItalic: head_.italic = c.value; break;
    case Op::kScript: head_.script = c.value; break;
    case Op::kCharacterSet:
      head_.charset = c.value;
      codes_ = CodesOf(head_);
      break;
    case Op::kCodeTable:
      head_.italic_upper = c.value == 0;
      codes_ = CodesOf(head_);
      break;
    case Op::kCharacterSpacing: head_.extra = c.amount; break;
    case Op::kAbsoluteX:
      MoveTo(head_.margin + c.value * (head_.unit > 0 ? head_.unit : kAbsoluteXUnit));
      break;
    case Op::kRelativeX: {
      double unit = head_.unit > 0 ? head_.unit
                    : head_.letter ? kLetterRelativeUnit
                                   : kDraftRelativeUnit;
      MoveTo(x_ + Signed(c.value) * unit);
      break;
    }
    case Op::kPositionX:
      MoveTo(head_.margin + c.value * (head_.unit > 0 ? head_.unit : kDefinedUnit));
      break;
    case Op::kMoveX: MoveTo(x_ + c.amount); break;
    case Op::kPageFormat: SetPageFormat(c.value, c.amount); break;
    case Op::kAbsoluteY:
    case Op::kRelativeY: {
      // From the top margin down; no higher than it.
      double unit = head_.unit > 0 ? head_.unit : kDefinedUnit;
      double to = c.op == Op::kAbsoluteY ? head_.top + c.value * unit
                                         : y_ + SignedFifteen(c.value) * unit;
      used_ = true;
      if (to > y_) Feed(to - y_);
      else ReverseFeed(y_ - to);
      break;
    }
    case Op::kUnit: head_.unit = c.amount; break;
    case Op::kPageUnits:
      if (c.value > 0) {
        head_.page_length = FedLength(c.value * (head_.unit > 0 ? head_.unit : kDefinedUnit));
        head_.skip = 0;
      }
      break;
    case Op::kReverseFeed: ReverseFeed(c.amount); break;
    case Op::kDoubleHeightLine:
      // The low halves of the bytes: 1 normal, 2 double; the high half of
      // the height's: 1 single line feeds, 2 double.
      if ((c.value & 15) == 1 || (c.value & 15) == 2) head_.high = (c.value & 15) == 2;
      if ((c.value >> 4 & 15) == 1 || (c.value >> 4 & 15) == 2) head_.line_feeds = c.value >> 4 & 15;
      if ((static_cast<int>(c.amount) & 15) == 1 || (static_cast<int>(c.amount) & 15) == 2)
        head_.wide = (static_cast<int>(c.amount) & 15) == 2;
      break;
    case Op::kNoEffect:
    case Op::kUnknown: break;
  }
}

void PageBuilder::MoveTo(double x) {
  used_ = true;
  x = std::clamp(x, head_.margin, head_.right);
  column_ += static_cast<int>(std::lround((x - x_) / CellWidth()));
  if (x < x_ - kSlack) returned_ = true;
  x_ = x;
  line_start_pending_ = false;
}

void PageBuilder::SetPageFormat(int top, double bottom) {
  double unit = head_.unit > 0 ? head_.unit : kDefinedUnit;
  double from = top * unit, to = bottom * unit;
  // A bottom margin at or above the top one, or a top one past the
  // page's end, is not taken; the bottom one goes no lower than the end.
  double length = PageLength(setup_, head_.page_length);
  if (to <= from + kSlack || from + kSlack >= length) return;
  head_.top = from;
  head_.bottom = std::min(to, length);
  // Above the top margin nothing prints: the head goes down to it.
  if (y_ + kSlack < from) {
    StartLine();
    y_ = from;
  }
}

void PageBuilder::Backspace() {
  double width = CellWidth() * (head_.wide || head_.wide_line ? 2 : 1) + head_.extra;
  MoveTo(x_ - width);
}

void PageBuilder::CancelLine() {
  // What the head put down since the carriage returned (or the paper
  // moved) is not printed.
  if (page_.glyphs.size() > returned_glyphs_) page_.glyphs.resize(returned_glyphs_);
  if (page_.rules.size() > returned_rules_) page_.rules.resize(returned_rules_);
  for (int& rule : score_rules_)
    if (rule >= static_cast<int>(page_.rules.size())) rule = -1;
  cells_.clear();
  CarriageReturn();
}

void PageBuilder::TabEvery(int vertical, int every) {
  // The stops go as far as ESC "D" and ESC "B" set them.
  constexpr int kMostStops = 32;
  constexpr int kMostVerticalStops = 16;
  if (every <= 0 || vertical > 1) return;
  std::string stops;
  for (int stop = every; stop < 256 && static_cast<int>(stops.size()) <
                                           (vertical ? kMostVerticalStops : kMostStops);
       stop += every)
    stops += static_cast<char>(stop);
  if (vertical) SetVerticalTabs(stops);
  else SetTabStops(stops);
}

void PageBuilder::SetVerticalTabs(std::string_view lines) {
  head_.vertical_tabs.clear();
  for (char byte : lines) {
    double at = static_cast<unsigned char>(byte) * head_.spacing;
    // The stops go down the page; one that does not is not taken.
    if (!head_.vertical_tabs.empty() && at <= head_.vertical_tabs.back() + kSlack) continue;
    head_.vertical_tabs.push_back(at);
  }
}

void PageBuilder::VerticalTab() {
  // Without stops a vertical tab is a line feed; past the last one it
  // goes to the next page's top.
  if (head_.vertical_tabs.empty()) return LineFeed();
  CarriageReturn();
  head_.wide_line = false;
  used_ = true;
  for (double stop : head_.vertical_tabs) {
    if (stop > y_ + kSlack) return Feed(stop - y_);
  }
  EndPage();
}

void PageBuilder::ReverseFeed(double points) {
  if (points <= kSlack) return;
  used_ = true;
  StartLine();
  if (!reversed_) {
    reversed_ = true;
    line_start_ = 0;
    cells_.clear();
    returned_ = true;
  }
  y_ = std::max(head_.top, y_ - points);
}

void PageBuilder::PrintImage(const Command& c) {
  used_ = true;
  line_start_pending_ = false;
  const ImageLayout& layout = c.image;
  if (layout.columns <= 0 || layout.dot_width <= 0) return;
  // The head prints no column past the line's end.
  double room = std::max(0.0, head_.right - x_);
  int columns = std::min(layout.columns,
                         static_cast<int>(std::floor(room / layout.dot_width + kSlack)));
  PageImage image;
  image.x = kPrintAreaLeft + x_;
  image.y = y_;
  image.dot_width = layout.dot_width;
  image.dot_height = layout.dot_height;
  image.columns = columns;
  image.rows = layout.rows;
  std::size_t row_bytes = (static_cast<std::size_t>(columns) + 7) / 8;
  int64_t bytes = static_cast<int64_t>(row_bytes) * layout.rows;
  bool room_left = image_bytes_ + bytes <= kMostImageBytes;
  if (columns > 0 && !room_left) ++page_.images_left_out;
  bool ink = columns > 0 && room_left && DotRows(layout, c.data, columns, image.bits);
  // The head moves on by the whole picture; only dots are kept.
  MoveTo(x_ + columns * layout.dot_width);
  if (!ink) return;
  image_bytes_ += bytes;
  page_.images.push_back(std::move(image));
}

void PageBuilder::Score(double from, double to, double height) {
  if (to <= from + kSlack) return;
  double x0 = kPrintAreaLeft + from, x1 = kPrintAreaLeft + to;
  const bool on[] = {head_.underline, head_.strike, head_.overline};
  for (int kind = 0; kind < 3; ++kind) {
    if (!on[kind]) continue;
    double y = y_ + height * kScorePlaces[kind].middle;
    double thickness = height * kScorePlaces[kind].thickness;
    int& at = score_rules_[kind];
    if (at >= 0) {
      PageRule& rule = page_.rules[at];
      if (std::abs(rule.x1 - x0) < kSlack && std::abs(rule.y - y) < kSlack &&
          std::abs(rule.thickness - thickness) < kSlack) {
        rule.x1 = x1;
        continue;
      }
    }
    at = static_cast<int>(page_.rules.size());
    page_.rules.push_back({x0, x1, y, thickness});
  }
}

void PageBuilder::SetLeftMargin(int columns) {
  // A left margin at or past the right one is not taken.
  if (columns * CellWidth() + kSlack >= head_.right) return;
  head_.margin_columns = columns;
  head_.margin = columns * CellWidth();
  // It holds from the next line on, and on this one while the carriage
  // still stands at its start.
  if (line_start_pending_) {
    x_ = head_.margin;
    column_ = head_.margin_columns;
  }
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
  head_.italic = bits & 64;
  head_.underline = bits & 128;
  head_.pitch = 0;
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
    // Double height leaves out super- and subscript; on a page's first
    // line it waits for the next.
    bool high = head_.high && !high_waits_;
    if (head_.emphasized || head_.double_strike) flags |= kBold;
    if (wide) flags |= kWideGlyph;
    if (high) flags |= kHighGlyph;
    if (head_.letter) flags |= kLetterGlyph;
    if (head_.italic) flags |= kItalic;
    double height = CharacterHeight();
    if (high) {
      height *= 2;
    } else if (head_.script != 2) {
      flags |= head_.script == 0 ? kSuperscript : kSubscript;
      height *= kScriptSize;
    }
    double advance = width + head_.extra;
    bool scored = head_.underline || head_.strike || head_.overline;
    double end = head_.right + kSlack;
    double edge = page_.paper.width + kSlack;
    used_ = true;
    line_start_pending_ = false;
    std::vector<Glyph>& glyphs = page_.glyphs;
    // The scores in force run under the characters from here.
    double scored_from = x_;
    // The head's place in locals, which stay in registers while glyphs
    // go down; written back before anything that reads the members.
    double x = x_, y = y_;
    int column = column_, line = line_;
    const double margin = head_.margin + kSlack;
    if (!returned_) {
      // A straight run: while no character wraps, each glyph goes down
      // at the page's end, a place of its own; most of them a block at a
      // time, the last ones before the line's end one by one.
      i += Strike(bytes.substr(i), Glyph{0, y, width, 0, flags, line, 0, height}, advance,
                  columns, end, x, column);
      // Room for the rest, which go down one by one.
      if (i < bytes.size() && glyphs.capacity() - glyphs.size() < bytes.size() - i)
        glyphs.reserve(std::max(2 * glyphs.capacity(), glyphs.size() + bytes.size() - i));
      for (; i < bytes.size() && !(x + width > end && x > margin); ++i) {
        auto byte = static_cast<uint8_t>(bytes[i]);
        uint8_t code = codes_.code[byte];
        if (code != ' ') {
          double left = kPrintAreaLeft + x;
          glyphs.emplace_back(
              Glyph{left, y, width, code, static_cast<uint8_t>(flags | codes_.flags[byte]), line,
                    column, height});
          if (left + width > edge && page_.past_edge++ == 0) page_.past_edge_line = line;
        }
        x += advance;
        column += columns;
      }
    }
    // The rest, character by character: a wrap, or places struck again.
    for (; i < bytes.size(); ++i) {
      // A character that would pass the line's end goes to the next line.
      bool wrapped = x + width > end && x > margin;
      if (wrapped) {
        x_ = x;
        column_ = column;
        if (scored) Score(scored_from, x_, CharacterHeight());
        Wrap();
        scored_from = x = x_;
        column = column_;
        y = y_;
        line = line_;
      }
      auto byte = static_cast<uint8_t>(bytes[i]);
      uint8_t code = codes_.code[byte];
      // Blanks are not drawn; a text reader places words by their position.
      if (code != ' ') {
        uint8_t glyph_flags = flags | codes_.flags[byte];
        double left = kPrintAreaLeft + x;
        bool past_edge = left + width > edge;
        if (!returned_) {
          // The carriage has only moved right on this line: a place of
          // its own.
          glyphs.emplace_back(Glyph{left, y, width, code, glyph_flags, line, column, height});
          if (past_edge && page_.past_edge++ == 0) page_.past_edge_line = line;
        } else if (Place({left, y, width, code, glyph_flags, line, column, height}) && past_edge &&
                   page_.past_edge++ == 0) {
          page_.past_edge_line = line;
        }
      }
      x += advance;
      column += columns;
      if (wrapped) {
        ++i;
        break;
      }
    }
    x_ = x;
    column_ = column;
    if (scored) Score(scored_from, x_, CharacterHeight());
  }
}

// Inline in Print, its one caller.
[[gnu::always_inline]] inline std::size_t PageBuilder::Strike(std::string_view bytes,
                                                              const Glyph& first, double advance,
                                                              int columns, double end, double& x,
                                                              int& column) {
  if (!(advance >= kLeastCountedAdvance)) return 0;
  const double edge = page_.paper.width + kSlack;
  // A line's end before the paper's: no glyph before it stands past that.
  const bool inside = kPrintAreaLeft + end <= edge;
  // The block's glyphs, laid here before they go onto the page.
  alignas(Glyph) std::byte room[kBlock * sizeof(Glyph)];
  const auto* glyphs = reinterpret_cast<const Glyph*>(room);
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    // The characters whose cells end an advance or more before the line's
    // end, which the sums' rounding cannot move past it.
    double left = (end - first.width - x) / advance;
    if (!(left >= 1)) break;
    std::size_t count = std::min(bytes.size() - taken, kBlock);
    if (left < static_cast<double>(count)) count = static_cast<std::size_t>(left);  // its floor
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data() + taken);
    taken += count;
    std::size_t laid =
        codes_.plain
            ? Lay<false>(in, count, nullptr, nullptr, first, advance, columns, x, column, room)
            : Lay<true>(in, count, codes_.code.data(), codes_.flags.data(), first, advance,
                        columns, x, column, room);
    if (!inside) {
      for (const Glyph* glyph = glyphs; glyph != glyphs + laid; ++glyph)
        if (glyph->x + glyph->width > edge && page_.past_edge++ == 0)
          page_.past_edge_line = glyph->line;
    }
    page_.glyphs.insert(page_.glyphs.end(), glyphs, glyphs + laid);
  }
  return taken;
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
      std::array<int32_t, 2>& held = cells_.try_emplace(PlaceOf(glyphs[i].x, glyphs[i].y), kNoCells).first->second;
      held[held[0] < 0 ? 0 : 1] = static_cast<int32_t>(i);
    }
  }
  auto [cell, fresh] = cells_.try_emplace(PlaceOf(glyph.x, glyph.y), kNoCells);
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

void PageBuilder::Wrap() {
  CarriageReturn();
  LineFeed();
  used_ = true;
  line_start_pending_ = false;  // the character that wrapped prints there
}

void PageBuilder::CarriageReturn() {
  x_ = head_.margin;
  column_ = head_.margin_columns;
  returned_ = true;
  line_start_pending_ = true;
  returned_glyphs_ = page_.glyphs.size();
  returned_rules_ = page_.rules.size();
}

void PageBuilder::StartLine() {
  returned_glyphs_ = page_.glyphs.size();
  returned_rules_ = page_.rules.size();
  if (reversed_) {
    // The paper went back on this page: any line may be struck again, and
    // the places of the whole page are kept.
    returned_ = true;
  } else {
    line_start_ = page_.glyphs.size();
    if (!cells_.empty()) cells_.clear();
    returned_ = false;
  }
  high_waits_ = false;
  score_rules_ = {-1, -1, -1};
}

void PageBuilder::LineFeed() {
  // A line feed also returns the carriage and ends a line's wide print.
  CarriageReturn();
  head_.wide_line = false;
  used_ = true;
  Feed(head_.spacing * head_.line_feeds);
}

void PageBuilder::Feed(double points) {
  // Without a movement the next characters strike the same line.
  if (points <= kSlack) return;
  StartLine();
  y_ += points;
  ++line_;
  double length = PageLength(setup_, head_.page_length);
  if (head_.skip > kSlack && y_ + kSlack >= length - head_.skip && y_ + kSlack < length) {
    // Skip over the perforation: the next line is the next page's first.
    EndPage();
    return;
  }
  // A bottom margin ends the page there, and the next page's printing
  // begins at the top margin.
  if (head_.bottom > kSlack && head_.bottom < length) {
    if (y_ + kSlack >= head_.bottom) EndPage();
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
  std::size_t glyphs = page_.glyphs.size();
  sink_(page_);
  page_.glyphs.clear();
  // The sink may have taken the glyphs: room for as many as this page
  // held, as the next one likely holds about as many.
  page_.glyphs.reserve(glyphs);
  page_.images.clear();
  page_.rules.clear();
  image_bytes_ = 0;
  reversed_ = false;
  page_.past_edge = 0;
  page_.past_edge_line = 0;
  page_.images_left_out = 0;
  ++page_.number;
  used_ = false;
  y_ = head_.top < PageLength(setup_, head_.page_length) ? head_.top : 0;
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
      page_.envelope = !form_set_;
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
