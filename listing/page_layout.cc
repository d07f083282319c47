/*
 * Builds the byte strings that set up and restore a printer, and lays out headings and page ends.
 * The functions that return a sequence take its parts from the record of the printer's kind, and
 * small wrappers send the result. SetUpListPrinter has to run before LinesPerPage is asked,
 * because it may change the line spacing. EndPage then closes each full page, and FinishListing
 * comes last, as it closes the channel. Between calls the state lives in the settings' Font and
 * LineSpacing and in PageCounters.
 */
#include "listing/page_layout.h"

#include <algorithm>
#include <string_view>

#include "library/printer_kinds.h"
#include "library/line_strings.h"
#include "platform/text_fields.h"

namespace {

// Writes the blanks, at most 64 of them; nothing for zero or less.
constexpr long long kMostIndent = 64;

// The record of a kind that the listings print on; nullptr for any other.
const PrinterKindRec* ListingKind(PrinterKind kind) {
  // A kind that has a record but is not for listings is treated like an unknown one, so callers
  // need a single null test.
  const PrinterKindRec* record = FindKind(kind);
  return record && ForListings(*record) ? record : nullptr;
}

void Add(std::string& bytes, const ControlSequence& sequence) {
  bytes += sequence.Bytes();
}

}  // namespace

int LinesPerPage(const ListSettings& settings, const ListingProgram& program) {
  int lines = settings.LineSpacing == 4   ? program.LinesAt4
              : settings.LineSpacing == 8 ? program.LinesAt8
                                          : program.LinesAt6;
  // The two lines are the empty one and the footer that EndPage writes: 63 lines leave 61 for the
  // report.
  return settings.PageNumbers ? lines - 2 : lines;
}

std::string SetUpSequence(ListSettings& settings) {
  const PrinterKindRec* kind = ListingKind(settings.Kind);
  if (!kind) return "";
  const ListingSequences& codes = kind->listing;
  std::string bytes;
  Add(bytes, kind->initialize);
  Add(bytes, codes.reset);
  Add(bytes, codes.defaults);
  if (settings.Font == 'W') Add(bytes, codes.wide);
  // A kind without a high font keeps its spacing. With 'H' and 8 lines per inch, the Epson FX goes
  // to 6 and so skips the spacing step below, while the Proprinter still gets its code for 8.
  if (settings.Font == 'H' && !codes.high.Empty()) {
    Add(bytes, codes.high);
    settings.LineSpacing = 6;  // the double-height font needs the 1/6-inch line
  }
  if (settings.LineSpacing != 6)
    Add(bytes, settings.LineSpacing == 4 ? codes.four_lpi : codes.eight_lpi);
  if (settings.Quality == 'E') Add(bytes, codes.emphasized);
  if (settings.Quality == 'L') Add(bytes, codes.letter);
  if (settings.Pitch == 'E') Add(bytes, codes.elite);
  if (settings.Pitch == 'C') Add(bytes, codes.condensed);
  return bytes;
}

std::string CancelTitleFontSequence(ListSettings& settings) {
  // Changed even for a kind that has no bytes to send, because HeadingIndent goes by Font and must
  // count normal columns from here on.
  settings.Font = 'S';
  const PrinterKindRec* kind = ListingKind(settings.Kind);
  return kind ? std::string(kind->listing.cancel_title_font.Bytes()) : "";
}

std::string RestoreSequence(const ListSettings& settings) {
  const PrinterKindRec* kind = ListingKind(settings.Kind);
  if (!kind) return "";
  const ListingSequences& codes = kind->listing;
  std::string bytes;
  Add(bytes, kind->initialize);
  Add(bytes, codes.reset);
  // The one addition to the steps that also open SetUpSequence; it must come between the reset and
  // the defaults.
  Add(bytes, codes.restore_extra);
  Add(bytes, codes.defaults);
  return bytes;
}

void SetUpListPrinter(ListSettings& settings, PrinterChannel& printer) {
  std::string bytes = SetUpSequence(settings);
  if (!bytes.empty()) printer.Write(bytes);
}

