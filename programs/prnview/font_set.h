#ifndef PROGRAMS_PRNVIEW_FONT_SET_H_
#define PROGRAMS_PRNVIEW_FONT_SET_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"

// The faces the pages are drawn in, read from where their Debian packages
// put them, else found through fontconfig: a monospaced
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
  // `config_file`: fontconfig's configuration to read in place of the
  // machine's (empty: the machine's).
  static DosResult<std::unique_ptr<FontSet>> Load(const std::string& config_file = "");
  ~FontSet();

  const FaceGlyph& Glyph(FaceStyle style, uint8_t code);
  // The height of the style's capitals at a size of 1.
  double CapHeight(FaceStyle style) const { return cap_heights_[static_cast<int>(style)]; }
  // The faces asked for that fontconfig does not have, each said with the
  // face that stands in and the Debian package that brings it: "the face
  // FreeMono is not installed; letter quality is drawn in DejaVu Sans
  // instead (the package fonts-freefont-ttf has it)". Empty when all are.
  const std::vector<std::string>& MissingFaces() const { return missing_; }
  // Whether the faces were read straight from the files their Debian
  // packages install, fontconfig left for the characters they lack.
  bool ReadDirectly() const;

  struct Impl;

 private:
  explicit FontSet(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::array<double, kFaceStyles> cap_heights_ = {0.7, 0.7, 0.7, 0.7};
  std::vector<std::string> missing_;
};

#endif  // PROGRAMS_PRNVIEW_FONT_SET_H_
