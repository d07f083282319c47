#include "programs/prnview/glyph_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The arms of a box-drawing character, each none, single or double.
enum Arm : uint8_t { kNone = 0, kSingle = 1, kDouble = 2 };
struct Arms {
  uint8_t up = kNone, down = kNone, left = kNone, right = kNone;
};

// What a shape character is: the lines of its arms, a block of the cell,
// or a shade over the whole cell.
enum class ShapeKind : uint8_t { kNone, kLines, kBlock, kShade };
struct Shape {
  ShapeKind kind = ShapeKind::kNone;
  Arms arms;
  // A block: the part of the cell it fills, as fractions; a shade: its ink.
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  double ink = 1;
};

constexpr Shape Lines(uint8_t up, uint8_t down, uint8_t left, uint8_t right) {
  Shape shape;
  shape.kind = ShapeKind::kLines;
  shape.arms = {up, down, left, right};
  return shape;
}

constexpr Shape Block(double x0, double y0, double x1, double y1) {
  Shape shape;
  shape.kind = ShapeKind::kBlock;
  shape.x0 = x0;
  shape.y0 = y0;
  shape.x1 = x1;
  shape.y1 = y1;
  return shape;
}

constexpr Shape Shade(double ink) {
  Shape shape;
  shape.kind = ShapeKind::kShade;
  shape.ink = ink;
  return shape;
}

// Code page 437's shapes: the shades, the box-drawing characters and the
// blocks, 176 to 223.
constexpr std::array<Shape, 256> kShapes = [] {
  std::array<Shape, 256> shapes = {};
  constexpr uint8_t S = kSingle, D = kDouble, N = kNone;
  shapes[0xB0] = Shade(0.25);
  shapes[0xB1] = Shade(0.5);
  shapes[0xB2] = Shade(0.75);
  shapes[0xB3] = Lines(S, S, N, N);  // │
  shapes[0xB4] = Lines(S, S, S, N);  // ┤
  shapes[0xB5] = Lines(S, S, D, N);  // ╡
  shapes[0xB6] = Lines(D, D, S, N);  // ╢
  shapes[0xB7] = Lines(N, D, S, N);  // ╖
  shapes[0xB8] = Lines(N, S, D, N);  // ╕
  shapes[0xB9] = Lines(D, D, D, N);  // ╣
  shapes[0xBA] = Lines(D, D, N, N);  // ║
  shapes[0xBB] = Lines(N, D, D, N);  // ╗
  shapes[0xBC] = Lines(D, N, D, N);  // ╝
  shapes[0xBD] = Lines(D, N, S, N);  // ╜
  shapes[0xBE] = Lines(S, N, D, N);  // ╛
  shapes[0xBF] = Lines(N, S, S, N);  // ┐
  shapes[0xC0] = Lines(S, N, N, S);  // └
  shapes[0xC1] = Lines(S, N, S, S);  // ┴
  shapes[0xC2] = Lines(N, S, S, S);  // ┬
  shapes[0xC3] = Lines(S, S, N, S);  // ├
  shapes[0xC4] = Lines(N, N, S, S);  // ─
  shapes[0xC5] = Lines(S, S, S, S);  // ┼
  shapes[0xC6] = Lines(S, S, N, D);  // ╞
  shapes[0xC7] = Lines(D, D, N, S);  // ╟
  shapes[0xC8] = Lines(D, N, N, D);  // ╚
  shapes[0xC9] = Lines(N, D, N, D);  // ╔
  shapes[0xCA] = Lines(D, N, D, D);  // ╩
  shapes[0xCB] = Lines(N, D, D, D);  // ╦
  shapes[0xCC] = Lines(D, D, N, D);  // ╠
  shapes[0xCD] = Lines(N, N, D, D);  // ═
  shapes[0xCE] = Lines(D, D, D, D);  // ╬
  shapes[0xCF] = Lines(S, N, D, D);  // ╧
  shapes[0xD0] = Lines(D, N, S, S);  // ╨
  shapes[0xD1] = Lines(N, S, D, D);  // ╤
  shapes[0xD2] = Lines(N, D, S, S);  // ╥
  shapes[0xD3] = Lines(D, N, N, S);  // ╙
  shapes[0xD4] = Lines(S, N, N, D);  // ╘
  shapes[0xD5] = Lines(N, S, N, D);  // ╒
  shapes[0xD6] = Lines(N, D, N, S);  // ╓
  shapes[0xD7] = Lines(D, D, S, S);  // ╫
  shapes[0xD8] = Lines(S, S, D, D);  // ╪
  shapes[0xD9] = Lines(S, N, S, N);  // ┘
  shapes[0xDA] = Lines(N, S, N, S);  // ┌
  shapes[0xDB] = Block(0, 0, 1, 1);      // █
  shapes[0xDC] = Block(0, 0.5, 1, 1);    // ▄
  shapes[0xDD] = Block(0, 0, 0.5, 1);    // ▌
  shapes[0xDE] = Block(0.5, 0, 1, 1);    // ▐
  shapes[0xDF] = Block(0, 0, 1, 0.5);    // ▀
  return shapes;
}();

