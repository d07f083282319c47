#ifndef PROGRAMS_PRNVIEW_PDF_FONTS_H_
#define PROGRAMS_PRNVIEW_PDF_FONTS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_document.h"
#include "programs/prnview/pdf_stream.h"

// The fonts of a document as resources: each font file the pages draw
// from is one font, addressed by the code-page-437 byte, cut down to the
// characters used and mapped back to Unicode, so the text can be searched
// and copied. The fonts are written after the last page.
class PdfFonts {
 public:
  // How a code of a style is drawn: in which font, how wide.
  struct Drawn {
    bool known = false;
    int font = -1;  // none: the character has no glyph
    double advance = 0;
    bool embolden = false;
    bool shape = false;  // drawn as a shape: the font gives only its text
    // Characters of one group may share a run: the same font, drawn alike;
    // -1 for none, until the code is looked up and when it has no font.
    int group = -1;
  };

  PdfFonts(PdfDocument& document, FontSet& fonts) : document_(document), fonts_(fonts) {}

  // How `code` in the face of `glyph` is drawn; the font takes the
  // character the first time it is asked for.
  const Drawn& DrawnAs(const Glyph& glyph, uint8_t code) {
    const Drawn& drawn = drawn_[glyph.flags & (kBold | kLetterGlyph)][code];
    return drawn.known ? drawn : Find(glyph, code);
  }
  // The table of the face of `flags`, by code; an entry not known yet is
  // found through DrawnAs.
  const Drawn* Face(uint8_t flags) const { return drawn_[flags & (kBold | kLetterGlyph)].data(); }
  FontSet& Set() { return fonts_; }

  // " /F0 5 0 R ...": every font so far, for a page's resources; a page
  // names more than it uses, never fewer.
  std::string Resources() const;
  // The fonts, each with its subset, widths and maps.
  void Write(PdfStreams& streams);

 private:
  // One font file as the pages use it.
  struct Font {
    std::string file;
    int file_face = 0;
    int object = 0;  // the number of its font object
    double cap_height = 0.7;  // of the style that first drew from it, at a size of 1
    std::array<int32_t, 256> glyphs;  // by code: the glyph in the file, or -1
    std::array<double, 256> advances = {};
    Font() { glyphs.fill(-1); }
  };

  const Drawn& Find(const Glyph& glyph, uint8_t code);
  int FontOf(const FaceGlyph& glyph, FaceStyle style);
  bool WriteFont(PdfStreams& streams, const Font& font, int encoding);

  PdfDocument& document_;
  FontSet& fonts_;
  std::vector<Font> font_list_;
  // By the bold and letter-quality flags of a glyph, and its code.
  std::array<std::array<Drawn, 256>, 16> drawn_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_FONTS_H_
