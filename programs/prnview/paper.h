#ifndef PROGRAMS_PRNVIEW_PAPER_H_
#define PROGRAMS_PRNVIEW_PAPER_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

// Paper sizes in points (1/72 inch).

struct Paper {
  double width = 0;
  double height = 0;
};

constexpr double kPointsPerInch = 72;
// Continuous paper as the printers are fed by default: US letter width,
// 11 inches a page.
constexpr Paper kLetter{8.5 * kPointsPerInch, 11 * kPointsPerInch};

// The sizes a printer feeds: narrower or shorter than an inch holds no
// line of print, and no tractor takes paper over 30 inches.
constexpr double kLeastPaperSide = 1 * kPointsPerInch;
constexpr double kMostPaperSide = 30 * kPointsPerInch;

// A --paper value: a name (letter, a4, com10, dl, c5, labels) or
// WIDTHxHEIGHT with "in" or "mm" after it ("9.5x4.125in", "220x110mm");
// without a unit, inches. kDosInvalidParameter for anything else or a size
// out of bounds, with the reason.
DosResult<Paper> PaperFromText(std::string_view text);

// The names, for --help: "letter, a4, com10, dl, c5, labels".
std::string PaperNames();

#endif  // PROGRAMS_PRNVIEW_PAPER_H_