// The same, one byte a code, for the pages' pass over every character.
constexpr std::array<bool, 256> kIsShape = [] {
  std::array<bool, 256> is = {};
  for (int code = 0; code < 256; ++code) is[code] = kShapes[code].kind != ShapeKind::kNone;
  return is;
}();

// A line's stroke is an eighth of the cell's smaller side; the two
// strokes of a double line stand this many strokes from the middle.
constexpr double kStrokeShare = 1.0 / 8;
constexpr double kDoubleApart = 1.5;
constexpr double kSame = 1e-3;

struct Geometry {
  double cx, cy;       // the cell's middle
  double stroke;       // a stroke's thickness
  double apart;        // a double line's strokes from the middle
};

// Where one stroke of a double arm starts, as a distance from the cell's
// middle out along the arm: the stroke on the side whose crossing arm is
// `side`, the crossing arm on the other side being `other`.
double DoubleStart(uint8_t side, uint8_t other, const Geometry& g) {
  if (side == kDouble) return g.apart - g.stroke / 2;  // an inner corner
  if (side == kSingle) return -g.stroke / 2;  // meets the single line across
  if (other == kDouble) return -g.apart - g.stroke / 2;  // an outer corner
  return -g.stroke / 2;  // a straight line, or it meets a single line across
}

class ShapeMaker {
 public:
  explicit ShapeMaker(std::vector<ShapeRect>& out) : out_(out) {}

