#include "programs/prnview/glyph_geometry.h"

FaceStyle StyleOf(const Glyph& glyph) {
  bool bold = glyph.flags & kBold;
  if (glyph.flags & kLetterGlyph) return bold ? FaceStyle::kLetterBold : FaceStyle::kLetter;
  return bold ? FaceStyle::kDraftBold : FaceStyle::kDraft;
}

double EmHeight(const Glyph& glyph, const FontSet& fonts) {
  if (glyph.height > 0) return glyph.height / fonts.Height();
  // A high character is twice as tall and stands on the same baseline.
  return kTextLineHeight / fonts.Height() * ((glyph.flags & kHighGlyph) ? 2 : 1);
}

double Baseline(const FontSet& fonts) { return fonts.Ascent() * kTextLineHeight / fonts.Height(); }
