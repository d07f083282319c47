#ifndef PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_
#define PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_

#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"

// What a PDF of the pages and a picture of them draw alike: the face of a
// character, the size of its em box upright, and where its baseline
// stands below the top of its line.

// The height of the text's em box for a 1/6-inch line: a line of box
// drawing characters joins the lines above and below it at 6 lines per
// inch.
constexpr double kTextLineHeight = 12;

FaceStyle StyleOf(const Glyph& glyph);
double EmHeight(const Glyph& glyph, const FontSet& fonts);
double Baseline(const FontSet& fonts);

#endif  // PROGRAMS_PRNVIEW_GLYPH_GEOMETRY_H_
