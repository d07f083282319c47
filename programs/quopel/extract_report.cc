#include "programs/quopel/extract_report.h"

#include <memory>

#include "library/file_view.h"
#include "listing/page_layout.h"
#include "listing/start_listing.h"
#include "platform/program_end.h"
#include "programs/quopel/extract.h"

namespace {

// The empty line, the title line in the chosen font and an empty line;
// with DateLine the date and an empty line more. Returns the lines counted.
int WriteHeading(Machine& m, ListSettings& settings, PrinterChannel& printer) {
  printer.WriteLine();
  WriteHeadingLine(settings, BareFileName(settings.Path), printer);
  CancelTitleFont(settings, printer);  // the font is the title's alone
  int lines = 3;  // one ahead of the lines printed
  if (settings.DateLine) {
    printer.WriteLine();
    WriteHeadingLine(settings, DateText(m), printer);
    lines += 2;
  }
  printer.WriteLine();
  return lines + 1;
}


}  // namespace

std::string NetLinesText(int64_t net_lines) {
  return "Source lines (net): " + std::to_string(net_lines) + ".";
}

int PrintExtract(Machine& m, ListSettings& settings,
                 const ListingProgram& program, const WindowRec& window,
                 PrinterChannel& printer, TextFile& source, bool trace) {
  StartProgressLine(m, settings, window);
  PageCounters page;
  page.LinesPerPage = LinesPerPage(settings, program);
  page.LinesOnPage = WriteHeading(m, settings, printer);
  int64_t net_lines = ExtractHeadings(m, settings, source, printer, page, trace);
  printer.WriteLine();
  ++page.LinesOnPage;
  if (page.LinesOnPage >= page.LinesPerPage) EndPage(settings, printer, page);
  // The count gets the heading's margin and centring, and is not counted.
  WriteHeadingLine(settings, NetLinesText(net_lines), printer);
  FinishListing(settings, printer, page);
  return 1;
}
