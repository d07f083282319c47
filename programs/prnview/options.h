#ifndef PROGRAMS_PRNVIEW_OPTIONS_H_
#define PROGRAMS_PRNVIEW_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "programs/prnview/paper.h"
#include "programs/prnview/printer_language.h"

// prnview's command line, read the getopt way: short options that may be
// joined (-o out.pdf, -oout.pdf), long ones with "=" or a separate value,
// "--" before a file name that starts with "-".

enum class OutputFormat { kText, kPdf, kPng };

struct Options {
  std::string input;   // empty or "-": standard input
  std::string output;  // empty: text on standard output
  OutputFormat format = OutputFormat::kText;
  int64_t page = 0;    // 0: every page
  int resolution = 100;  // PNG pixels per inch
  std::optional<PrinterKind> kind;
  std::optional<Paper> paper;
  bool help = false;
  bool version = false;
};

constexpr int kMostResolution = 600;

// The options, or the reason they cannot be used in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                    std::string& error);

// The --help text.
std::string HelpText();

#endif  // PROGRAMS_PRNVIEW_OPTIONS_H_
