#ifndef PROGRAMS_PRNVIEW_FONT_SET_H_
#define PROGRAMS_PRNVIEW_FONT_SET_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dos.h"

// The faces the pages are drawn in, found through fontconfig: a monospaced
// sans face for draft print and a serif one for letter quality, each
// plain and bold. A code-page-437 character that a face lacks is drawn
// from the first installed TrueType font that has it.

enum class FaceStyle { kDraft, kDraftBold, kLetter, kLetterBold };
constexpr int kFaceStyles = 4;

// A font file's face as the set found it; the renderers make their own
// fonts of it.
struct FontFace;

// One character of one face: the font that has it and the glyph in it.
struct FaceGlyph {
  const FontFace* face = nullptr;  // none: no installed font has the character
  unsigned long index = 0;
  double advance = 0;   // at a size of 1
  std::string file;     // the font file
  int file_face = 0;    // the face's number in the file (a collection holds several)
  bool embolden = false;  // drawn thicker than the font's outlines
};

class FontSet {
 public:
  // kDosFileNotFound when fontconfig finds no font at all, with the reason.
  static DosResult<std::unique_ptr<FontSet>> Load();
  ~FontSet();

  const FaceGlyph& Glyph(FaceStyle style, uint8_t code);
  // The height of the style's capitals at a size of 1.
  double CapHeight(FaceStyle style) const { return cap_heights_[static_cast<int>(style)]; }

  struct Impl;

 private:
  explicit FontSet(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::array<double, kFaceStyles> cap_heights_ = {0.7, 0.7, 0.7, 0.7};
};

#endif  // PROGRAMS_PRNVIEW_FONT_SET_H_
