#include "programs/prnview/page_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "programs/prnview/bit_image.h"
#include "programs/prnview/glyph_geometry.h"
#include "programs/prnview/grey_png.h"

namespace {

// The widest and highest picture cairo draws.
constexpr int kMostPixels = 32767;

// Each byte with its bits in the opposite order.
constexpr std::array<uint8_t, 256> kReversedBits = [] {
  std::array<uint8_t, 256> reversed = {};
  for (int byte = 0; byte < 256; ++byte)
    for (int bit = 0; bit < 8; ++bit)
      if (byte & (1 << bit)) reversed[byte] |= static_cast<uint8_t>(0x80 >> bit);
  return reversed;
}();

// cairo's fonts of the font set's faces, made as the page needs them.
class CairoFaces {
 public:
  ~CairoFaces() {
    for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
  }
  cairo_font_face_t* Of(const FaceGlyph& glyph) {
    auto [found, fresh] = faces_.try_emplace({glyph.face, glyph.embolden}, nullptr);
    if (fresh) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(glyph.file.c_str()));
      FcPatternAddInteger(pattern, FC_INDEX, glyph.file_face);
      FcPatternAddBool(pattern, FC_EMBOLDEN, glyph.embolden ? FcTrue : FcFalse);
      found->second = cairo_ft_font_face_create_for_pattern(pattern);
      FcPatternDestroy(pattern);
    }
    return found->second;
  }

 private:
  std::map<std::pair<const FontFace*, bool>, cairo_font_face_t*> faces_;
};

// Characters that share a font and a size go out in one call, from line
// to line: each call costs cairo as much as a few dozen characters.
struct Run {
  const FaceGlyph* first = nullptr;
  cairo_font_face_t* face = nullptr;
  double width = 0;
  double height = 0;
  bool italic = false;
  std::vector<cairo_glyph_t> glyphs;

  bool Takes(const FaceGlyph& g, const Glyph& glyph, double em) const {
    return first && first->face == g.face && first->embolden == g.embolden &&
           first->advance == g.advance &&
           width == glyph.width && height == em && italic == ((glyph.flags & kItalic) != 0);
  }
};

void Show(cairo_t* cr, Run& run) {
  if (run.glyphs.empty()) return;
  cairo_matrix_t matrix;
  // The glyph's advance fills the cell; an italic one leans right.
  cairo_matrix_init(&matrix, run.width / run.first->advance, 0,
                    run.italic ? -kItalicSlant * run.height : 0, run.height, 0, 0);
  cairo_set_font_face(cr, run.face);
  cairo_set_font_matrix(cr, &matrix);
  // Glyphs without their text: cairo maps the glyphs back to text from
  // the font's character map, where each of them was found. Passing the
  // text as well costs a lookup for every glyph for the same result.
  cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
  run.glyphs.clear();
  run.first = nullptr;
}

// The dots of a bit image as a mask of one bit a pixel, painted in the
// current colour at the image's density.
void DrawImage(cairo_t* cr, const PageImage& image) {
  if (!ImageIsWhole(image)) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, image.columns, image.rows);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  std::size_t row_bytes = ImageRowBytes(image);
  // cairo keeps a row's first pixel in the high bit of its first 32-bit
  // word on a big-endian machine, in the low bit on a little-endian one.
  bool reversed = std::endian::native == std::endian::little;
  for (int row = 0; row < image.rows; ++row) {
    const uint8_t* from = image.bits.data() + row * row_bytes;
    unsigned char* to = data + static_cast<std::ptrdiff_t>(row) * stride;
    for (std::size_t i = 0; i < row_bytes; ++i) to[i] = reversed ? kReversedBits[from[i]] : from[i];
  }
  cairo_surface_mark_dirty(mask);
  cairo_save(cr);
  cairo_translate(cr, image.x, image.y);
  cairo_scale(cr, image.dot_width, image.dot_height);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  // Dots a pixel or larger stay sharp; smaller ones are averaged, so
  // that none is lost between the pixels.
  double x_pixels = image.dot_width, y_pixels = image.dot_height;
  cairo_user_to_device_distance(cr, &x_pixels, &y_pixels);
  bool small = std::abs(x_pixels) < 1 || std::abs(y_pixels) < 1;
  cairo_pattern_set_filter(pattern, small ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

}  // namespace

