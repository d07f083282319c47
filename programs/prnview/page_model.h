#ifndef PROGRAMS_PRNVIEW_PAGE_MODEL_H_
#define PROGRAMS_PRNVIEW_PAGE_MODEL_H_

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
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
constexpr double kFifteenWidth = 72.0 / 15;

// The height of a character, whatever the line spacing: nine dots of a
// 9-pin head (1/8 inch), 24 of a 24-pin one (24/180 inch). Double height
// is twice it; super- and subscript two thirds of it.
constexpr double kCharacterHeight = 9;
constexpr double kTwentyFourPinHeight = 9.6;

// Super- and subscript characters are this part of the full height.
constexpr double kScriptSize = 2.0 / 3;

enum GlyphFlags : uint8_t {
  kBold = 1,     // emphasized or double strike
  kWideGlyph = 2,
  kHighGlyph = 4,
  kLetterGlyph = 8,  // letter quality: the finer face
  kItalic = 16,
  kSuperscript = 32,  // the smaller size, in the line's upper half
  kSubscript = 64,    // the smaller size, in the line's lower half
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

// A bit image as the head printed it: dots in rows at the mode's density.
struct PageImage {
  double x = 0;           // left edge of the first column
  double y = 0;           // top of the first row
  double dot_width = 0;   // points from one column to the next
  double dot_height = 0;  // points from one row to the next
  int columns = 0;
  int rows = 0;
  // Row after row, each (columns + 7) / 8 bytes, the first column in the
  // high bit of the first byte; a set bit is a dot.
  std::vector<uint8_t> bits;
};

// A line the head draws beside the characters: underline, strike-through.
struct PageRule {
  double x0 = 0;  // from
  double x1 = 0;  // to
  double y = 0;   // the line's middle
  double thickness = 0;
};

struct Page {
  int64_t number = 1;
  Paper paper;
  std::vector<Glyph> glyphs;
  std::vector<PageImage> images;
  std::vector<PageRule> rules;
  // Glyphs that stand past the paper's right edge, and the line of the
  // first of them.
  int64_t past_edge = 0;
  int past_edge_line = 0;
  // Bit images not kept, as the page's images already held as many dots
  // as a page may hold.
  int64_t images_left_out = 0;
  // One envelope of the envelope program's stream (PageSetup::envelopes).
  bool envelope = false;
};

struct PageSetup {
  Paper paper = kLetter;
  // With a paper chosen (envelopes, labels) its height is the page; else
  // the page length that the stream sets, 11 inches until it sets one.
  bool paper_sets_height = false;
  // The paper is an envelope: the envelope program's stream (a set-up
  // that sets no page length, then address lines and no form feed) ends
  // an envelope after each four lines printed.
  bool envelopes = false;
};

// Plays commands onto pages; each page goes to the sink as soon as the
// paper has moved past it, so memory does not grow with the page count.
// Characters struck in one place while the paper stands still make one
// cell: the same character again is darker (bold), a different one is
// kept over it, as the ribbon inks both, and a third replaces the second.
// A page so holds at most two glyphs for each place on the paper.
class PageBuilder {
 public:
  // The sink may take the page's glyphs, leaving an empty vector in their place.
  using Sink = std::function<void(Page&)>;
  PageBuilder(PageSetup setup, Sink sink);

  void Take(const Command& command);
  // The end of the stream: a page that holds anything goes out.
  void Finish();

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
    bool fifteen = false;    // 15 characters per inch
    bool wide_line = false;  // wide to the line's end
    double margin = 0;       // points from column 0
    int margin_columns = 0;
    double right = kPrintWidth;  // the line's end, points from column 0
    // Set tab stops, from the margin; without them one every 8 columns.
    struct TabStop {
      double x;
      int column;
    };
    std::optional<std::vector<TabStop>> tabs;
    double skip = 0;  // points left blank above the page's end
    // ESC "(" "c": where printing begins on a page and where the page
    // ends, points below its top; a bottom of 0 is the page's end.
    double top = 0;
    double bottom = 0;
    bool italic = false;
    bool italic_upper = false;  // codes 128-255 print as 0-127 in italic
    bool underline = false;
    bool strike = false;
    bool overline = false;
    int script = 2;             // 0 superscript, 1 subscript, 2 neither
    int charset = 0;            // the international set
    double extra = 0;           // points after each character
    bool auto_line_feed = false;  // the Proprinter's ESC "5" 1
    int line_feeds = 1;           // lines a line feed moves (ESC "[" "@")
    double pitch = 0;           // points a character, when set so; else the pitch's
    double unit = 0;            // of the positions; 0 each command's own
    std::vector<double> vertical_tabs;  // points from the page's top
  };

