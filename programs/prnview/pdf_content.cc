#include "programs/prnview/pdf_content.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "programs/prnview/bit_image.h"
#include "programs/prnview/glyph_geometry.h"
#include "programs/prnview/pdf_syntax.h"

namespace {

// Two places closer than this are one: positions go out to 1/1000 point.
constexpr double kSame = 1e-4;
// A run goes on over at most this many blanks; a wider gap starts anew.
constexpr int kMostBlanks = 40;
// A font drawn bold by thickening: its outline stroked as wide as a
// twenty-fourth of the em, as the picture thickens it.
constexpr double kEmboldening = 1.0 / 24;

using Drawn = PdfFonts::Drawn;

// As many blanks as a run takes between two characters, to be copied.
constexpr char kBlanks[kMostBlanks + 1] = "                                        ";
static_assert(sizeof kBlanks == kMostBlanks + 1 && kBlanks[kMostBlanks - 1] == ' ');

// The bits of a place or size, for telling whether two are the same one:
// such numbers are copied from glyph to glyph, never made anew, so their
// bits are equal where the numbers are (no page holds -0 or NaN).
inline uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

// Text render modes: filled, filled and stroked (thickened), unseen.
constexpr int kFilled = 0;
constexpr int kThickened = 2;
constexpr int kUnseen = 3;

// The run of text being written and what the page's text state holds.
struct Run {
  bool open = false;
  // What the characters of the run share.
  int font = -1;
  int group = -1;
  double advance = 0;
  uint8_t flags = 0;
  double height = 0;
  double width = 0;
  double y = 0;
  double next_x = 0;  // where the next character of the run stands
  bool blank_fits = false;  // the font's blank is as wide as the run's characters
  bool shape = false;       // the characters are drawn as shapes: their text is unseen
  const char* end = ")Tj\n";
  // The text state: what Tf, Tz, Tr and TL last set, whether Tm last
  // slanted the text, and the start of the line that Td and T* last moved
  // to, in thousandths of a point.
  int state_font = -1;
  double state_size = 0;
  double state_scale = 100;
  int state_mode = kFilled;
  bool state_slanted = false;
  int64_t leading = 0;
  int64_t line_x = 0;
  int64_t line_y = 0;
};

void StartRun(Run& run, const Glyph& glyph, const Drawn& drawn, double page_height,
              PdfFonts& fonts, int64_t order, std::string& content) {
  if (run.open) content += run.end;
  run.open = true;
  run.font = drawn.font;
  run.group = drawn.Group();
  run.advance = drawn.advance;
  run.flags = glyph.flags;
  run.height = glyph.height;
  run.width = glyph.width;
  run.y = glyph.y;
  run.shape = drawn.shape;
  const Drawn& blank = fonts.DrawnAs(glyph, ' ', order);
  run.blank_fits = blank.font == drawn.font && blank.advance == drawn.advance;
  // The font's size is the em box's height; the horizontal scale widens
  // or narrows the characters to fill their cells.
  double size = std::round(EmHeight(glyph, fonts.Set()) * 1e4) / 1e4;
  if (drawn.font != run.state_font || size != run.state_size) {
    content += "/F" + std::to_string(drawn.font) + ' ';
    PdfNumber(content, size, 4);
    content += " Tf\n";
    run.state_font = drawn.font;
    run.state_size = size;
  }
  double scale = std::round(1e5 * 100 * glyph.width / drawn.advance / size) / 1e5;
  if (scale != run.state_scale) {
    PdfNumber(content, scale, 5);
    content += " Tz\n";
    run.state_scale = scale;
  }
  int mode = drawn.shape ? kUnseen : drawn.embolden ? kThickened : kFilled;
  if (mode == kThickened) {
    content += "2 Tr ";
    PdfNumber(content, size * kEmboldening, 4);
    content += " w\n";
  } else if (mode != run.state_mode) {
    content += std::to_string(mode) + " Tr\n";
  }
  run.state_mode = mode;
  // Moves between exact thousandths of a point, so that they add up to
  // the places they stand for. A line below the last at the same indent
  // takes the leading's move. Slanted text, and the first upright text
  // after it, is placed by its whole matrix.
  int64_t x = std::llround(glyph.x * 1000);
  int64_t y = std::llround((page_height - BoxOf(glyph).Baseline()) * 1000);
  bool slanted = glyph.flags & kItalic;
  if (slanted || run.state_slanted) {
    content += "1 0 ";
    PdfNumber(content, slanted ? kItalicSlant : 0);
    content += " 1 ";
    PdfThousandths(content, x);
    content += ' ';
    PdfThousandths(content, y);
    content += " Tm\n";
    run.state_slanted = slanted;
    run.end = ")Tj\n";
  } else if (x == run.line_x && y < run.line_y) {
    if (run.line_y - y != run.leading) {
      run.leading = run.line_y - y;
      PdfThousandths(content, run.leading);
      content += " TL\n";
    }
    run.end = ")'\n";
  } else {
    PdfThousandths(content, x - run.line_x);
    content += ' ';
    PdfThousandths(content, y - run.line_y);
    content += " Td\n";
    run.end = ")Tj\n";
  }
  run.line_x = x;
  run.line_y = y;
  content += '(';
}

// The page's text; whether any of its characters is drawn as a shape.
bool Text(const Page& page, PdfFonts& fonts, int64_t order, std::string& content) {
  bool shapes = false;
  content += "BT\n";
  Run run;
  const Glyph* glyph = page.glyphs.data();
  const Glyph* const end = glyph + page.glyphs.size();
  while (glyph != end) {
    const Drawn& drawn = fonts.DrawnAs(*glyph, glyph->code, order);
    if (drawn.font < 0) {
      ++glyph;
      continue;
    }
    bool goes_on = run.open && glyph->y == run.y && glyph->flags == run.flags &&
                   glyph->width == run.width && glyph->height == run.height &&
                   drawn.Group() == run.group && drawn.advance == run.advance;
    // A character seen for the first time starts a run of its own where
    // blanks stand before it; the loop below takes the blanks after.
    if (!goes_on || std::abs(glyph->x - run.next_x) > kSame) {
      StartRun(run, *glyph, drawn, page.paper.height, fonts, order, content);
      shapes |= drawn.shape;
    }
    // The characters that follow on in the run, and the blanks between
    // them, gathered here: what they are compared with stays in registers.
    const uint64_t y = Bits(run.y), width = Bits(run.width), height = Bits(run.height),
                   advance = Bits(run.advance);
    const double cell = run.width;
    const uint8_t flags = run.flags;
    const int group = run.group;
    const bool blank_fits = run.blank_fits;
    const Drawn* faces = fonts.Face(flags);
    double next_x = glyph->x;
    char piece[4096];
    std::size_t used = 0;
    for (;;) {
      if (used + 2 + kMostBlanks > sizeof piece) {
        content.append(piece, used);
        used = 0;
      }
      uint8_t code = glyph->code;
      if (kEscaped[code]) {
        piece[used++] = '\\';
        piece[used++] = kEscaped[code];
      } else {
        piece[used++] = static_cast<char>(code);
      }
      next_x = glyph->x + glyph->width;
      ++glyph;
      if (glyph == end || Bits(glyph->y) != y || glyph->flags != flags ||
          Bits(glyph->width) != width || Bits(glyph->height) != height)
        break;
      // A code without a font is in no run's group; one not looked up yet
      // is, once the pages before have been made, as they left it.
      const Drawn* next = &faces[glyph->code];
      if (int next_group = next->Group(); next_group != group) {
        if (next_group != PdfFonts::kUnknown) break;
        next = &fonts.KnownAs(*glyph, glyph->code, order);
        if (next->Group() != group) break;
      }
      if (Bits(next->advance) != advance) break;
      double gap = glyph->x - next_x;
      if (std::abs(gap) <= kSame) continue;
      // Blanks between: whole cells, in a font whose blank is as wide.
      double cells = gap / cell;
      if (!blank_fits || !(cells > 0.5 && cells < kMostBlanks + 0.5)) break;
      auto blanks = static_cast<int>(cells + 0.5);
      if (std::abs(next_x + blanks * cell - glyph->x) > kSame) break;
      // All of them copied, the piece has room: fewer are kept.
      std::memcpy(piece + used, kBlanks, kMostBlanks);
      used += blanks;
    }
    content.append(piece, used);
    run.next_x = next_x;
  }
  if (run.open) content += run.end;
  content += "ET\n";
  return shapes;
}

// "x y w h re" of a rectangle given from its top-left on the page.
void Rectangle(std::string& content, double x, double y, double width, double height,
               double page_height) {
  PdfNumber(content, x);
  content += ' ';
  PdfNumber(content, page_height - y - height);
  content += ' ';
  PdfNumber(content, width);
  content += ' ';
  PdfNumber(content, height);
  content += " re\n";
}

void Images(const Page& page, std::string& content) {
  for (std::size_t i = 0; i < page.images.size(); ++i) {
    const PageImage& image = page.images[i];
    if (!ImageIsWhole(image)) continue;
    // The unit square of the image, stretched over its dots.
    double width = image.columns * image.dot_width, height = image.rows * image.dot_height;
    content += "q ";
    PdfNumber(content, width, 4);
    content += " 0 0 ";
    PdfNumber(content, height, 4);
    content += ' ';
    PdfNumber(content, image.x, 4);
    content += ' ';
    PdfNumber(content, page.paper.height - image.y - height, 4);
    content += " cm " + ImageName(i) + " Do Q\n";
  }
}

void Rules(const Page& page, std::string& content) {
  if (page.rules.empty()) return;
  for (const PageRule& rule : page.rules)
    Rectangle(content, rule.x0, rule.y - rule.thickness / 2, rule.x1 - rule.x0, rule.thickness,
              page.paper.height);
  content += "f\n";
}

void Shapes(const Page& page, std::string& content) {
  std::vector<ShapeRect> shapes = PageShapes(page);
  if (shapes.empty()) return;
  double ink = 1;
  content += "q\n";
  for (const ShapeRect& shape : shapes) {
    if (shape.ink != ink) {
      content += "f\n";
      PdfNumber(content, 1 - shape.ink);
      content += " g\n";
      ink = shape.ink;
    }
    Rectangle(content, shape.x, shape.y, shape.width, shape.height, page.paper.height);
  }
  content += "f\nQ\n";
}

}  // namespace

std::string ImageName(std::size_t index) { return "/I" + std::to_string(index); }

void PageContent(const Page& page, PdfFonts& fonts, std::string& content, int64_t order) {
  Images(page, content);
  Rules(page, content);
  // The shapes over the text, whose characters drawn as shapes are
  // unseen: only a page that holds such characters is looked through.
  if (Text(page, fonts, order, content)) Shapes(page, content);
}
