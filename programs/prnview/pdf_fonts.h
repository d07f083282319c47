#ifndef PROGRAMS_PRNVIEW_PDF_FONTS_H_
#define PROGRAMS_PRNVIEW_PDF_FONTS_H_

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
//
// The pages' content may be made on several threads at once. Each page
// has its place among the pages (`order`, from 0); a code that no page
// before it has looked up is looked up only once every page before it has
// passed (Pass), so that the fonts are found, numbered and named in the
// pages' order, and each page's content is what one thread would make,
// whichever thread makes it.
class PdfFonts {
 public:
  // The group of a code without a font, and of one not looked up yet.
  static constexpr int kNoGroup = -1;
  static constexpr int kUnknown = -2;

  // How a code of a style is drawn: in which font, how wide. Written once,
  // before `group` says that it is known.
  struct Drawn {
    int font = -1;  // none: the character has no glyph
    double advance = 0;
    bool embolden = false;
    bool shape = false;  // drawn as a shape: the font gives only its text
    // Characters of one group may share a run: the same font, drawn alike;
    // kNoGroup for a code without a font, kUnknown until it is looked up.
    std::atomic<int> group{kUnknown};
    int Group() const { return group.load(std::memory_order_acquire); }
  };

  PdfFonts(PdfDocument& document, FontSet& fonts) : document_(document), fonts_(fonts) {
    // Passing needs no memory while as many pages as a writer holds are
    // made out of order, also when a page failed for want of memory.
    passed_after_.reserve(64);
  }

  // How `code` in the face of `glyph` is drawn, as the page at `order`
  // sees it; the font takes the character the first time it is asked for.
  const Drawn& DrawnAs(const Glyph& glyph, uint8_t code, int64_t order = 0) {
    const Drawn& drawn = drawn_[glyph.flags & (kBold | kLetterGlyph)][code];
    return drawn.Group() != kUnknown ? drawn : Settle(glyph, code, order, true);
  }
  // The same, for a code that is not looked up now if the pages before
  // `order` have not: its entry is then kUnknown.
  const Drawn& KnownAs(const Glyph& glyph, uint8_t code, int64_t order) {
    return Settle(glyph, code, order, false);
  }
  // The table of the face of `flags`, by code; an entry kUnknown is found
  // through DrawnAs or KnownAs.
  const Drawn* Face(uint8_t flags) const { return drawn_[flags & (kBold | kLetterGlyph)].data(); }
  FontSet& Set() { return fonts_; }

  // The page at `order` looks up no more codes; the number of fonts that
  // it and the pages before it may name (Resources).
  int Pass(int64_t order);

  // " /F0 5 0 R ...": the first `fonts` fonts, for a page's resources. A
  // font gets its object the first time it is named. For one page at a
  // time, in the pages' order.
  const std::string& Resources(int fonts);
  // The fonts, each with its subset, widths and maps, once every page is
  // made.
  void Write(PdfStreams& streams);

 private:
  // One font file as the pages use it.
  struct Font {
    std::string file;
    int file_face = 0;
    double cap_height = 0.7;  // of the style that first drew from it, at a size of 1
    std::array<int32_t, 256> glyphs;  // by code: the glyph in the file, or -1
    std::array<double, 256> advances = {};
    Font() { glyphs.fill(-1); }
  };

  const Drawn& Settle(const Glyph& glyph, uint8_t code, int64_t order, bool look_up);
  void Find(const Glyph& glyph, uint8_t code, Drawn& drawn);
  int FontOf(const FaceGlyph& glyph, FaceStyle style);
  bool WriteFont(PdfStreams& streams, const Font& font, int object, int encoding);

  PdfDocument& document_;
  FontSet& fonts_;
  // By the bold and letter-quality flags of a glyph, and its code.
  std::array<std::array<Drawn, 256>, 16> drawn_;

  std::mutex mutex_;  // over what follows
  std::condition_variable passed_one_;
  std::vector<Font> font_list_;
  int64_t passed_ = 0;                  // the pages before this one have all passed
  std::vector<int64_t> passed_after_;   // pages passed beyond a page not passed yet
  int waiting_ = 0;                     // threads in Settle, waiting for pages to pass

  // For the page being named, one at a time.
  std::vector<int> objects_;  // of the fonts named so far
  std::string resources_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_FONTS_H_
