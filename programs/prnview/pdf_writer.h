#ifndef PROGRAMS_PRNVIEW_PDF_WRITER_H_
#define PROGRAMS_PRNVIEW_PDF_WRITER_H_

#include <atomic>
#include <string>
#include <vector>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_document.h"
#include "programs/prnview/pdf_fonts.h"
#include "programs/prnview/pdf_stream.h"
#include "programs/prnview/work_queue.h"

// A PDF of one page for each page added, written as it goes: each page's
// content is one compressed stream, its bit images compressed images
// beside it; the fonts, cut down to the characters the pages used, follow
// the last page. The pages' content is made,
// compressed and written on a thread of its own while the stream is read.
class PdfWriter {
 public:
  PdfWriter(ByteOutput& file, FontSet& fonts);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void Add(const Page& page);
  // The same without copying the page's glyphs and images: they are
  // taken, and `page` is left without them, holding memory to fill again.
  void Add(Page&& page);
  // Ends the document; the failure of writing it, with the reason, if it
  // failed: the file's own error, or kDosInvalidParameter when a font or
  // compression refused the document.
  DosResult<Done> Finish();

 private:
  // A page to be made, compressed and written: the page's own, so that
  // the reader can go on filling the next.
  struct PageOut {
    Page page;
    int page_object = 0;
    int content_object = 0;
    std::vector<int> image_objects;  // by the page's images; 0 for one not drawn
    std::string dictionary;
    std::string content;
  };

  void MakePage(const Page& page, PageOut& out);
  void WritePage(PageOut& out);

  PdfDocument document_;
  PdfStreams streams_;
  PdfFonts fonts_;
  std::vector<int> pages_;  // page objects written
  // Set on the writing thread when the document failed, read by Add.
  std::atomic<bool> failed_ = false;
  // Last, so that its thread ends before anything it writes goes.
  WorkQueue<PageOut> queue_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_WRITER_H_
