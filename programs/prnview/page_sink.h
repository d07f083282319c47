#ifndef PROGRAMS_PRNVIEW_PAGE_SINK_H_
#define PROGRAMS_PRNVIEW_PAGE_SINK_H_

#include "platform/dos.h"
#include "programs/prnview/page_model.h"

// Where finished pages go, one after another, from the print head to the
// output. Every step on the way is one: the choice of pages (forms in,
// the chosen forms out), the placing of forms on sheets (forms in, sheets
// out), and last the writer of a PDF, PNG pictures or text (pages in,
// bytes out). A step hands its pages on to the next one it was built with.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // The next page. The sink may take its glyphs, leaving an empty vector.
  virtual void Take(Page& page) = 0;
  // False once the sink takes no more pages: its output failed (Finish
  // says why) or its reader went away. The stream need not be read on.
  virtual bool Taking() const = 0;
  // After the last page: the step's own end, then the next one's. The
  // output complete, or why it is not, in words for the user.
  virtual DosResult<Done> Finish() = 0;
};

// The print head's sink that hands each page to `sink`.
inline PageBuilder::Sink IntoSink(PageSink& sink) {
  return [&sink](Page& page) { sink.Take(page); };
}

#endif  // PROGRAMS_PRNVIEW_PAGE_SINK_H_
