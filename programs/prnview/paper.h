#ifndef PROGRAMS_PRNVIEW_PAPER_H_
#define PROGRAMS_PRNVIEW_PAPER_H_

#include <optional>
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

// A --sheet value: a paper as PaperFromText takes it, or legal.
DosResult<Paper> SheetFromText(std::string_view text);

// Whether `paper` is one of the named envelopes (com10, dl, c5), by its
// size: the envelope program's stream prints one address an envelope.
bool IsEnvelope(const Paper& paper);

// A length: a number with "in", "mm" or "pt" after it ("2in", "50mm",
// "144pt"); without a unit, inches. kDosInvalidParameter for anything
// else, a negative length or one longer than a printer feeds, with the
// reason, which names the length as `what`.
DosResult<double> LengthFromText(std::string_view text, std::string_view what);

// Two lengths as "AxB" with a unit after the second ("4x1in",
// "99.1x38.1mm"), inches without one; nothing for anything else or a
// negative length.
struct LengthPair {
  double first = 0;
  double second = 0;
};
std::optional<LengthPair> LengthPairFromText(std::string_view text);

// The edges of a sheet that an office printer cannot print on, in points.
struct Margins {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
};

// What most office printers leave blank: a quarter inch all round.
constexpr double kOfficeMargin = kPointsPerInch / 4;
constexpr Margins kOfficeMargins{kOfficeMargin, kOfficeMargin, kOfficeMargin, kOfficeMargin};

// A --margins value: one length for all four edges, or four between
// commas, top, right, bottom and left ("0.25in", "12,18,12,18pt"); a unit
// after the last length holds for all that have none.
DosResult<Margins> MarginsFromText(std::string_view text);

#endif  // PROGRAMS_PRNVIEW_PAPER_H_
