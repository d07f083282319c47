#include "programs/sandik/merge_print.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "library/file_view.h"
#include "library/line_strings.h"
#include "listing/page_layout.h"
#include "listing/start_listing.h"
#include "platform/cp437.h"
#include "platform/program_end.h"

namespace {


// A line was ended: the page ends once it is full.
void CountLine(const ListSettings& settings, PrinterChannel& printer,
               PageCounters& page) {
  ++page.LinesOnPage;
  if (page.LinesOnPage >= page.LinesPerPage) EndPage(settings, printer, page);
}

// The heading in the title font: the title file's lines, page ends
// included, or without a title file the text file's bare name. True when
// there was a title file.
bool PrintHeading(const ListSettings& settings, PrinterChannel& printer,
                  PageCounters& page, std::unique_ptr<TextFile> title) {
  if (!title) {
    // The name as the host has it, in the printer's characters: no UTF-8
    // byte and no control code of a file name reaches the printer raw.
    std::string name = HostTextToCp437(PathToOpen(settings));
    WriteHeadingLine(settings, BareFileName(name), printer);
    ++page.LinesOnPage;  // one line cannot fill a page
    return false;
  }
  while (!title->AtEnd()) {
    WriteHeadingLine(settings, title->ReadLine(kMaxLineLength), printer);
    CountLine(settings, printer, page);
  }
  return true;
}

}  // namespace

int MergeAndPrint(Machine& m, ListSettings& settings, const WindowRec& window,
                  PrinterChannel& printer, const ListingProgram& program,
                  ListingFiles& files) {
  int files_printed = 0;
  StartProgressLine(m, settings, window);
  PageCounters page;
  page.LinesPerPage = LinesPerPage(settings, program);
  printer.WriteLine();
  page.LinesOnPage = 2;
  if (PrintHeading(settings, printer, page, std::move(files.title))) ++files_printed;
  CancelTitleFont(settings, printer);
  if (settings.DateLine) {
    WriteHeadingLine(settings, DateText(m), printer);
    page.LinesOnPage += 2;  // the date line counts twice
  }
  printer.WriteLine();
  ++page.LinesOnPage;
  std::unique_ptr<TextFile> text = std::move(files.text);
  // One printed line: the margin's blanks stay in front, each line and its
  // end are copied behind them.
  const std::size_t margin = settings.LeftMargin;
  std::string printed(margin + kMaxLineLength + 2, ' ');
  while (!text->AtEnd()) {
    ProgressDot(m);
    std::string_view line = text->NextLine(kMaxLineLength);
    char* at = printed.data() + margin;
    std::memcpy(at, line.data(), line.size());
    std::memcpy(at + line.size(), "\r\n", 2);
    printer.Write(std::string_view(printed.data(), margin + line.size() + 2));
    CountLine(settings, printer, page);
  }
  EndProgressLine(m);
  text.reset();
  ++files_printed;
  FinishListing(settings, printer, page);
  return files_printed;
}
