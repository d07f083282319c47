#ifndef PROGRAMS_PRNVIEW_PDF_WRITER_H_
#define PROGRAMS_PRNVIEW_PDF_WRITER_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/packed_glyphs.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_document.h"
#include "programs/prnview/pdf_fonts.h"
#include "programs/prnview/pdf_stream.h"
#include "programs/prnview/work_queue.h"

// A PDF of one page for each page added, written as it goes: each page's
// content is one compressed stream, its bit images compressed images
// beside it; the fonts, cut down to the characters the pages used, follow
// the last page. The pages' content is made and compressed on a few
// threads of their own while the stream is read, and written in the
// pages' order; the document is the same whichever thread makes a page.
class PdfWriter {
 public:
  PdfWriter(ByteOutput& file, FontSet& fonts);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void Add(const Page& page);
  // The same without copying the page's images: they are taken, and
  // `page` is left without them, with its glyphs' memory to fill again.
  void Add(Page&& page);
  // Ends the document; the failure of writing it, with the reason, if it
  // failed: the file's own error, or kDosInvalidParameter when a font or
  // compression refused the document.
  DosResult<Done> Finish();

 private:
  // A page to be made, compressed and written: the page's own, so that
  // the reader can go on filling the next.
  struct PageOut {
    Page page;            // without its glyphs, which are packed
    PackedGlyphs glyphs;
    int64_t order = 0;  // among the pages, from 0
    int fonts = 0;      // the fonts it may name
    std::string content;
    CompressedStream content_stream;
    std::vector<CompressedStream> images;  // by the page's images; only whole ones made
  };

  // Pages handed to the threads together, so that the reader and the
  // threads meet once for several pages.
  struct Batch {
    std::vector<PageOut> pages;  // the first `count` are the batch's
    std::size_t count = 0;
  };

  // The next page of the batch being filled.
  PageOut& NextPage();
  // On one of the threads: the page's content and images, compressed.
  // `glyphs`: the thread's own memory for the page's glyphs.
  void MakePage(PageOut& out, StreamCompressor& compressor, std::vector<Glyph>& glyphs);
  // One page at a time, in the pages' order: its objects numbered and
  // written.
  void WritePage(PageOut& out);

  PdfDocument document_;
  // One a thread; the first also for the fonts once the pages are made.
  std::vector<std::unique_ptr<StreamCompressor>> compressors_;
  // One a thread: the glyphs of the page it makes, unpacked where that
  // thread's memory is.
  std::vector<std::vector<Glyph>> unpacked_;
  PdfStreams streams_;
  PdfFonts fonts_;
  std::vector<int> pages_;  // page objects written
  int64_t added_ = 0;       // pages added
  Batch filling_;           // pages added, not yet handed on
  PackedGlyphs packing_;    // the glyphs of the page being added
  int fonts_named_ = 0;     // by the pages written so far
  // Set on a writing thread when the document failed, read by Add.
  std::atomic<bool> failed_ = false;
  // Last, so that its threads end before anything they use goes.
  WorkQueue<Batch> queue_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_WRITER_H_
