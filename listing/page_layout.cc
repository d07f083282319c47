#include "listing/page_layout.h"

#include <algorithm>

#include "platform/text_fields.h"

namespace {

constexpr char kEsc = 27;

// Writes the blanks, at most 64 of them; nothing for zero or less.
constexpr long long kMostIndent = 64;

std::string Esc(std::initializer_list<int> bytes) {
  std::string sequence(1, kEsc);
  for (int byte : bytes) sequence += static_cast<char>(byte);
  return sequence;
}

// Pica, 12/72-inch spacing, no condensed, no emphasis, no double strike,
// proportional and wide off: what every Epson FX and Proprinter set-up
// starts from.
std::string EpsonFxBase() {
  return Esc({'2'}) + Esc({'A', 12}) + Esc({'C', 66}) + Esc({'F'}) + Esc({'H'}) +
         Esc({'P'}) + Esc({'W', 0});
}
std::string EpsonFxDefaults() { return Esc({'w', 0}) + Esc({'l', 0}); }

std::string ProprinterBase() {
  return Esc({'2'}) + Esc({'A', 12}) + Esc({'C', 66}) + Esc({'F'}) + Esc({'H'}) +
         std::string(1, 18) + Esc({'W', 0});
}
std::string ProprinterDefaults() { return Esc({'X', 0, 'P'}); }

std::string PrinterDBase() {
  return std::string(1, 29) + Esc({'c'}) + Esc({'R', ',', '2', ',', '$'}) +
         Esc({'J', ',', '0', ',', '$'}) + Esc({'B', ',', '8', ',', '$'});
}

std::string LineSpacingStep(int lines_per_inch) {
  return Esc({'A', 72 / lines_per_inch});
}

std::string EpsonFxSetUp(ListSettings& s) {
  std::string bytes = EpsonFxBase() + EpsonFxDefaults();
  if (s.Font == 'W') bytes += Esc({'W', 1});
  if (s.Font == 'H') {
    bytes += Esc({'w', 1});
    s.LineSpacing = 6;  // the double-height font needs the 1/6-inch line
  }
  if (s.LineSpacing != 6) bytes += LineSpacingStep(s.LineSpacing);
  if (s.Quality == 'E') bytes += Esc({'E'});
  if (s.Quality == 'L') bytes += Esc({'x', 1});
  if (s.Pitch == 'E') bytes += Esc({'M'});
  if (s.Pitch == 'C') bytes += '\x0f';
  return bytes;
}

std::string ProprinterSetUp(const ListSettings& s) {
  std::string bytes = ProprinterBase() + ProprinterDefaults();
  if (s.Font == 'W') bytes += Esc({'W', 1});
  if (s.LineSpacing != 6) bytes += LineSpacingStep(s.LineSpacing) + Esc({'2'});
  if (s.Quality == 'E') bytes += Esc({'E'});
  if (s.Quality == 'L') bytes += Esc({'G'});
  if (s.Pitch == 'E') bytes += Esc({':'});
  if (s.Pitch == 'C') bytes += '\x0f';
  return bytes;
}

std::string PrinterDSetUp(const ListSettings& s) {
  std::string bytes = PrinterDBase();
  // The model knows one line spacing besides its default, for 4 and 8 alike.
  if (s.LineSpacing != 6) bytes += Esc({'B', ',', '6', ',', '$'});
  if (s.Quality == 'E') bytes += Esc({'b'});
  if (s.Quality == 'L') bytes += Esc({'R', ',', '1', '0', '1', ',', '$'});
  if (s.Pitch == 'E') bytes += '\x1e';
  if (s.Pitch == 'C') bytes += '\x1f';
  return bytes;
}

}  // namespace

int LinesPerPage(const ListSettings& settings, const ListingProgram& program) {
  int lines = settings.LineSpacing == 4   ? program.LinesAt4
              : settings.LineSpacing == 8 ? program.LinesAt8
                                          : program.LinesAt6;
  return settings.PageNumbers ? lines - 2 : lines;
}

std::string SetUpSequence(ListSettings& settings) {
  switch (settings.Kind) {
    case EpsonFX: return EpsonFxSetUp(settings);
    case Proprinter: return ProprinterSetUp(settings);
    case PrinterD: return PrinterDSetUp(settings);
  }
  return "";
}

std::string CancelTitleFontSequence(ListSettings& settings) {
  settings.Font = 'S';
  switch (settings.Kind) {
    case EpsonFX: return Esc({'W', 0}) + Esc({'w', 0});
    case Proprinter: return Esc({'W', 0});
  }
  return "";
}

std::string RestoreSequence(const ListSettings& settings) {
  switch (settings.Kind) {
    case EpsonFX: return EpsonFxBase() + EpsonFxDefaults();
    case Proprinter: return ProprinterBase() + Esc({'w', 0}) + ProprinterDefaults();
    case PrinterD: return PrinterDBase();
  }
  return "";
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
    long long room = static_cast<long long>(settings.LineWidth) - settings.LeftMargin;
    long long length = static_cast<long long>(text_length);
    long long n;
    if (wide) {
      // (room - 2 * length) / 4 to the nearest whole number, halves away
      // from zero.
      long long twice = room - 2 * length;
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
  printer.WriteLine(HeadingIndent(settings, text.size()) + text);
}

std::string PageFooter(int64_t page_number) {
  std::string number = std::to_string(page_number);
  std::string footer = "- " + number + " -";
  std::size_t keep = std::max<std::size_t>(6, 2 + number.size());
  if (footer.size() > keep) footer.resize(keep);
  return footer;
}

void EndPage(const ListSettings& settings, PrinterChannel& printer,
             PageCounters& page) {
  std::string bytes;
  if (settings.PageNumbers) {
    std::string footer = PageFooter(page.PageNumber);
    std::size_t field = settings.LeftMargin + (settings.LineWidth + footer.size()) / 2;
    bytes += "\r\n" + RightAligned(footer, field) + "\r\n";
  }
  bytes += kFormFeed;
  if (page.LinesOnPage != 0) {
    bytes += "\r\n";
    ++page.PageNumber;
    page.LinesOnPage = 2;
  }
  printer.Write(bytes);
}

void FinishListing(const ListSettings& settings, PrinterChannel& printer,
                   PageCounters& page) {
  if (settings.PageNumbers && page.PageNumber > 1) {
    std::string fill;
    for (; page.LinesOnPage < page.LinesPerPage; ++page.LinesOnPage) fill += "\r\n";
    if (!fill.empty()) printer.Write(fill);
    page.LinesOnPage = 0;
    EndPage(settings, printer, page);
  } else {
    printer.Write(std::string(1, kFormFeed));
  }
  RestoreListPrinter(settings, printer);
  printer.Close();
}
