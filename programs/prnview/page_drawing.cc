#include "programs/prnview/page_drawing.h"

#include <cmath>
#include <vector>

#include <cairo-pdf.h>

namespace {

constexpr std::size_t kWriteSize = 64 * 1024;

FaceStyle StyleOf(uint8_t flags) {
  bool bold = flags & kBold;
  if (flags & kLetterGlyph) return bold ? FaceStyle::kLetterBold : FaceStyle::kLetter;
  return bold ? FaceStyle::kDraftBold : FaceStyle::kDraft;
}

cairo_status_t WriteTo(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<PreviewFile*>(closure);
  return file->Write({reinterpret_cast<const char*>(data), length}) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

// The height a glyph is drawn at; one made without it stands in a
// 1/6-inch line.
double HeightOf(const Glyph& glyph) {
  if (glyph.height > 0) return glyph.height;
  return kTextLineHeight * ((glyph.flags & kHighGlyph) ? 2 : 1);
}

// Characters that share a font and a size go out in one call, from line
// to line: each call costs cairo's PDF output as much as a few dozen
// characters.
struct Run {
  const FaceGlyph* first = nullptr;
  double width = 0;
  double height = 0;
  uint8_t flags = 0;
  std::vector<cairo_glyph_t> glyphs;

  bool Takes(const FaceGlyph& g, const Glyph& glyph) const {
    return first && first->face == g.face && first->advance == g.advance &&
           width == glyph.width && height == HeightOf(glyph) && flags == glyph.flags;
  }
};

void Show(cairo_t* cr, Run& run, const FontSet& fonts) {
  if (run.glyphs.empty()) return;
  cairo_matrix_t matrix;
  // The glyph's advance fills the cell, its height the glyph's.
  cairo_matrix_init_scale(&matrix, run.width / run.first->advance, run.height / fonts.Height());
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
  Run run;
  for (const Glyph& glyph : page.glyphs) {
    const FaceGlyph& g = fonts.Glyph(StyleOf(glyph.flags), glyph.code);
    if (!g.face) continue;
    if (!run.Takes(g, glyph)) {
      Show(cr, run, fonts);
      run.first = &g;
      run.width = glyph.width;
      run.height = HeightOf(glyph);
      run.flags = glyph.flags;
    }
    // A high character is twice as tall and stands on the baseline of
    // its line.
    double line_height = run.height / ((glyph.flags & kHighGlyph) ? 2 : 1);
    double baseline = fonts.Ascent() * line_height / fonts.Height();
    run.glyphs.push_back({g.index, glyph.x, glyph.y + baseline});
  }
  Show(cr, run, fonts);
}

PdfWriter::PdfWriter(PreviewFile& file, FontSet& fonts) : file_(file), fonts_(fonts) {
  pending_.reserve(kWriteSize);
}

cairo_status_t PdfWriter::Take(void* closure, const unsigned char* data, unsigned int length) {
  auto* writer = static_cast<PdfWriter*>(closure);
  writer->pending_.append(reinterpret_cast<const char*>(data), length);
  if (writer->pending_.size() < kWriteSize || writer->Flush()) return CAIRO_STATUS_SUCCESS;
  return CAIRO_STATUS_WRITE_ERROR;
}

bool PdfWriter::Flush() {
  if (!pending_.empty() && !file_.Write(pending_)) failed_ = true;
  pending_.clear();
  return !failed_;
}

PdfWriter::~PdfWriter() {
  if (surface_) cairo_surface_destroy(surface_);
}

void PdfWriter::Add(const Page& page) {
  if (!surface_) {
    surface_ = cairo_pdf_surface_create_for_stream(Take, this, page.paper.width,
                                                   page.paper.height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "prnview");
  } else {
    cairo_pdf_surface_set_size(surface_, page.paper.width, page.paper.height);
  }
  cairo_t* cr = cairo_create(surface_);
  DrawPage(cr, page, fonts_);
  cairo_show_page(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) failed_ = true;
  cairo_destroy(cr);
}

bool PdfWriter::Finish() {
  if (!surface_) {
    // A stream that printed nothing still gives a whole document.
    Page blank;
    blank.paper = kLetter;
    Add(blank);
  }
  cairo_surface_finish(surface_);
  bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && Flush();
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return ok;
}

bool WritePng(const Page& page, int resolution, FontSet& fonts, PreviewFile& file) {
  double scale = resolution / kPointsPerInch;
  int width = static_cast<int>(std::ceil(page.paper.width * scale));
  int height = static_cast<int>(std::ceil(page.paper.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  DrawPage(cr, page, fonts);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png_stream(surface, WriteTo, &file) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}