  void Rect(double x0, double y0, double x1, double y1, double ink = 1) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    out_.push_back({x0, y0, x1 - x0, y1 - y0, ink});
  }

  // The lines of `arms` in `box`; the down arm reaches `bottom`.
  void Lines(const Arms& arms, const GlyphBox& box, double bottom) {
    Geometry g;
    g.cx = box.left + box.width / 2;
    g.cy = box.top + box.height / 2;
    g.stroke = std::min(box.width, box.height) * kStrokeShare;
    g.apart = g.stroke * kDoubleApart;
    const double h = g.stroke / 2;
    const double right = box.left + box.width, top = box.top;
    bool cross_double = arms.left == kDouble || arms.right == kDouble;
    bool upright_double = arms.up == kDouble || arms.down == kDouble;
    // Vertical arms.
    struct Vertical {
      uint8_t arm;
      double end;
      double sign;  // -1 up, +1 down
    } verticals[] = {{arms.up, top, -1}, {arms.down, bottom, 1}};
    for (const Vertical& v : verticals) {
      if (v.arm == kSingle) {
        double back = cross_double ? g.apart + h : h;
        Rect(g.cx - h, g.cy - v.sign * back, g.cx + h, v.end);
      } else if (v.arm == kDouble) {
        // The left stroke, then the right.
        double left_start = DoubleStart(arms.left, arms.right, g);
        double right_start = DoubleStart(arms.right, arms.left, g);
        Rect(g.cx - g.apart - h, g.cy + v.sign * left_start, g.cx - g.apart + h, v.end);
        Rect(g.cx + g.apart - h, g.cy + v.sign * right_start, g.cx + g.apart + h, v.end);
      }
    }
    struct Horizontal {
      uint8_t arm;
      double end;
      double sign;  // -1 left, +1 right
    } horizontals[] = {{arms.left, box.left, -1}, {arms.right, right, 1}};
    for (const Horizontal& a : horizontals) {
      if (a.arm == kSingle) {
        double back = upright_double ? g.apart + h : h;
        Rect(g.cx - a.sign * back, g.cy - h, a.end, g.cy + h);
      } else if (a.arm == kDouble) {
        double upper_start = DoubleStart(arms.up, arms.down, g);
        double lower_start = DoubleStart(arms.down, arms.up, g);
        Rect(g.cx + a.sign * upper_start, g.cy - g.apart - h, a.end, g.cy - g.apart + h);
        Rect(g.cx + a.sign * lower_start, g.cy + g.apart - h, a.end, g.cy + g.apart + h);
      }
    }
  }

 private:
  std::vector<ShapeRect>& out_;
};

}  // namespace

FaceStyle StyleOf(const Glyph& glyph) {
  bool bold = glyph.flags & kBold;
  if (glyph.flags & kLetterGlyph) return bold ? FaceStyle::kLetterBold : FaceStyle::kLetter;
  return bold ? FaceStyle::kDraftBold : FaceStyle::kDraft;
}

double EmHeight(const Glyph& glyph, const FontSet& fonts) {
  return kCapShare * BoxOf(glyph).height / fonts.CapHeight(StyleOf(glyph));
}

bool IsDrawnAsShape(uint8_t code) { return kIsShape[code]; }

std::vector<ShapeRect> PageShapes(const Page& page) {
  std::vector<ShapeRect> out;
  std::vector<const Glyph*> shaped;
  for (const Glyph& glyph : page.glyphs)
    if (kIsShape[glyph.code]) shaped.push_back(&glyph);
  if (shaped.empty()) return out;
  // By column, then from the top down, so that the character below one
  // is the next in the list.
  std::sort(shaped.begin(), shaped.end(), [](const Glyph* a, const Glyph* b) {
    if (std::abs(a->x - b->x) > kSame) return a->x < b->x;
    return a->y < b->y;
  });
  ShapeMaker maker(out);
  for (std::size_t i = 0; i < shaped.size(); ++i) {
    const Glyph& glyph = *shaped[i];
    const Shape& shape = kShapes[glyph.code];
    GlyphBox box = BoxOf(glyph);
    if (shape.kind == ShapeKind::kShade) {
      maker.Rect(box.left, box.top, box.left + box.width, box.top + box.height, shape.ink);
      continue;
    }
    if (shape.kind == ShapeKind::kBlock) {
      maker.Rect(box.left + shape.x0 * box.width, box.top + shape.y0 * box.height,
                 box.left + shape.x1 * box.width, box.top + shape.y1 * box.height);
      continue;
    }
    double bottom = box.top + box.height;
    if (shape.arms.down != kNone && i + 1 < shaped.size()) {
      const Glyph& below = *shaped[i + 1];
      GlyphBox next = BoxOf(below);
      const Shape& under = kShapes[below.code];
      double gap = next.top - bottom;
      if (std::abs(below.x - glyph.x) <= kSame && std::abs(below.width - glyph.width) <= kSame &&
          under.kind == ShapeKind::kLines && under.arms.up != kNone &&
          below.line == glyph.line + 1 && gap > 0 && gap <= kMostShapeJoin)
        bottom = next.top;
    }
    maker.Lines(shape.arms, box, bottom);
  }
  return out;
}
