#ifndef PROGRAMS_PRNVIEW_PAGE_MODEL_H_
#define PROGRAMS_PRNVIEW_PAGE_MODEL_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "programs/prnview/paper.h"
#include "programs/prnview/printer_language.h"

// What the printer puts on paper: the commands of a stream played on a
// model of the print head, page after page. Positions are in points from
// the page's top-left corner.

// The print head's column 0 stands a quarter inch from the paper's left
// edge, and a line holds 8 inches (80 characters at pica).
constexpr double kPrintAreaLeft = 18;
constexpr double kPrintWidth = 576;

// Width of one character cell in points at each pitch.
constexpr double kPicaWidth = 72.0 / 10;
constexpr double kEliteWidth = 72.0 / 12;
constexpr double kCondensedWidth = 72.0 * 7 / 120;  // 17.1 characters per inch
constexpr double kCondensedEliteWidth = 72.0 / 20;

enum GlyphFlags : uint8_t {
  kBold = 1,     // emphasized or double strike
  kWideGlyph = 2,
  kHighGlyph = 4,
  kLetterGlyph = 8,  // letter quality: the finer face
};

struct Glyph {
  double x = 0;      // left edge of the character cell
  double y = 0;      // top of the line the character stands on
  double width = 0;  // of the cell: the pitch's width, twice it when wide
  uint8_t code = 0;  // code page 437
  uint8_t flags = 0;
  int line = 0;      // line feeds since the top of the page
  int column = 0;    // characters since the line's start, wide ones twice
  double height = 0;  // points; the height the character is drawn at
};

struct Page {
  int64_t number = 1;
  Paper paper;
  std::vector<Glyph> glyphs;
};

struct PageSetup {
  Paper paper = kLetter;
  // With a paper chosen (envelopes, labels) its height is the page; else
  // the page length that the stream sets, 11 inches until it sets one.
  bool paper_sets_height = false;
};

// Plays commands onto pages; each page goes to the sink as soon as the
// paper has moved past it, so memory does not grow with the page count.
class PageBuilder {
 public:
  using Sink = std::function<void(const Page&)>;
  PageBuilder(PageSetup setup, Sink sink);

  void Take(const Command& command);
  // The end of the stream: a page that holds anything goes out.
  void Finish();

  int64_t PagesDone() const { return page_.number - 1; }

 private:
  struct Head {
    double spacing = 12;         // points per line feed
    double stored_spacing = 12;  // the Proprinter's ESC "A" value
    double page_length = 11 * kPointsPerInch;
    bool elite = false;
    bool condensed = false;
    bool wide = false;
    bool high = false;
    bool emphasized = false;
    bool double_strike = false;
    bool letter = false;
    double margin = 0;       // points from column 0
    int margin_columns = 0;
  };

  double CellWidth() const;  // the pitch's, without wide
  void Print(uint8_t code);
  void CarriageReturn();
  void LineFeed();
  void EndPage();
  void Tab();

  PageSetup setup_;
  Sink sink_;
  Head head_;
  std::optional<PrinterKind> kind_;
  Page page_;
  bool used_ = false;  // the page holds a character or the paper moved
  double x_ = 0;       // from column 0
  double y_ = 0;
  int line_ = 0;
  int column_ = 0;
};

#endif  // PROGRAMS_PRNVIEW_PAGE_MODEL_H_