  // What each byte prints in the head's character set and code table:
  // its code page 437 character and the flags it adds; plain when every
  // byte prints as itself and adds none.
  struct Codes {
    std::array<uint8_t, 256> code;
    std::array<uint8_t, 256> flags{};
    bool plain = true;
  };
  static Codes CodesOf(const Head& head);

  double CellWidth() const;  // the pitch's, without wide
  double CharacterHeight() const;  // the kind's, without double height
  // Prints a run of characters.
  void Print(std::string_view bytes);
  // Strikes the characters at the start of `bytes` that certainly stand
  // before the line's end, onto places of their own (the carriage only
  // moved right), kBlock bytes at a time, each glyph written once in its
  // place; `first` holds what the run's glyphs share. Moves `x` and
  // `column` on past them and returns the bytes taken.
  static constexpr std::size_t kBlock = 128;
  std::size_t Strike(std::string_view bytes, const Glyph& first, double advance, int columns,
                     double end, double& x, int& column);
  void CarriageReturn();
  // Goes on to the next line, for a character past the line's end; kept
  // out of the loop over the characters, which stays small.
  [[gnu::noinline]] void Wrap();
  void LineFeed();
  // Moves the paper `points` up; a page that fills goes out.
  void Feed(double points);
  void EndPage();
  // On envelopes, ends the envelope that `command` comes after, if any.
  void EndEnvelope(const Command& command);
  void Tab();
  void SetTabStops(std::string_view columns);
  void SetVerticalTabs(std::string_view lines);
  // Stops every `every` columns (or lines, `vertical` 1).
  void TabEvery(int vertical, int every);
  void VerticalTab();
  void Backspace();
  void CancelLine();
  // Moves the paper back `points`, no higher than the page's top.
  void ReverseFeed(double points);
  // Moves the carriage to `x` points from column 0, within the margins.
  void MoveTo(double x);
  // Sets the top and bottom margins, `top` and `bottom` units below the
  // page's top.
  void SetPageFormat(int top, double bottom);
  void PrintImage(const Command& command);
  // Draws the scores in force under (through, over) the characters from
  // `from` to `to`, points from column 0.
  void Score(double from, double to, double height);
  void SetLeftMargin(int columns);
  void SetRightMargin(int columns);  // the line's last column
  void MasterSelect(int bits);
  // Puts `glyph` in its place; false when it took one that held a glyph.
  bool Place(const Glyph& glyph);
  // The paper has moved: the characters after it strike fresh places.
  void StartLine();

  PageSetup setup_;
  Sink sink_;
  Head head_;
  Codes codes_ = CodesOf(Head{});
  std::optional<PrinterKind> kind_;
  Page page_;
  bool used_ = false;  // the page holds a character or the paper moved
  double x_ = 0;       // from column 0
  double y_ = 0;
  int line_ = 0;
  int column_ = 0;
  // Since the paper last moved: the first glyph on the line at y_ (on the
  // whole page once the paper went back), whether the carriage went back
  // over it, and then the glyphs of each place by position (-1 for none).
  std::size_t line_start_ = 0;
  bool returned_ = false;
  std::unordered_map<int64_t, std::array<int32_t, 2>> cells_;
  // The envelope program's envelopes: address lines printed on this one,
  // whether the line at the head holds one, and whether the job set a
  // page length or fed a form (then it is not the envelope program's).
  int address_lines_ = 0;
  bool address_line_ = false;
  bool form_set_ = false;
  // Since the carriage last returned: nothing printed or moved yet; since
  // it returned or the paper moved: the first glyph and rule put down.
  bool line_start_pending_ = true;
  std::size_t returned_glyphs_ = 0;
  std::size_t returned_rules_ = 0;
  // Double height turned on on the page's first line waits for the next.
  bool high_waits_ = false;
  // The rule each score (under, through, over) grows since the paper
  // moved, -1 for none.
  std::array<int, 3> score_rules_ = {-1, -1, -1};
  int64_t image_bytes_ = 0;  // of the page's images
  bool reversed_ = false;    // the paper went back on this page
};

#endif  // PROGRAMS_PRNVIEW_PAGE_MODEL_H_
