#include "programs/prnview/font_set.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include "platform/cp437.h"

namespace {

// Draft print is a plain monospaced sans face; letter quality one with
// serifs, in its heavier weight, so that it carries as much ink as draft,
// and thickened more for emphasis. Both come with every code-page-437
// character.
constexpr const char* kStyleNames[kFaceStyles] = {
    "DejaVu Sans Mono", "DejaVu Sans Mono:bold", "FreeMono:bold", "FreeMono:bold:embolden=true"};

// Where the Debian packages of those faces put them, style by style, and
// whether the style thickens the face's outlines. Where all are there,
// they are read straight from their files: fontconfig's configuration
// takes longer to read than a hundred pages take to draw, and it is read
// only for a character that a face lacks. Elsewhere fontconfig finds the
// faces.
struct StyleFile {
  const char* path;
  bool embolden;
};
constexpr StyleFile kStyleFiles[kFaceStyles] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", false},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", false},
    {"/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf", false},
    {"/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf", true},
};

// What each face draws, and the Debian package that has it.
struct FaceSource {
  std::string_view family;
  std::string_view draws;
  std::string_view package;
};
constexpr FaceSource kFaceSources[] = {
    {"DejaVu Sans Mono", "draft print", "fonts-dejavu-core"},
    {"FreeMono", "letter quality", "fonts-freefont-ttf"},
};

// A PDF embeds TrueType outlines as the font file holds them; the faces
// come from such fonts only, so that a PDF and a picture look alike.
bool IsTrueType(FcPattern* font) {
  // The string belongs to the pattern and is not freed here. A font without the property fails the
  // first half of the test, so the null pointer never reaches the string_view.
  FcChar8* format = nullptr;
  return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
         std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

// The families of `font`, its own name first.
std::vector<std::string> Families(FcPattern* font) {
  std::vector<std::string> families;
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    families.emplace_back(reinterpret_cast<const char*>(family));
  return families;
}

// When fontconfig's first choice for `style` is another family than the
// one asked for, the message that says so, once for each family.
void NoteMissing(int style, FcFontSet* sorted, std::vector<std::string>& missing) {
  std::string_view wanted = kStyleNames[style];
  wanted = wanted.substr(0, wanted.find(':'));
  std::vector<std::string> families = Families(sorted->fonts[0]);
  if (std::find(families.begin(), families.end(), wanted) != families.end()) return;
  for (const FaceSource& source : kFaceSources) {
    if (source.family != wanted) continue;
    std::string message = "the face " + std::string(wanted) + " is not installed; " +
                          std::string(source.draws) + " is drawn in " +
                          (families.empty() ? std::string("another face") : families[0]) +
                          " instead (the package " + std::string(source.package) + " has it)";
    for (const std::string& told : missing)
      if (told.starts_with("the face " + std::string(wanted) + " ")) return;
    missing.push_back(std::move(message));
  }
}

}  // namespace

// The outlines of one face of a font file, measured at its own units.
struct FontFace {
  hb_font_t* font = nullptr;
  double units = 1;  // to the em
  unsigned glyphs = 0;  // none: the file could not be read
};

struct FontSet::Impl {
  // The faces of kStyleFiles, read from their files; empty where
  // fontconfig finds them.
  std::array<const FontFace*, kFaceStyles> direct = {};
  // fontconfig, set up at the first need when the faces were read
  // directly; its configuration file (empty: the machine's).
  std::string config_file;
  bool config_tried = false;
  FcConfig* config = nullptr;
  std::array<FcFontSet*, kFaceStyles> sorted = {};
  std::array<FcPattern*, kFaceStyles> requests = {};
  std::map<std::string, FontFace> faces;  // by file and number
  std::map<std::string, bool> emboldened;  // by file, number and style
  std::array<std::array<std::optional<FaceGlyph>, 256>, kFaceStyles> glyphs;

  ~Impl() {
    for (auto& [key, face] : faces) hb_font_destroy(face.font);
    for (FcFontSet* set : sorted)
      if (set) FcFontSetDestroy(set);
    for (FcPattern* pattern : requests)
      if (pattern) FcPatternDestroy(pattern);
    if (config) FcConfigDestroy(config);
  }

