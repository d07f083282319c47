#include "programs/sandik/merge_print.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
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

// The most lines that go to the printer in one write.
constexpr int kMostLinesAtOnce = 128;

// The printed line behind `at`: the margin's blanks, the line, its end.
// Gives the place behind it. Out of line: inline, where the line's length
// is known to be short, the compiler copies it with a string instruction,
// which starts slower than memcpy copies a line.
[[gnu::noinline]] char* PutLine(char* at, std::size_t margin, std::string_view line) {
  if (margin != 0) std::memset(at, ' ', margin);
  at += margin;
  std::memcpy(at, line.data(), line.size());
  std::memcpy(at + line.size(), "\r\n", 2);
  return at + line.size() + 2;
}

// The text's lines behind the margin, with a progress dot each. The lines
// that stand whole in what was read go to the printer together, up to the
// end of the page, in one write, and their dots follow; a line that takes
// a read of the file (or care) is printed alone, after its dot, so that
// all that was read is printed before a read that waits or fails. The
// lines are put straight into the printer's own buffer where it has room.
void PrintText(Machine& m, const ListSettings& settings, PrinterChannel& printer,
               PageCounters& page, TextFile& text) {
  const std::size_t margin = settings.LeftMargin;
  const std::size_t longest = margin + kMaxLineLength + 2;  // a printed line
  std::string printed(kMostLinesAtOnce * longest, ' ');
  while (!text.AtEnd()) {
    int room = std::clamp(page.LinesPerPage - page.LinesOnPage, 1, kMostLinesAtOnce);
    char* in_place = printer.Room(static_cast<std::size_t>(room) * longest);
    char* start = in_place ? in_place : printed.data();
    char* end = start;
    int lines = 0;
    for (; lines < room; ++lines) {
      std::optional<std::string_view> line = text.HeldLine(kMaxLineLength);
      if (!line) break;
      end = PutLine(end, margin, *line);
    }
    bool held = lines > 0;
    if (!held) {
      ProgressDot(m);
      end = PutLine(start, margin, text.NextLine(kMaxLineLength));
      lines = 1;
    }
    std::size_t size = static_cast<std::size_t>(end - start);
    if (in_place)
      printer.WritePut(size);
    else
      printer.Write(std::string_view(start, size));
    if (held)
      ProgressDots(m, lines);
    page.LinesOnPage += lines - 1;
    CountLine(settings, printer, page);
  }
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
  PrintText(m, settings, printer, page, *text);
  EndProgressLine(m);
  text.reset();
  ++files_printed;
  FinishListing(settings, printer, page);
  return files_printed;
}
