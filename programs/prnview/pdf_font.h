#ifndef PROGRAMS_PRNVIEW_PDF_FONT_H_
#define PROGRAMS_PRNVIEW_PDF_FONT_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/dos.h"

// A TrueType font cut down to the glyphs a document drew, ready to embed,
// with the measures a PDF font descriptor gives. Measures are in
// thousandths of the em, as PDF fonts count.

struct FontSubset {
  std::string name;  // the font's PostScript name
  std::string data;  // the TrueType file of the subset
  bool whole = false;  // the subsetter refused the font: `data` is all of it
  // The glyph numbers of the subset, by the numbers in the font file.
  std::map<uint32_t, uint32_t> glyphs;
  double box[4] = {0, 0, 0, 0};  // left, bottom, right, top of all glyphs
  double ascent = 0;
  double descent = 0;
  double cap_height = 0;
  double italic_angle = 0;  // degrees
  bool fixed_pitch = false;
};

// The glyphs `glyphs` (numbers in the font file) of face `face` of font
// file `file`, with the glyphs they are built of. kDosInvalidParameter
// when the file cannot be read or embedded as a font, with the reason.
DosResult<FontSubset> SubsetFont(const std::string& file, int face,
                                 const std::set<uint32_t>& glyphs);

#endif  // PROGRAMS_PRNVIEW_PDF_FONT_H_
