/*
 * Turns a glyph's position and height into the rectangle it fills, reckoned from a plain
 * character's height.
 */
#include "programs/prnview/glyph_box.h"

namespace {

double PlainHeight(const Glyph& glyph) {
  if (glyph.height > 0) return (glyph.flags & kHighGlyph) ? glyph.height / 2 : glyph.height;
  return kCharacterHeight;
}

}  // namespace

GlyphBox BoxOf(const Glyph& glyph) {
  double plain = PlainHeight(glyph);
  GlyphBox box;
  box.left = glyph.x;
  box.width = glyph.width;
  if (glyph.flags & kHighGlyph) {
    box.height = 2 * plain;
    // With a height of 18, plain is 9: the top rises 7, the baseline stays at y + 7.
    box.top = glyph.y - kCapShare * plain;
  } else {
    box.height = plain;
    box.top = glyph.y;
    // A subscript's box ends where a full character's does.
    if (glyph.flags & kSubscript) box.top += plain * (1 / kScriptSize - 1);
  }
  return box;
}
