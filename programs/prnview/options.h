#ifndef PROGRAMS_PRNVIEW_OPTIONS_H_
#define PROGRAMS_PRNVIEW_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "programs/prnview/label_sheet.h"
#include "programs/prnview/paper.h"
#include "programs/prnview/printer_language.h"

// prnview's command line, read the getopt way: short options that may be
// joined (-o out.pdf, -oout.pdf), long ones with "=" or a separate value,
// "--" before a file name that starts with "-".

enum class OutputFormat { kText, kPdf, kPng };

// Pages `first` to `last`, counted from 1.
struct PageRange {
  int64_t first = 1;
  int64_t last = 1;
};

struct Options {
  std::string input;   // empty or "-": standard input
  std::string output;  // empty: text on standard output; "-": standard output
  // From --format, else from the output's name: .pdf or .png; a PDF for
  // "-", text without -o.
  OutputFormat format = OutputFormat::kText;
  std::vector<PageRange> pages;  // -p 2-5,7; empty: every page
  int resolution = 100;  // PNG pixels per inch
  std::optional<PrinterKind> kind;
  std::optional<Paper> paper;
  // The sheet an office printer prints on (--sheet); none: the sheet is
  // the paper the stream was laid out for.
  std::optional<Paper> sheet;
  Margins margins = kOfficeMargins;  // of the sheet, where nothing prints
  // Envelopes: where the address's first line stands below the top edge;
  // none: in the envelope's address zone.
  std::optional<double> envelope_top;
  // Labels onto the cells of this sheet, from cell start_label (from 1).
  std::optional<LabelSheet> label_sheet;
  int start_label = 1;
  bool help = false;
  bool version = false;
};

constexpr int kMostResolution = 600;

// The options, or a failure (kDosInvalidParameter) whose reason says why
// they cannot be used.
DosResult<Options> ParseOptions(const std::vector<std::string>& args);

// Whether page `number` is one that `options` asks for.
bool PageChosen(const Options& options, int64_t number);

// The one page chosen (-p N), or 0 when there is none or more.
int64_t SinglePage(const Options& options);

// Standard output is the output: no -o, or "-o -".
bool ToStandardOutput(const Options& options);

// The --help text.
std::string HelpText();

#endif  // PROGRAMS_PRNVIEW_OPTIONS_H_
