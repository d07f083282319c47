#include "programs/envlabel/control_codes.h"

#include "library/control_sequence.h"

namespace {

// The commands that one printer kind is sent. An empty one is not sent.
struct KindCodes {
  uint8_t kind;
  ControlSequence base;         // the reset, which also starts the set-up
  ControlSequence wide;         // double width on
  ControlSequence high;         // double height on
  ControlSequence eighth_inch;  // 1/8-inch line spacing
  ControlSequence emphasized;
  ControlSequence letter;       // near-letter quality or double strike
};

constexpr KindCodes kKindCodes[] = {
    {
        .kind = EpsonFX,
        .base = Esc('2') +     // 1/6-inch lines
                Esc('F') +     // emphasized off
                Esc('H') +     // double strike off
                Esc('P') +     // pica
                Esc('W', 0) +  // double width off
                Esc('w', 0) +  // double height off
                Esc('l', 0),   // left margin 0
        .wide = Esc('W', 1),
        .high = Esc('w', 1),
        .eighth_inch = Esc('0'),
        .emphasized = Esc('E'),
        .letter = Esc('x', 1),  // near-letter quality
    },
    {
        .kind = Proprinter,
        .base = Esc('2') + Esc('F') + Esc('H') +
                Code(18) +        // DC2: 10 characters per inch
                Esc('W', 0) + Esc('w', 0) +
                Esc('X', 0, 'P'),  // margins at columns 0 and 80
        .wide = Esc('W', 1),
        .high = {},
        .eighth_inch = Esc('0'),
        .emphasized = Esc('E'),
        .letter = Esc('G'),  // double strike
    },
    {
        .kind = Riteman,
        .base = Esc('2') + Esc('F') + Esc('H') + Esc('P') + Esc('W', 0) +
                Esc('l', 0),  // no double height to turn off
        .wide = Esc('W', 1),
        .high = {},
        .eighth_inch = Esc('0'),
        .emphasized = Esc('E'),
        .letter = Esc('G'),
    },
};

const KindCodes* CodesOf(uint8_t kind) {
  for (const KindCodes& codes : kKindCodes)
    if (codes.kind == kind) return &codes;
  return nullptr;
}

void Send(PrinterChannel& printer, const ControlSequence& piece) {
  if (!piece.Empty()) printer.Write(piece.Bytes());
}

}  // namespace

void SetUpPrinter(ListSettings& settings, PrinterChannel& printer) {
  const KindCodes* codes = CodesOf(settings.Kind);
  if (!codes) return;
  Send(printer, codes->base);
  if (settings.Font == 'W') {
    Send(printer, codes->wide);
  } else if (settings.Font == 'H' && !codes->high.Empty()) {
    Send(printer, codes->high);
    settings.LineSpacing = 6;
  }
  // 4 lines per inch is 1/8-inch spacing with an empty line after each line.
  if (settings.LineSpacing != 6) Send(printer, codes->eighth_inch);
  if (settings.Quality == 'E') Send(printer, codes->emphasized);
  if (settings.Quality == 'L') Send(printer, codes->letter);
}

void ResetPrinter(const ListSettings& settings, PrinterChannel& printer) {
  if (const KindCodes* codes = CodesOf(settings.Kind)) Send(printer, codes->base);
}
