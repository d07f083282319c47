#ifndef PROGRAMS_PRNVIEW_GLYPH_BOX_H_
#define PROGRAMS_PRNVIEW_GLYPH_BOX_H_

#include "programs/prnview/page_model.h"

// The box a character fills on its page, as the writers draw it and the
// imposition fits it onto a sheet.

// A character fills the box that pitch and print mode give it: its
// capitals stand on 7 of the box's 9 dot rows, the descenders take the
// two below, as on a 9-pin head.
constexpr double kCapShare = 7.0 / 9;

// The box a character fills, in points from the page's top-left corner.
// It hangs from the glyph's y by its height; a high character, twice a
// plain one's height, stands on a plain one's baseline; a subscript, of a
// smaller height, ends where a full character does. A glyph without a
// height has the plain character's.
struct GlyphBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Baseline() const { return top + kCapShare * height; }
};
GlyphBox BoxOf(const Glyph& glyph);

#endif  // PROGRAMS_PRNVIEW_GLYPH_BOX_H_
