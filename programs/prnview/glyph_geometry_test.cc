#include "programs/prnview/glyph_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

Glyph At(double x, double y, double width, uint8_t code, double height = 9, uint8_t flags = 0,
         int line = 0) {
  Glyph glyph{x, y, width, code, flags, line, 0, height};
  return glyph;
}

// Whether the point lies in a black rectangle of `shapes`.
bool Inked(const std::vector<ShapeRect>& shapes, double x, double y) {
  for (const ShapeRect& r : shapes)
    if (r.ink == 1 && x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
      return true;
  return false;
}

// The first point from `from` to `to` (in steps of 1/100 point) along a
// line that no black rectangle covers, as text; empty when all are.
std::string FirstGap(const std::vector<ShapeRect>& shapes, double x0, double y0, double x1,
                     double y1) {
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * 100);
  for (int i = 0; i <= steps; ++i) {
    double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    if (!Inked(shapes, x, y)) return std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

TEST(GlyphGeometryTest, ABoxHangsFromTheLineAndAHighOneStandsOnItsBaseline) {
  const double plain_baseline = 100 + 9 * kCapShare;
  const struct {
    const char* name;
    Glyph glyph;
    double top, height, baseline;
  } cases[] = {
      {"plain", At(18, 100, 7.2, 'A', 9), 100, 9, plain_baseline},
      {"high", At(18, 100, 7.2, 'A', 18, kHighGlyph), 100 - 9 * kCapShare, 18, plain_baseline},
      {"no height", At(18, 100, 7.2, 'A', 0), 100, kCharacterHeight,
       100 + kCharacterHeight * kCapShare},
      {"high, no height", At(18, 100, 7.2, 'A', 0, kHighGlyph),
       100 - kCharacterHeight * kCapShare, 2 * kCharacterHeight, 100 + kCharacterHeight * kCapShare},
      // The smaller scripts in the top and the bottom of a 9-point cell.
      {"superscript", At(18, 100, 7.2, 'A', 6, kSuperscript), 100, 6, 100 + 6 * kCapShare},
      {"subscript", At(18, 100, 7.2, 'A', 6, kSubscript), 103, 6, 103 + 6 * kCapShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphBox box = BoxOf(c.glyph);
    EXPECT_DOUBLE_EQ(box.left, 18);
    EXPECT_DOUBLE_EQ(box.width, 7.2);
    EXPECT_DOUBLE_EQ(box.top, c.top);
    EXPECT_DOUBLE_EQ(box.height, c.height);
    EXPECT_DOUBLE_EQ(box.Baseline(), c.baseline);
  }
}

TEST(GlyphGeometryTest, OnlyBoxDrawingAndBlockCharactersAreShapes) {
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(IsDrawnAsShape(static_cast<uint8_t>(code)), code >= 0xB0 && code <= 0xDF) << code;
}

// A column of vertical lines and a row of horizontal ones, single and
// double, crossed or not, of 9-point boxes at each line spacing and pitch:
// the line runs unbroken from the first character's edge to the last
// one's.
TEST(GlyphGeometryTest, BoxLinesJoinAtEveryPitchAndLineSpacing) {
  const uint8_t verticals[] = {0xB3, 0xBA, 0xC5, 0xD7, 0xD8};
  const double spacings[] = {9, 10, 12, 18};  // 1/8, 1/7.2, 1/6 and 1/4 inch
  for (uint8_t code : verticals) {
    for (double spacing : spacings) {
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(spacing));
      Page page;
      for (int line = 0; line < 4; ++line)
        page.glyphs.push_back(At(18, line * spacing, 7.2, code, 9, 0, line));
      std::vector<ShapeRect> shapes = PageShapes(page);
      double cx = 18 + 3.6;
      double bottom = 3 * spacing + 9;
      // Single lines run down the middle, double ones beside it.
      double offsets[] = {0};
      double doubles[] = {-1.35, 1.35};  // 1.5 strokes of 7.2/8 from the middle
      bool twin = code == 0xBA || code == 0xD7;
      for (double dx : twin ? std::vector<double>(doubles, doubles + 2)
                            : std::vector<double>(offsets, offsets + 1))
        EXPECT_EQ(FirstGap(shapes, cx + dx, 0, cx + dx, bottom), "");
    }
  }
  const uint8_t horizontals[] = {0xC4, 0xCD, 0xC5, 0xD7, 0xD8};
  const double pitches[] = {7.2, 6, 72.0 * 7 / 120, 3.6, 14.4};
  for (uint8_t code : horizontals) {
    for (double pitch : pitches) {
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(pitch));
      Page page;
      for (int column = 0; column < 5; ++column)
        page.glyphs.push_back(At(18 + column * pitch, 0, pitch, code));
      std::vector<ShapeRect> shapes = PageShapes(page);
      double stroke = std::min(pitch, 9.0) / 8;
      bool twin = code == 0xCD || code == 0xD8;
      for (double dy : twin ? std::vector<double>{-1.5 * stroke, 1.5 * stroke} : std::vector<double>{0})
        EXPECT_EQ(FirstGap(shapes, 18, 4.5 + dy, 18 + 5 * pitch, 4.5 + dy), "");
    }
  }
}

// Corners meet their lines: the frame of a double and of a single box
// is one unbroken ring.
TEST(GlyphGeometryTest, TheCornersOfABoxCloseItsFrame) {
  const struct {
    const char* name;
    uint8_t top_left, top, top_right, side, bottom_left, bottom_right;
    double from_middle;  // where the outer line stands
  } cases[] = {
      {"single", 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0},
      {"double", 0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 1.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    const uint8_t rows[3][3] = {{c.top_left, c.top, c.top_right},
                                {c.side, ' ', c.side},
                                {c.bottom_left, c.top, c.bottom_right}};
    for (int line = 0; line < 3; ++line)
      for (int column = 0; column < 3; ++column)
        if (rows[line][column] != ' ')
          page.glyphs.push_back(At(column * 7.2, line * 12, 7.2, rows[line][column], 9, 0, line));
    std::vector<ShapeRect> shapes = PageShapes(page);
    // The outer ring: from the middle of the first cell to that of the last.
    double left = 3.6 - c.from_middle, right = 2 * 7.2 + 3.6 + c.from_middle;
    double top = 4.5 - c.from_middle, bottom = 24 + 4.5 + c.from_middle;
    EXPECT_EQ(FirstGap(shapes, left, top, right, top), "");
    EXPECT_EQ(FirstGap(shapes, right, top, right, bottom), "");
    EXPECT_EQ(FirstGap(shapes, right, bottom, left, bottom), "");
    EXPECT_EQ(FirstGap(shapes, left, bottom, left, top), "");
    // Nothing inside the box but its frame.
    EXPECT_FALSE(Inked(shapes, 7.2 + 3.6, 12 + 4.5));
  }
}

// A line does not reach over a character between, nor over a line left
// empty, nor to a character below that does not take it on.
TEST(GlyphGeometryTest, ALineGoesOnOnlyToTheCharacterRightBelow) {
  const struct {
    const char* name;
    uint8_t below;
    int below_line;
  } cases[] = {
      {"a letter below", 'A', 1},
      {"a line left empty", 0xBA, 2},
      {"a corner that takes no line from above", 0xC9, 1},
      {"a horizontal line", 0xCD, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.glyphs.push_back(At(0, 0, 7.2, 0xBA));
    page.glyphs.push_back(At(0, 12.0 * c.below_line, 7.2, c.below, 9, 0, c.below_line));
    std::vector<ShapeRect> shapes = PageShapes(page);
    // The space under the first box is blank.
    EXPECT_FALSE(Inked(shapes, 3.6 - 1.35, 10.5));
  }
}

TEST(GlyphGeometryTest, BlocksFillTheirPartOfTheCellAndShadesAreGrey) {
  const struct {
    uint8_t code;
    double x0, y0, x1, y1, ink;
  } cases[] = {
      {0xDB, 0, 0, 1, 1, 1},   {0xDC, 0, 0.5, 1, 1, 1}, {0xDD, 0, 0, 0.5, 1, 1},
      {0xDE, 0.5, 0, 1, 1, 1}, {0xDF, 0, 0, 1, 0.5, 1}, {0xB0, 0, 0, 1, 1, 0.25},
      {0xB1, 0, 0, 1, 1, 0.5}, {0xB2, 0, 0, 1, 1, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Page page;
    page.glyphs.push_back(At(10, 20, 8, c.code, 12));
    std::vector<ShapeRect> shapes = PageShapes(page);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes[0].x, 10 + 8 * c.x0);
    EXPECT_DOUBLE_EQ(shapes[0].y, 20 + 12 * c.y0);
    EXPECT_DOUBLE_EQ(shapes[0].width, 8 * (c.x1 - c.x0));
    EXPECT_DOUBLE_EQ(shapes[0].height, 12 * (c.y1 - c.y0));
    EXPECT_DOUBLE_EQ(shapes[0].ink, c.ink);
  }
}

}  // namespace
