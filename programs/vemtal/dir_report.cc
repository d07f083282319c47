/*
 * Builds the fixed-width lines of the directory listing and prints them page by page.
 * PrintDirectory writes the heading and column titles, then a row per entry, then the totals,
 * while PageCounters carries the line count from step to step so that a full page is ended. Titles
 * and rows use the same column widths, 12, 8, 10 and 6, so a change to one needs the same change
 * in the other.
 */
#include "programs/vemtal/dir_report.h"

#include <algorithm>
#include <charconv>
#include <cstring>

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
  // Counted after the line is written, so the page ends right behind its last line, not ahead of
  // the next one.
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

// Takes digits from the last to the first, each put in front of the others. The loop runs once
// even for zero, which gives "0".
std::string DecimalText(TotalSize value) {
  bool negative = value < 0;
  std::string digits;
  do {
    // The remainder has the sign of the value, so the digit is negated instead of the value, whose
    // lowest number has no positive counterpart: -42 gives -2, then -4, and so "-42".
    int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  } while (value != 0);
  return negative ? "-" + digits : digits;
}

std::string ColumnTitlesLine(const ListSettings& settings) {
  return Margin(settings) + RightAligned("NAME", 12) + RightAligned("SIZE", 8) +
         RightAligned("DATE", 10) + RightAligned("ATTR", 6);
}

std::string EntryLine(const ListSettings& settings, const DirEntry& entry) {
  std::string line;
  AppendEntryLine(line, settings, entry);
  return line;
}

// Adds behind whatever the string already holds and writes no line end; both are left to the
// caller.
void AppendEntryLine(std::string& line, const ListSettings& settings, const DirEntry& entry) {
  // The fields' texts first, then the line as blanks with each text copied
  // in right-aligned: a text longer than its column widens it.
  char size[24];
  // A 64-bit number takes at most 20 characters with its sign, so 24 suffice. No terminator is
  // written, hence the separate lengths.
  std::size_t size_length =
      static_cast<std::size_t>(std::to_chars(size, size + sizeof size, entry.Size).ptr - size);
  char date[16];
  std::size_t date_length = EntryDateInto(entry.Time, date);
  char attr[kMostAttrLetters];
  std::size_t attr_length = AttrLettersInto(entry.AttrBits, attr);
  struct Field {
    const char* text;
    std::size_t length;
    std::size_t width;
  } fields[] = {
      {entry.Name.data(), entry.Name.size(), 12},
      {size, size_length, 8},
      {date, date_length, 10},
      {attr, attr_length, 6},
  };
  std::size_t length = settings.LeftMargin;
  // The widened width is stored back, so the copy loop below steps by the same widths as this sum.
  // A 10-digit size makes its column 10 wide and moves date and letters two places right.
  for (Field& field : fields) length += field.width = std::max(field.width, field.length);
  std::size_t start = line.size();
  line.append(length, ' ');
  // Taken only after the append, which may move the string's storage.
  char* out = line.data() + start + settings.LeftMargin;
  for (const Field& field : fields) {
    // Width is at least length by now, so the offset cannot go below zero: "500" in 8 columns
    // starts at offset 5.
    std::memcpy(out + field.width - field.length, field.text, field.length);
    out += field.width;
  }
}

// The field widths 6, 11, 3, 8 and 8 add up to 36, the same as an entry row's columns.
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
  // Starts the count at the heading's lines, so the first page has that much less room for
  // entries.
  page.LinesOnPage = WriteHeading(m, settings, printer);
  printer.WriteLine(ColumnTitlesLine(settings));
  ++page.LinesOnPage;
  int64_t printed = 0;
  TotalSize total_size = 0;
  std::string line;  // one entry's line with its line end
  for (const DirEntry& entry : list) {
    total_size += entry.Size;
    ProgressDot(m);
    line.clear();
    AppendEntryLine(line, settings, entry);
    // The line end joins the text so that the whole row goes out in one write.
    line += "\r\n";
    printer.Write(line);
    ++printed;
    CountLine(settings, printer, page);
  }
  EndProgressLine(m);
  printer.WriteLine();
  // This empty line may itself fill the page, and the totals then follow the page end.
  CountLine(settings, printer, page);
  printer.WriteLine(TotalsLine(settings, printed, total_size));
  ++page.LinesOnPage;  // no page check after the totals
  FinishListing(settings, printer, page);
  return printed;
}