void CancelTitleFont(ListSettings& settings, PrinterChannel& printer) {
  std::string bytes = CancelTitleFontSequence(settings);
  if (!bytes.empty()) printer.Write(bytes);
}

void RestoreListPrinter(const ListSettings& settings, PrinterChannel& printer) {
  std::string bytes = RestoreSequence(settings);
  if (!bytes.empty()) printer.Write(bytes);
}

std::string HeadingIndent(const ListSettings& settings, std::size_t text_length) {
  bool wide = settings.Font == 'W';
  std::string indent;
  if (settings.LeftMargin != 0) {
    // A wide blank takes two columns, but the margin keeps at least one.
    int margin = wide ? std::max(1, settings.LeftMargin / 2) : settings.LeftMargin;
    indent.assign(margin, ' ');
  }
  if (settings.CenterTitles) {
    // Signed arithmetic, so that a text longer than the room gives a negative number and no indent
    // instead of wrapping to a huge one.
    long long room = static_cast<long long>(settings.LineWidth) - settings.LeftMargin;
    long long length = static_cast<long long>(text_length);
    long long n;
    if (wide) {
      // (room - 2 * length) / 4 to the nearest whole number, halves away
      // from zero.
      long long twice = room - 2 * length;
      // Adding 2 before the division by 4 does the rounding: 19 wide letters on 80 columns give 80
      // - 38 = 42, and 44 / 4 = 11 blanks.
      n = (twice >= 0 ? twice + 2 : twice - 2) / 4;
    } else {
      n = (room - length) / 2;
    }
    if (n > 0) indent.append(std::min(n, kMostIndent), ' ');
  }
  return indent;
}

void WriteHeadingLine(const ListSettings& settings, const std::string& text,
                      PrinterChannel& printer) {
  // A heading holds one line: a longer text (a long file name) is cut.
  std::string_view line = std::string_view(text).substr(0, kMaxLineLength);
  std::string bytes = HeadingIndent(settings, line.size());
  bytes.append(line);
  printer.WriteLine(bytes);
}

std::string PageFooter(int64_t page_number) {
  std::string number = std::to_string(page_number);
  std::string footer = "- " + number + " -";
  // The dash, the blank and the digits need 2 + digits. Page 100 makes seven characters and is cut
  // to six, but page 40000 keeps 2 + 5 = 7.
  std::size_t keep = std::max<std::size_t>(6, 2 + number.size());
  if (footer.size() > keep) footer.resize(keep);
  return footer;
}

void EndPage(const ListSettings& settings, PrinterChannel& printer,
             PageCounters& page) {
  std::string bytes;
  if (settings.PageNumbers) {
    std::string footer = PageFooter(page.PageNumber);
    // The column where the footer ends: for "- 7 -" on 80 columns without a margin (80 + 5) / 2 =
    // 42, so 37 blanks precede it.
    std::size_t field = settings.LeftMargin + (settings.LineWidth + footer.size()) / 2;
    bytes += "\r\n" + RightAligned(footer, field) + "\r\n";
  }
  bytes += kFormFeed;
  // Zero is FinishListing's signal that no page follows; the counters then stay as they are.
  if (page.LinesOnPage != 0) {
    bytes += "\r\n";
    ++page.PageNumber;
    page.LinesOnPage = 2;
  }
  printer.Write(bytes);
}

void FinishListing(const ListSettings& settings, PrinterChannel& printer,
                   PageCounters& page) {
  // A report that never left page 1 gets no number, even with PageNumbers set.
  if (settings.PageNumbers && page.PageNumber > 1) {
    std::string fill;
    // Brings the footer to the height it has on full pages: 58 of 61 lines need three more line
    // ends.
    for (; page.LinesOnPage < page.LinesPerPage; ++page.LinesOnPage) fill += "\r\n";
    if (!fill.empty()) printer.Write(fill);
    // Must be zero before EndPage, which would otherwise begin another page.
    page.LinesOnPage = 0;
    EndPage(settings, printer, page);
  } else {
    printer.Write(std::string(1, kFormFeed));
  }
  // The restore bytes go through the same channel, so they have to be written before it is closed.
  RestoreListPrinter(settings, printer);
  printer.Close();
}
