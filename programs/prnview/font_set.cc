#include "programs/prnview/font_set.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"

namespace {

// Draft print is a plain monospaced sans face; letter quality one with
// serifs, in its heavier weight, so that it carries as much ink as draft,
// and thickened more for emphasis. Both come with every code-page-437
// character.
constexpr const char* kStyleNames[kFaceStyles] = {
    "DejaVu Sans Mono", "DejaVu Sans Mono:bold", "FreeMono:bold", "FreeMono:bold:embolden=true"};

// A PDF embeds TrueType outlines as the font file holds them; the faces
// come from such fonts only, so that a PDF and a picture look alike.
bool IsTrueType(FcPattern* font) {
  FcChar8* format = nullptr;
  return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
         std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

}  // namespace

struct FontSet::Impl {
  FcConfig* config = nullptr;
  std::array<FcFontSet*, kFaceStyles> sorted = {};
  std::array<FcPattern*, kFaceStyles> requests = {};
  struct Face {
    cairo_font_face_t* face = nullptr;
    bool embolden = false;
  };
  std::map<std::string, Face> faces;  // by file, number and style
  std::array<std::array<std::optional<FaceGlyph>, 256>, kFaceStyles> glyphs;
  cairo_font_options_t* options = nullptr;

  ~Impl() {
    for (auto& [key, face] : faces) cairo_font_face_destroy(face.face);
    for (FcFontSet* set : sorted)
      if (set) FcFontSetDestroy(set);
    for (FcPattern* pattern : requests)
      if (pattern) FcPatternDestroy(pattern);
    if (options) cairo_font_options_destroy(options);
    if (config) FcConfigDestroy(config);
  }

  // The face of `font` as `style` draws it; its file, number and
  // emboldening go into `glyph`.
  cairo_font_face_t* FaceOf(int style, FcPattern* font, FaceGlyph& glyph) {
    FcChar8* path = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &path);
    FcPatternGetInteger(font, FC_INDEX, 0, &glyph.file_face);
    glyph.file = path ? reinterpret_cast<const char*>(path) : "";
    std::string key =
        glyph.file + "#" + std::to_string(glyph.file_face) + "#" + std::to_string(style);
    auto found = faces.find(key);
    if (found == faces.end()) {
      FcPattern* prepared = FcFontRenderPrepare(config, requests[style], font);
      FcBool embolden = FcFalse;
      FcPatternGetBool(prepared, FC_EMBOLDEN, 0, &embolden);
      found = faces.emplace(key, Face{cairo_ft_font_face_create_for_pattern(prepared),
                                      embolden == FcTrue})
                  .first;
      FcPatternDestroy(prepared);
    }
    glyph.embolden = found->second.embolden;
    return found->second.face;
  }

  // The glyph of `text` in `face` at a size of 1: its index and advance.
  bool Measure(cairo_font_face_t* face, const std::string& text, FaceGlyph& out) {
    cairo_matrix_t unit, identity;
    cairo_matrix_init_identity(&unit);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &unit, &identity, options);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    bool ok = cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), text.size(), &glyphs,
                                               &count, nullptr, nullptr, nullptr) ==
                  CAIRO_STATUS_SUCCESS &&
              count == 1 && glyphs[0].index != 0;
    if (ok) {
      cairo_text_extents_t extents;
      cairo_scaled_font_glyph_extents(scaled, glyphs, 1, &extents);
      out.index = glyphs[0].index;
      out.advance = extents.x_advance > 0 ? extents.x_advance : 0.6;
    }
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(scaled);
    return ok;
  }
};

FontSet::FontSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontSet::~FontSet() = default;

DosResult<std::unique_ptr<FontSet>> FontSet::Load() {
  auto impl = std::make_unique<Impl>();
  impl->config = FcInitLoadConfigAndFonts();
  if (!impl->config) {
    return DosFailure<std::unique_ptr<FontSet>>(kDosFileNotFound, "fontconfig could not be set up");
  }
  impl->options = cairo_font_options_create();
  // Outlines and advances as designed: the cells are placed by pitch.
  cairo_font_options_set_hint_style(impl->options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(impl->options, CAIRO_HINT_METRICS_OFF);
  for (int style = 0; style < kFaceStyles; ++style) {
    FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(kStyleNames[style]));
    FcConfigSubstitute(impl->config, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result;
    impl->requests[style] = request;
    impl->sorted[style] = FcFontSort(impl->config, request, FcTrue, nullptr, &result);
    if (!impl->sorted[style] || impl->sorted[style]->nfont == 0) {
      return DosFailure<std::unique_ptr<FontSet>>(
          kDosFileNotFound, std::string("no font installed for ") + kStyleNames[style]);
    }
  }
  std::unique_ptr<FontSet> set(new FontSet(std::move(impl)));
  for (int style = 0; style < kFaceStyles; ++style) {
    const FaceGlyph& capital = set->Glyph(static_cast<FaceStyle>(style), 'H');
    if (!capital.face) continue;
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    cairo_scaled_font_t* scaled =
        cairo_scaled_font_create(capital.face, &unit, &unit, set->impl_->options);
    cairo_glyph_t glyph = {capital.index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &extents);
    cairo_scaled_font_destroy(scaled);
    if (extents.y_bearing < 0) set->cap_heights_[style] = -extents.y_bearing;
  }
  return {kDosOk, std::move(set)};
}

const FaceGlyph& FontSet::Glyph(FaceStyle style, uint8_t code) {
  int s = static_cast<int>(style);
  std::optional<FaceGlyph>& slot = impl_->glyphs[s][code];
  if (slot) return *slot;
  slot.emplace();
  char32_t code_point = Cp437ToUnicode(code);
  std::string text(Cp437Utf8(code));
  FcFontSet* fonts = impl_->sorted[s];
  for (int i = 0; i < fonts->nfont; ++i) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
        !FcCharSetHasChar(chars, code_point) || !IsTrueType(fonts->fonts[i]))
      continue;
    FaceGlyph glyph;
    glyph.face = impl_->FaceOf(s, fonts->fonts[i], glyph);
    if (impl_->Measure(glyph.face, text, glyph)) {
      *slot = glyph;
      break;
    }
  }
  return *slot;
}
