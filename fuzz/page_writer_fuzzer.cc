// prnview's writers on any stream's pages: the lines and blocks of the box
// characters stay inside the characters' cells and the space down to the
// next line, every PDF is whole, and a picture is drawn or refused with
// its reason, never a crash.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/glyph_geometry.h"
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_writer.h"
#include "programs/prnview/printer_language.h"

namespace {

constexpr double kSlack = 1e-6;

struct Kept : ByteOutput {
  std::string bytes;
  DosResult<Done> Write(std::string_view more) override {
    bytes += more;
    return {};
  }
};

std::vector<Page> Forms(const std::string& stream) {
  std::vector<Page> forms;
  PageBuilder builder(PageSetup{}, [&](const Page& page) { forms.push_back(page); });
  StreamReader reader(std::nullopt, [&](const Command& c) { builder.Take(c); });
  reader.Feed(stream);
  reader.Finish();
  builder.Finish();
  return forms;
}

void CheckShapes(const Page& page) {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const Glyph& glyph : page.glyphs) {
    if (!IsDrawnAsShape(glyph.code)) continue;
    GlyphBox box = BoxOf(glyph);
    left = std::min(left, box.left);
    top = std::min(top, box.top);
    right = std::max(right, box.left + box.width);
    bottom = std::max(bottom, box.top + box.height);
  }
  for (const ShapeRect& shape : PageShapes(page)) {
    Require(std::isfinite(shape.x) && std::isfinite(shape.y) && shape.width > 0 &&
                shape.height > 0,
            "a shape's rectangle is empty or not a number");
    Require(shape.ink > 0 && shape.ink <= 1, "a shape's ink is out of range");
    Require(shape.x >= left - kSlack && shape.x + shape.width <= right + kSlack &&
                shape.y >= top - kSlack && shape.y + shape.height <= bottom + kMostShapeJoin + kSlack,
            "a shape reaches outside the box characters' cells");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  uint8_t how = in.Byte();
  std::string stream = in.Rest();
  // The fonts once for the run: finding them takes longer than a case.
  static std::unique_ptr<FontSet> fonts = [] {
    DosResult<std::unique_ptr<FontSet>> loaded = FontSet::Load();
    Require(loaded.Ok(), "no fonts");
    return std::move(loaded.value);
  }();
  std::vector<Page> pages = Forms(stream);
  for (const Page& page : pages) CheckShapes(page);
  Kept pdf;
  {
    PdfWriter writer(pdf, *fonts);
    for (const Page& page : pages) writer.Add(page);
    DosResult<Done> written = writer.Finish();
    Require(written.Ok() || !written.reason.empty(), "a PDF failed without a reason");
    if (written.Ok())
      Require(pdf.bytes.starts_with("%PDF-") && pdf.bytes.ends_with("%%EOF\n"),
              "a PDF is not whole");
  }
  // A small picture of the first pages: the drawing, not the pixels.
  if (how & 1) {
    for (std::size_t i = 0; i < std::min<std::size_t>(pages.size(), 2); ++i) {
      Kept png;
      DosResult<Done> drawn = WritePng(pages[i], 4 + how % 16, *fonts, png);
      Require(drawn.Ok() || !drawn.reason.empty(), "a picture failed without a reason");
      if (drawn.Ok()) Require(png.bytes.starts_with("\x89PNG"), "a picture is not a PNG");
    }
  }
  return 0;
}
