#ifndef PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
#define PROGRAMS_PRNVIEW_PAGE_DRAWING_H_

#include <memory>
#include <string>

#include <cairo.h>

#include "platform/byte_output.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"

// Pages drawn with cairo: the characters as real text in the font set's
// faces, each in its cell at the printer's pitch and line spacing.

// The height of the text's em box for a 1/6-inch line: a line of box
// drawing characters joins the lines above and below it at 6 lines per
// inch.
constexpr double kTextLineHeight = 12;

void DrawPage(cairo_t* cr, const Page& page, FontSet& fonts);

// A PDF of one page for each page added, written as it goes.
class PdfWriter {
 public:
  PdfWriter(ByteOutput& file, FontSet& fonts);
  ~PdfWriter();
  void Add(const Page& page);
  // Ends the document; false when writing failed.
  bool Finish();

 private:
  static cairo_status_t Take(void* closure, const unsigned char* data, unsigned int length);
  bool Flush();

  ByteOutput& file_;
  FontSet& fonts_;
  cairo_surface_t* surface_ = nullptr;
  // cairo hands over the document a few bytes at a time; they go to the
  // file in large pieces.
  std::string pending_;
  bool failed_ = false;
};

// One page as a PNG picture at `resolution` pixels per inch, on white.
bool WritePng(const Page& page, int resolution, FontSet& fonts, ByteOutput& file);

#endif  // PROGRAMS_PRNVIEW_PAGE_DRAWING_H_
