/*
 * Formats the lines of a directory listing and sends them to the printer page by page.
 * PrintDirectory writes the heading, the column titles, one line per entry and the totals, in that
 * order, then hands over to FinishListing. The line functions only build text; the page state
 * lives in one PageCounters, which has to be raised along with the lines written, since CountLine
 * decides from it when to end a page.
 */
#include "programs/vemtal/dir_report.h"

#include "library/screen.h"
#include "listing/page_layout.h"
#include "listing/start_listing.h"
#include "platform/text_fields.h"

namespace {

std::string Margin(const ListSettings& settings) {
  return std::string(settings.LeftMargin, ' ');
}

// A line was ended: the page ends once it is full.
void CountLine(const ListSettings& settings, PrinterChannel& printer,
               PageCounters& page) {
  ++page.LinesOnPage;
  if (page.LinesOnPage >= page.LinesPerPage) EndPage(settings, printer, page);
}

// The empty line, path and empty line of the title; with DateLine the date
// and an empty line. Returns the lines it wrote.
int WriteHeading(Machine& m, ListSettings& settings, PrinterChannel& printer) {
  printer.WriteLine();
  WriteHeadingLine(settings, settings.Path, printer);
  printer.WriteLine();
  CancelTitleFont(settings, printer);  // the title's font ends with it
  if (!settings.DateLine) return 4;
  WriteHeadingLine(settings, DateText(m), printer);
  printer.WriteLine();
  return 6;
}

}  // namespace

// Digits are peeled off from the right. The remainder of a negative value is negative, so each
// digit is negated instead of the whole value, whose lowest possible number has no positive
// counterpart: -42 yields 2, then 4, then the sign. Testing at the end of the loop lets zero give
// "0".
std::string DecimalText(TotalSize value) {
  bool negative = value < 0;
  std::string digits;
  do {
    int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  } while (value != 0);
  return negative ? "-" + digits : digits;
}

// The widths 12, 8, 10 and 6 must match those in EntryLine, or the titles no longer stand over
// their columns.
std::string ColumnTitlesLine(const ListSettings& settings) {
  return Margin(settings) + RightAligned("NAME", 12) + RightAligned("SIZE", 8) +
         RightAligned("DATE", 10) + RightAligned("ATTR", 6);
}

// A field wider than its column is not cut but pushes the rest of the line right, as a 12-digit
// size does.
std::string EntryLine(const ListSettings& settings, const DirEntry& entry) {
  return Margin(settings) + RightAligned(entry.Name, 12) +
         RightAligned(entry.Size, 8) + RightAligned(EntryDate(entry.Time), 10) +
         RightAligned(entry.Attr(), 6);
}

// The pieces take 6 + 11 + 3 + 8 + 8 = 36 columns, the width of an entry line, so the total size
// ends under the attributes until a number outgrows its field.
std::string TotalsLine(const ListSettings& settings, int64_t files,
                       TotalSize total_size) {
  return Margin(settings) + "TOTALS" + RightAligned("  Files:", 11) +
         RightAligned(files, 3) + "   Size:" +
         RightAligned(DecimalText(total_size), 8);
}

int64_t PrintDirectory(Machine& m, PrinterChannel& printer,
                       const WindowRec& window, const DirList& list,
                       ListSettings& settings, const ListingProgram& program) {
  StartProgressLine(m, settings, window);
  PageCounters page;
  page.LinesPerPage = LinesPerPage(settings, program);
  page.LinesOnPage = WriteHeading(m, settings, printer);
  printer.WriteLine(ColumnTitlesLine(settings));
  // Counted without CountLine, so no page can end between the titles and the first entry.
  ++page.LinesOnPage;
  int64_t printed = 0;
  TotalSize total_size = 0;
  for (const DirEntry& entry : list) {
    total_size += entry.Size;
    ProgressDot(m);
    printer.WriteLine(EntryLine(settings, entry));
    ++printed;
    // The check follows the write, so an entry that fills the page ends it even when it is the
    // last, and the totals then go on the next page.
    CountLine(settings, printer, page);
  }
  EndProgressLine(m);
  printer.WriteLine();
  CountLine(settings, printer, page);
  printer.WriteLine(TotalsLine(settings, printed, total_size));
  ++page.LinesOnPage;  // no page check after the totals
  FinishListing(settings, printer, page);
  return printed;
}
