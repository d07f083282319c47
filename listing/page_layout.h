#ifndef LISTING_PAGE_LAYOUT_H_
#define LISTING_PAGE_LAYOUT_H_

#include <cstdint>
#include <string>

#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/printer_port.h"

// Page layout of the listings: the printer's set-up, title-font and restore
// sequences (each kind's, from its record in library/printer_kinds.h),
// heading lines, page ends with their page number, and the finish of the
// last page.

// The page counters of one report. The report adds 1 to LinesOnPage for
// each line it ends and calls EndPage once LinesOnPage reaches LinesPerPage.
struct PageCounters {
  int LinesOnPage = 0;
  int64_t PageNumber = 1;  // never wraps, however long the listing
  int LinesPerPage = 63;
};

// Lines on a page for the settings' line spacing, with two taken off for
// the page number when PageNumbers is set.
int LinesPerPage(const ListSettings& settings, const ListingProgram& program);

// The bytes that set the printer to the chosen font, quality, pitch and
// line spacing. The high font forces 6 lines per inch on an Epson FX, so
// this may change settings.LineSpacing. An unknown Kind gives nothing.
std::string SetUpSequence(ListSettings& settings);
// Ends the title's wide or high font (settings.Font becomes "S").
std::string CancelTitleFontSequence(ListSettings& settings);
// Returns the printer to its own defaults.
std::string RestoreSequence(const ListSettings& settings);

void SetUpListPrinter(ListSettings& settings, PrinterChannel& printer);
void CancelTitleFont(ListSettings& settings, PrinterChannel& printer);
void RestoreListPrinter(const ListSettings& settings, PrinterChannel& printer);

// One heading line: the margin, the indent that centres it when
// CenterTitles is set, the text (its first kMaxLineLength characters) and
// a line end. The report counts it.
void WriteHeadingLine(const ListSettings& settings, const std::string& text,
                      PrinterChannel& printer);
// The blanks in front of a heading text (margin and centring indent).
std::string HeadingIndent(const ListSettings& settings, std::size_t text_length);

// "- 7 -", "- 12 -", "- 100 ": the page number between dashes, cut to six
// characters, but never so short that a digit of the number is lost.
std::string PageFooter(int64_t page_number);

// Ends the page: with PageNumbers an empty line and the centred footer, then
// a form feed; when LinesOnPage is not 0 a new page follows and starts with
// one empty line.
void EndPage(const ListSettings& settings, PrinterChannel& printer,
             PageCounters& page);
// After the report's last line: ends the last page (filled to the page
// number's height when there is more than one page and PageNumbers is set),
// restores the printer and closes the channel.
void FinishListing(const ListSettings& settings, PrinterChannel& printer,
                   PageCounters& page);

constexpr char kFormFeed = 12;

#endif  // LISTING_PAGE_LAYOUT_H_
