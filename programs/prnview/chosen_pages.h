#ifndef PROGRAMS_PRNVIEW_CHOSEN_PAGES_H_
#define PROGRAMS_PRNVIEW_CHOSEN_PAGES_H_

#include <cstdint>

#include "programs/prnview/message_log.h"
#include "programs/prnview/options.h"
#include "programs/prnview/page_sink.h"

// The first step after the print head: counts the pages the stream
// prints, warns of characters that fall past a page's right edge, and
// hands on the pages that -p chose. Its end fails when a page was asked
// for that the stream does not print.
class ChosenPages : public PageSink {
 public:
  ChosenPages(const Options& options, MessageLog& log, PageSink& next)
      : options_(options), log_(log), next_(next) {}

  void Take(Page& page) override;
  bool Taking() const override { return next_.Taking(); }
  DosResult<Done> Finish() override;

  int64_t Printed() const { return printed_; }

 private:
  const Options& options_;
  MessageLog& log_;
  PageSink& next_;
  int64_t printed_ = 0;  // by the stream
};

// "1 page", "3 pages".
std::string Pages(int64_t count);

// What stands past `page`'s right edge, as the warning says it: "page 3,
// line 2: 4 characters fall past the paper's right edge", with `form`
// ("page", "label") and `paper` ("paper", "label") naming them.
std::string PastEdge(const Page& page, std::string_view form, std::string_view paper);

// The bit images that `page` could not keep, as the warning says it.
std::string ImagesLeftOut(const Page& page);

#endif  // PROGRAMS_PRNVIEW_CHOSEN_PAGES_H_
