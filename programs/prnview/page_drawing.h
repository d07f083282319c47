#ifndef PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
#define PROGRAMS_PRNVIEW_PAGE_DRAWING_H_

#include <string>

#include <cairo.h>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"

// Pages drawn with cairo: the characters as real text in the font set's
// faces, each in its cell at the printer's pitch and line spacing.

void DrawPage(cairo_t* cr, const Page& page, FontSet& fonts);

// One page as a PNG picture at `resolution` pixels per inch, on white.
// kDosInvalidParameter when the picture cannot be made, with the reason;
// kDosAccessDenied, without one, when the file takes it not (its write's
// reason says why).
DosResult<Done> WritePng(const Page& page, int resolution, FontSet& fonts, ByteOutput& file);

#endif  // PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
