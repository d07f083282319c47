#include "programs/envlabel/control_codes.h"

#include <string_view>

namespace {

using namespace std::string_view_literals;

// The pieces that one printer kind is sent. An empty piece is not sent.
struct KindCodes {
  uint8_t kind;
  std::string_view base;
  std::string_view wide;          // double width on
  std::string_view high;          // double height on
  std::string_view eighth_inch;   // 1/8-inch line spacing
  std::string_view emphasized;
  std::string_view letter;        // near-letter quality or double strike
};

// The Proprinter's base sequence ends with its right margin, column 80.
constexpr KindCodes kKindCodes[] = {
    {EpsonFX, "\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bw\0\x1bl\0"sv,
     "\x1bW\x01"sv, "\x1bw\x01"sv, "\x1b" "0"sv, "\x1b" "E"sv,
     "\x1bx\x01"sv},
    {Proprinter, "\x1b" "2\x1b" "F\x1bH\x12\x1bW\0\x1bw\0\x1bX\0P"sv,
     "\x1bW\x01"sv, ""sv, "\x1b" "0"sv, "\x1b" "E"sv, "\x1bG"sv},
    {Riteman, "\x1b" "2\x1b" "F\x1bH\x1bP\x1bW\0\x1bl\0"sv, "\x1bW\x01"sv,
     ""sv, "\x1b" "0"sv, "\x1b" "E"sv, "\x1bG"sv},
};

const KindCodes* CodesOf(uint8_t kind) {
  for (const KindCodes& codes : kKindCodes)
    if (codes.kind == kind) return &codes;
  return nullptr;
}

void Send(PrinterChannel& printer, std::string_view piece) {
  if (!piece.empty()) printer.Write(piece);
}

}  // namespace

std::string BaseSequence(uint8_t kind) {
  const KindCodes* codes = CodesOf(kind);
  return codes ? std::string(codes->base) : std::string();
}

void SetUpPrinter(ListSettings& settings, PrinterChannel& printer) {
  const KindCodes* codes = CodesOf(settings.Kind);
  if (!codes) return;
  Send(printer, codes->base);
  if (settings.Font == 'W') {
    Send(printer, codes->wide);
  } else if (settings.Font == 'H' && !codes->high.empty()) {
    Send(printer, codes->high);
    settings.LineSpacing = 6;
  }
  // 4 lines per inch is 1/8-inch spacing with an empty line after each line.
  if (settings.LineSpacing != 6) Send(printer, codes->eighth_inch);
  if (settings.Quality == 'E') Send(printer, codes->emphasized);
  if (settings.Quality == 'L') Send(printer, codes->letter);
}

void ResetPrinter(const ListSettings& settings, PrinterChannel& printer) {
  Send(printer, BaseSequence(settings.Kind));
}
