/*
 * Splits a page's glyphs into runs of shared fields and arrays with one entry a glyph, and joins
 * them again. UnpackGlyphs reads the arrays straight through while it walks the runs, so the runs'
 * counts must add up to the arrays' length and their order must be kept.
 */
#include "programs/prnview/packed_glyphs.h"

#include <bit>

namespace {

// Compares bits, not values: 0.0 and -0.0 differ and a NaN matches itself, as an exact round trip
// needs.
bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

void PackGlyphs(const std::vector<Glyph>& glyphs, PackedGlyphs& packed) {
  packed.runs.clear();
  const std::size_t count = glyphs.size();
  packed.places.resize(count);
  packed.codes.resize(count);
  packed.columns.resize(count);
  // Through plain pointers and locals: a byte stored may be any object to
  // the compiler, which would read the run's fields again after each.
  double* places = packed.places.data();
  uint8_t* codes = packed.codes.data();
  uint8_t* columns = packed.columns.data();
  const Glyph* glyph = glyphs.data();
  std::size_t i = 0;
  while (i < count) {
    const Glyph first = glyph[i];
    places[i] = first.x;
    codes[i] = first.code;
    columns[i] = 0;
    const double y = first.y, width = first.width, height = first.height;
    const int line = first.line;
    const uint8_t flags = first.flags;
    int column = first.column;
    std::size_t k = i + 1;
    for (; k < count; ++k) {
      const Glyph& next = glyph[k];
      // The columns on fit a byte: a run goes only forward.
      unsigned on = static_cast<unsigned>(next.column) - static_cast<unsigned>(column);
      // A step back wraps round to a huge unsigned number, which is over 255 and so starts a new
      // run.
      if (!Same(next.y, y) || !Same(next.width, width) || !Same(next.height, height) ||
          next.flags != flags || next.line != line || on > 255)
        break;
      // Steps count from the glyph before: columns 5, 6 and 9 are stored as 0, 1 and 3.
      column = next.column;
      places[k] = next.x;
      codes[k] = next.code;
      columns[k] = static_cast<uint8_t>(on);
    }
    PackedGlyphs::Run& run = packed.runs.emplace_back();
    run.y = y;
    run.width = width;
    run.height = height;
    run.line = line;
    run.column = first.column;
    run.count = static_cast<uint32_t>(k - i);
    run.flags = flags;
    i = k;
  }
}

void UnpackGlyphs(const PackedGlyphs& packed, std::vector<Glyph>& glyphs) {
  glyphs.resize(packed.codes.size());
  const double* places = packed.places.data();
  const uint8_t* codes = packed.codes.data();
  const uint8_t* columns = packed.columns.data();
  Glyph* out = glyphs.data();
  for (const PackedGlyphs::Run& run : packed.runs) {
    Glyph glyph;
    glyph.y = run.y;
    glyph.width = run.width;
    glyph.height = run.height;
    glyph.flags = run.flags;
    glyph.line = run.line;
    glyph.column = run.column;
    for (uint32_t k = 0; k < run.count; ++k) {
      glyph.x = *places++;
      glyph.code = *codes++;
      // The sum starts at the run's column, and its first glyph adds 0.
      glyph.column += *columns++;
      *out++ = glyph;
    }
  }
}
