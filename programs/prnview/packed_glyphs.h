#ifndef PROGRAMS_PRNVIEW_PACKED_GLYPHS_H_
#define PROGRAMS_PRNVIEW_PACKED_GLYPHS_H_

#include <cstdint>
#include <vector>

#include "programs/prnview/page_model.h"

// A page's glyphs packed to be handed to another thread: a glyph record
// is 48 bytes, and a thread that fills records another thread has just
// read waits for that memory to come back to it, record by record.
// Packed, a glyph is its place, its code and the columns from the glyph
// before, ten bytes: glyphs one after the other that share their line,
// height and flags go in runs that hold the rest once. Unpacking gives
// every glyph back bit for bit.
struct PackedGlyphs {
  struct Run {
    double y = 0;
    double width = 0;
    double height = 0;
    int line = 0;
    int column = 0;      // of the first glyph
    uint32_t count = 0;  // glyphs
    uint8_t flags = 0;
  };
  std::vector<Run> runs;
  // By glyph, in the page's order: its place, its code, and the columns
  // from the glyph before it in its run (nothing for a run's first).
  std::vector<double> places;
  std::vector<uint8_t> codes;
  std::vector<uint8_t> columns;
};

// `glyphs` into `packed`, whose memory is used again.
void PackGlyphs(const std::vector<Glyph>& glyphs, PackedGlyphs& packed);
// The glyphs `packed` holds, into `glyphs`, whose memory is used again.
void UnpackGlyphs(const PackedGlyphs& packed, std::vector<Glyph>& glyphs);

#endif  // PROGRAMS_PRNVIEW_PACKED_GLYPHS_H_
