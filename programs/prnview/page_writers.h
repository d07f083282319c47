#ifndef PROGRAMS_PRNVIEW_PAGE_WRITERS_H_
#define PROGRAMS_PRNVIEW_PAGE_WRITERS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/byte_output.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_sink.h"
#include "programs/prnview/pdf_writer.h"

// The last step of the pages' way: each writer turns the pages it takes
// into the bytes of one output format. A failure's reason names the file
// ("writing out.pdf: No space left on device").

// What a writer wrote: how many pages, and the names of the first and
// last file (the same for a PDF or the text; "standard output" there).
struct WrittenPages {
  int64_t count = 0;
  std::string first;
  std::string last;
};

class PageWriter : public PageSink {
 public:
  const WrittenPages& Written() const { return written_; }

 protected:
  WrittenPages written_;
};

// Pages as terminal text (text_pages.h) into `out`, named `name` in a
// message. A pager's output that fails is a reader that went away, which
// stops the pages without a failure.
std::unique_ptr<PageWriter> TextWriter(ByteOutput& out, const std::string& name, bool bold,
                                       bool to_pager);

// One PDF of every page into `out`; a failed write is told at the end.
std::unique_ptr<PageWriter> PdfPagesWriter(ByteOutput& out, const std::string& name,
                                           FontSet& fonts);

// A PNG picture of each page at `resolution`: on standard output (`out`,
// without a batch), as the file `path` (`single`: the one page chosen) or
// as the numbered files of `path` ("out-3.png") that `batch` makes; the
// numbered files of an earlier printout that are not written again are
// removed with the batch's Commit.
struct PngTarget {
  FileBatch* batch = nullptr;
  ByteOutput* out = nullptr;
  std::string path;
  bool single = false;
};
std::unique_ptr<PageWriter> PngWriter(const PngTarget& target, int resolution, FontSet& fonts);

// "out.png" and page 3: "out-3.png".
std::string NumberedName(const std::string& path, int64_t page);

#endif  // PROGRAMS_PRNVIEW_PAGE_WRITERS_H_
