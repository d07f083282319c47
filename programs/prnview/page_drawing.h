#ifndef PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
#define PROGRAMS_PRNVIEW_PAGE_DRAWING_H_

#include <string>

#include <cairo.h>

#include "platform/byte_output.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"

// Pages drawn with cairo: the characters as real text in the font set's
// faces, each in its cell at the printer's pitch and line spacing.

// The height of the text's em box for a 1/6-inch line: a line of box
// drawing characters joins the lines above and below it at 6 lines per
// inch.
constexpr double kTextLineHeight = 12;

// What a PDF of the pages and a picture of them draw alike: the face of a
// character, the size of its em box upright, and where its baseline
// stands below the top of its line.
FaceStyle StyleOf(const Glyph& glyph);
double EmHeight(const Glyph& glyph, const FontSet& fonts);
double Baseline(const FontSet& fonts);

void DrawPage(cairo_t* cr, const Page& page, FontSet& fonts);

// One page as a PNG picture at `resolution` pixels per inch, on white.
// False when the picture cannot be made (`error` says why, if given) or
// the file takes it not (its write's reason says why).
bool WritePng(const Page& page, int resolution, FontSet& fonts, ByteOutput& file,
              std::string* error = nullptr);

#endif  // PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
