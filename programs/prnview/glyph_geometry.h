#ifndef PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_
#define PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_

#include <cstdint>
#include <vector>

#include "programs/prnview/font_set.h"
#include "programs/prnview/glyph_box.h"
#include "programs/prnview/page_model.h"

// What a PDF of the pages and a picture of them draw alike: the box a
// character fills, the face, size and baseline of its letter in that box,
// and the lines and blocks of the characters that are drawn as shapes.

// The box a character fills is BoxOf (glyph_box.h).
// An italic letter leans a fifth of its height to the right.
constexpr double kItalicSlant = 0.2;

FaceStyle StyleOf(const Glyph& glyph);
// The size of the letter's em box, upright, so that its capitals fill
// their share of the box.
double EmHeight(const Glyph& glyph, const FontSet& fonts);

// Box-drawing and block characters are drawn as lines and blocks, so that
// they join in every face, pitch and line spacing; their text is kept,
// unseen, for searching.
bool IsDrawnAsShape(uint8_t code);

// A filled rectangle of a shape, in points from the page's top-left;
// `ink` is 1 for a solid fill, less for the shaded blocks.
struct ShapeRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double ink = 1;
};

// A line goes on to the character on the next line below across at most
// this much space: a third of an inch.
constexpr double kMostShapeJoin = 24;

// The shapes of a page's box-drawing and block characters. A line that
// leaves a character downwards goes on to the character of the next line
// in the same column when that one takes it on, across the space the line
// spacing leaves between their boxes.
std::vector<ShapeRect> PageShapes(const Page& page);

#endif  // PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_