  // The face of `font`; its file and number, and whether `style` draws it
  // thickened, go into `glyph`.
  // The face numbered `number` in the font file `path`, read once; one
  // without glyphs when the file cannot be read.
  const FontFace& FileFace(const std::string& path, int number) {
    std::string key = path + "#" + std::to_string(number);
    auto found = faces.find(key);
    if (found == faces.end()) {
      hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
      hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(number));
      FontFace made;
      made.font = hb_font_create(face);
      made.units = hb_face_get_upem(face);
      made.glyphs = hb_face_get_glyph_count(face);
      hb_face_destroy(face);
      hb_blob_destroy(blob);
      found = faces.emplace(key, made).first;
    }
    return found->second;
  }

  // Sets fontconfig up and sorts each style's fonts; false, with the
  // reason, where it finds none.
  bool SetUpFontconfig(std::string& reason) {
    if (config_tried) {
      bool ready = config != nullptr && sorted[0] != nullptr;
      if (!ready) reason = "fontconfig could not be set up";
      return ready;
    }
    config_tried = true;
    if (config_file.empty()) {
      config = FcInitLoadConfigAndFonts();
    } else if ((config = FcConfigCreate())) {
      if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(config_file.c_str()),
                                FcTrue) ||
          !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        config = nullptr;
      }
    }
    if (!config) {
      reason = "fontconfig could not be set up";
      return false;
    }
    for (int style = 0; style < kFaceStyles; ++style) {
      FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(kStyleNames[style]));
      FcConfigSubstitute(config, request, FcMatchPattern);
      FcDefaultSubstitute(request);
      FcResult result;
      requests[style] = request;
      FcFontSet* set = FcFontSort(config, request, FcTrue, nullptr, &result);
      if (!set || set->nfont == 0) {
        if (set) FcFontSetDestroy(set);
        for (FcFontSet*& made : sorted) {
          if (made) FcFontSetDestroy(made);
          made = nullptr;
        }
        reason = std::string("no font installed for ") + kStyleNames[style];
        return false;
      }
      sorted[style] = set;
    }
    return true;
  }

  const FontFace& FaceOf(int style, FcPattern* font, FaceGlyph& glyph) {
    FcChar8* path = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &path);
    FcPatternGetInteger(font, FC_INDEX, 0, &glyph.file_face);
    glyph.file = path ? reinterpret_cast<const char*>(path) : "";
    const FontFace& face = FileFace(glyph.file, glyph.file_face);
    std::string style_key =
        glyph.file + "#" + std::to_string(glyph.file_face) + "#" + std::to_string(style);
    auto thick = emboldened.find(style_key);
    if (thick == emboldened.end()) {
      // Thickened where the style asks for more weight than the font has,
      // or asks so itself.
      FcPattern* prepared = FcFontRenderPrepare(config, requests[style], font);
      FcBool embolden = FcFalse;
      FcPatternGetBool(prepared, FC_EMBOLDEN, 0, &embolden);
      FcPatternDestroy(prepared);
      thick = emboldened.emplace(style_key, embolden == FcTrue).first;
    }
    glyph.embolden = thick->second;
    return face;
  }

  // The glyph of `code_point` in `face` at a size of 1: its index and
  // advance.
  static bool Measure(const FontFace& face, char32_t code_point, FaceGlyph& out) {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(face.font, code_point, &glyph) || glyph == 0) return false;
    double advance = hb_font_get_glyph_h_advance(face.font, glyph) / face.units;
    out.index = glyph;
    out.advance = advance > 0 ? advance : 0.6;
    return true;
  }
};

FontSet::FontSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontSet::~FontSet() = default;

DosResult<std::unique_ptr<FontSet>> FontSet::Load(const std::string& config_file) {
  auto impl = std::make_unique<Impl>();
  impl->config_file = config_file;
  // The machine's own faces straight from their files; a configuration
  // of one's own always goes through fontconfig.
  bool direct = config_file.empty();
  for (int style = 0; direct && style < kFaceStyles; ++style) {
    const FontFace& face = impl->FileFace(kStyleFiles[style].path, 0);
    impl->direct[style] = &face;
    direct = face.glyphs > 0;
  }
  std::vector<std::string> missing;
  if (!direct) {
    impl->direct = {};
    std::string reason;
    if (!impl->SetUpFontconfig(reason))
      return DosFailure<std::unique_ptr<FontSet>>(kDosFileNotFound, reason);
    for (int style = 0; style < kFaceStyles; ++style)
      NoteMissing(style, impl->sorted[style], missing);
  }
  std::unique_ptr<FontSet> set(new FontSet(std::move(impl)));
  set->missing_ = std::move(missing);
  for (int style = 0; style < kFaceStyles; ++style) {
    const FaceGlyph& capital = set->Glyph(static_cast<FaceStyle>(style), 'H');
    if (!capital.face) continue;
    hb_glyph_extents_t extents;
    if (hb_font_get_glyph_extents(capital.face->font, static_cast<hb_codepoint_t>(capital.index),
                                  &extents) &&
        extents.y_bearing > 0)
      set->cap_heights_[style] = extents.y_bearing / capital.face->units;
  }
  return {kDosOk, std::move(set)};
}

bool FontSet::ReadDirectly() const { return impl_->direct[0] != nullptr; }

const FaceGlyph& FontSet::Glyph(FaceStyle style, uint8_t code) {
  int s = static_cast<int>(style);
  std::optional<FaceGlyph>& slot = impl_->glyphs[s][code];
  if (slot) return *slot;
  slot.emplace();
  char32_t code_point = Cp437ToUnicode(code);
  if (const FontFace* face = impl_->direct[s]) {
    FaceGlyph glyph;
    glyph.file = kStyleFiles[s].path;
    glyph.embolden = kStyleFiles[s].embolden;
    if (Impl::Measure(*face, code_point, glyph)) {
      glyph.face = face;
      *slot = glyph;
      return *slot;
    }
    // A character the face lacks comes from the fonts fontconfig sorts
    // after it.
    std::string reason;
    if (!impl_->SetUpFontconfig(reason)) return *slot;
  }
  FcFontSet* fonts = impl_->sorted[s];
  for (int i = 0; i < fonts->nfont; ++i) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
        !FcCharSetHasChar(chars, code_point) || !IsTrueType(fonts->fonts[i]))
      continue;
    FaceGlyph glyph;
    const FontFace& face = impl_->FaceOf(s, fonts->fonts[i], glyph);
    if (Impl::Measure(face, code_point, glyph)) {
      glyph.face = &face;
      *slot = glyph;
      break;
    }
  }
  return *slot;
}
