#include "programs/prnview/page_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "programs/prnview/glyph_geometry.h"

namespace {

// The widest and highest picture cairo draws.
constexpr int kMostPixels = 32767;

cairo_status_t WriteTo(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<ByteOutput*>(closure);
  return file->Write({reinterpret_cast<const char*>(data), length}).Ok() ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

// Characters that share a font and a size go out in one call, from line
// to line: each call costs cairo as much as a few dozen characters.
struct Run {
  const FaceGlyph* first = nullptr;
  double width = 0;
  double height = 0;
  std::vector<cairo_glyph_t> glyphs;

  bool Takes(const FaceGlyph& g, const Glyph& glyph, double em) const {
    return first && first->face == g.face && first->advance == g.advance &&
           width == glyph.width && height == em;
  }
};

void Show(cairo_t* cr, Run& run) {
  if (run.glyphs.empty()) return;
  cairo_matrix_t matrix;
  // The glyph's advance fills the cell.
  cairo_matrix_init_scale(&matrix, run.width / run.first->advance, run.height);
  cairo_set_font_face(cr, run.first->face);
  cairo_set_font_matrix(cr, &matrix);
  // Glyphs without their text: cairo maps the glyphs back to text from
  // the font's character map, where each of them was found. Passing the
  // text as well costs a lookup for every glyph for the same result.
  cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
  run.glyphs.clear();
  run.first = nullptr;
}

}  // namespace

void DrawPage(cairo_t* cr, const Page& page, FontSet& fonts) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  double baseline = Baseline(fonts);
  Run run;
  for (const Glyph& glyph : page.glyphs) {
    const FaceGlyph& g = fonts.Glyph(StyleOf(glyph), glyph.code);
    if (!g.face) continue;
    double em = EmHeight(glyph, fonts);
    if (!run.Takes(g, glyph, em)) {
      Show(cr, run);
      run.first = &g;
      run.width = glyph.width;
      run.height = em;
    }
    run.glyphs.push_back({g.index, glyph.x, glyph.y + baseline});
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
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  DrawPage(cr, page, fonts);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png_stream(surface, WriteTo, &file) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return DosFailure<Done>(kDosAccessDenied);
  return {};
}