void DrawPage(cairo_t* cr, const Page& page, FontSet& fonts) {
  // Outlines and advances as designed: the cells are placed by pitch.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  CairoFaces faces;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PageImage& image : page.images) DrawImage(cr, image);
  for (const PageRule& rule : page.rules)
    cairo_rectangle(cr, rule.x0, rule.y - rule.thickness / 2, rule.x1 - rule.x0, rule.thickness);
  cairo_fill(cr);
  // The rectangles of one ink are filled as one path, so that no seam
  // shows where two of them meet between pixels.
  double ink = 1;
  for (const ShapeRect& shape : PageShapes(page)) {
    if (shape.ink != ink) {
      cairo_fill(cr);
      ink = shape.ink;
      cairo_set_source_rgb(cr, 1 - ink, 1 - ink, 1 - ink);
    }
    cairo_rectangle(cr, shape.x, shape.y, shape.width, shape.height);
  }
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Run run;
  for (const Glyph& glyph : page.glyphs) {
    if (IsDrawnAsShape(glyph.code)) continue;
    const FaceGlyph& g = fonts.Glyph(StyleOf(glyph), glyph.code);
    if (!g.face) continue;
    double em = EmHeight(glyph, fonts);
    if (!run.Takes(g, glyph, em)) {
      Show(cr, run);
      run.first = &g;
      run.face = faces.Of(g);
      run.width = glyph.width;
      run.height = em;
      run.italic = glyph.flags & kItalic;
    }
    run.glyphs.push_back({g.index, glyph.x, BoxOf(glyph).Baseline()});
  }
  Show(cr, run);
}

DosResult<Done> WritePng(const Page& page, int resolution, FontSet& fonts, ByteOutput& file) {
  double scale = resolution / kPointsPerInch;
  // The paper's size to the nearest pixel, at least one: multiplied before
  // divided, an 11-inch page at 150 pixels an inch is 1650 pixels, not 1651.
  double width_pixels = std::max(1.0, std::round(page.paper.width * resolution / kPointsPerInch));
  double height_pixels = std::max(1.0, std::round(page.paper.height * resolution / kPointsPerInch));
  if (!(width_pixels <= kMostPixels && height_pixels <= kMostPixels)) {
    return DosFailure<Done>(kDosInvalidParameter,
                            "page " + std::to_string(page.number) + " is too large for a picture at " +
                                std::to_string(resolution) + " pixels an inch (" +
                                std::to_string(kMostPixels) + " pixels at most)");
  }
  int width = static_cast<int>(width_pixels);
  int height = static_cast<int>(height_pixels);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return DosFailure<Done>(kDosInvalidParameter, "page " + std::to_string(page.number) +
                                                      ": no memory for its picture");
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  DrawPage(cr, page, fonts);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Everything is drawn in greys: the picture is written as one, a byte
  // a pixel, compressed for speed. The grey rows, each after a byte for
  // the writer, take the place of the colour ones in the picture's own
  // memory: each byte goes at or before the pixel it comes from, which is
  // read before it.
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const unsigned char* from = data + static_cast<std::ptrdiff_t>(y) * stride;
    unsigned char* to = data + static_cast<std::ptrdiff_t>(y) * (width + 1) + 1;
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, from + 4 * x, sizeof pixel);
      to[x] = static_cast<unsigned char>(pixel & 0xff);
    }
  }
  bool ok = WriteGreyPng(data, width, height, file);
  cairo_surface_destroy(surface);
  if (!ok) return DosFailure<Done>(kDosAccessDenied);
  return {};
}
