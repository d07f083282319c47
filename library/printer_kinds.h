#ifndef LIBRARY_PRINTER_KINDS_H_
#define LIBRARY_PRINTER_KINDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "library/control_sequence.h"
#include "library/printer_grammar.h"

// The printer kinds that the suite prints on, and those whose streams
// prnview reads besides, each described once: its names, its letter, the
// control sequences that the listing programs and the envelope and label
// programs send it, and the grammar its streams are read with. The senders
// and prnview's reader take their bytes from these records; a new kind is
// one more code and one more record in this file.

// The codes that a settings record's Kind holds.
enum PrinterKind : uint8_t {
  EpsonFX = 0,
  Proprinter = 1,
  PrinterD = 2,  // takes ESC, a letter, numbers between commas and "$"
  Riteman = 4,
  EpsonLQ = 5,  // 24 pins; prnview reads its streams, no program sends them
};

// What the listing programs send. The set-up is reset and defaults, then
// the font, the line spacing, the quality and the pitch; the restore is
// reset, restore_extra and defaults. An empty sequence is not sent; a kind
// with an empty reset is not one that the listings print on.
struct ListingSequences {
  ControlSequence reset;          // set-up step 1: spacing, modes and pitch
  ControlSequence defaults;       // set-up step 2: height and margins
  ControlSequence restore_extra;  // restored between steps 1 and 2
  ControlSequence wide;           // double width on
  ControlSequence high;           // double height on; prints at 6 lines per inch
  ControlSequence four_lpi;       // 4 lines per inch
  ControlSequence eight_lpi;      // 8 lines per inch
  ControlSequence emphasized;
  ControlSequence letter;         // letter quality
  ControlSequence elite;
  ControlSequence condensed;
  ControlSequence cancel_title_font;
};

// What the envelope and label programs send, one write each: the base
// (which is also their reset), then the font, the line spacing and the
// quality. A kind with an empty base is not one that they print on.
struct EnvelopeSequences {
  ControlSequence base;
  ControlSequence wide;         // double width on
  ControlSequence high;         // double height on
  ControlSequence eighth_inch;  // 1/8-inch line spacing (for 4 and 8 lines per inch)
  ControlSequence emphasized;
  ControlSequence letter;       // near-letter quality or double strike
};

struct PrinterKindRec {
  PrinterKind kind;
  std::string_view name;         // as messages name it: "Epson FX"
  std::string_view option_name;  // prnview's --kind value, in lower case
  // The kind's letter, in upper case: prnview's --kind, the listing
  // programs' option "U" and the envelope and label programs' printer
  // question take it.
  char letter;
  // A reset of the printer's own that the suite sends first in every job
  // (before the listings' reset and the envelopes' base); a job on this kind
  // is known by it. Empty when the kind has none: its jobs are then known
  // by the listings' reset and the envelopes' base themselves.
  ControlSequence initialize;
  ListingSequences listing;
  EnvelopeSequences envelope;
  Grammar grammar;  // how prnview reads the kind's streams
};

inline constexpr PrinterKindRec kPrinterKinds[] = {
    {
        .kind = EpsonFX,
        .name = "Epson FX",
        .option_name = "epson",
        .letter = 'E',
        .initialize = {},
        .listing =
            {
                .reset = Esc('2') +      // 1/6-inch lines
                         Esc('A', 12) +  // 12/72-inch lines
                         Esc('C', 66) +  // 66 lines a page
                         Esc('F') +      // emphasized off
                         Esc('H') +      // double strike off
                         Esc('P') +      // pica
                         Esc('W', 0),    // double width off
                .defaults = Esc('w', 0) +  // double height off
                            Esc('l', 0),   // left margin 0
                .restore_extra = {},
                .wide = Esc('W', 1),
                .high = Esc('w', 1),
                .four_lpi = Esc('A', 18),  // 18/72 inch
                .eight_lpi = Esc('A', 9),  // 9/72 inch
                .emphasized = Esc('E'),
                .letter = Esc('x', 1),  // near letter quality
                .elite = Esc('M'),
                .condensed = Code(15),  // SI
                .cancel_title_font = Esc('W', 0) + Esc('w', 0),
            },
        .envelope =
            {
                .base = Esc('2') + Esc('F') + Esc('H') + Esc('P') +
                        Esc('W', 0) + Esc('w', 0) + Esc('l', 0),
                .wide = Esc('W', 1),
                .high = Esc('w', 1),
                .eighth_inch = Esc('0'),
                .emphasized = Esc('E'),
                .letter = Esc('x', 1),
            },
        .grammar = grammar::kEpsonFXGrammar,
    },
    {
        .kind = Proprinter,
        .name = "Proprinter",
        .option_name = "proprinter",
        .letter = 'I',
        .initialize = {},
        .listing =
            {
                .reset = Esc('2') + Esc('A', 12) + Esc('C', 66) + Esc('F') +
                         Esc('H') +
                         Code(18) +  // DC2: 10 characters per inch
                         Esc('W', 0),
                .defaults = Esc('X', 0, 'P'),  // margins at columns 0 and 80
                .restore_extra = Esc('w', 0),
                .wide = Esc('W', 1),
                .high = {},
                // ESC "2" puts ESC "A" in force.
                .four_lpi = Esc('A', 18) + Esc('2'),
                .eight_lpi = Esc('A', 9) + Esc('2'),
                .emphasized = Esc('E'),
                .letter = Esc('G'),  // double strike
                .elite = Esc(':'),
                .condensed = Code(15),
                .cancel_title_font = Esc('W', 0),
            },
        .envelope =
            {
                .base = Esc('2') + Esc('F') + Esc('H') + Code(18) +
                        Esc('W', 0) + Esc('w', 0) + Esc('X', 0, 'P'),
                .wide = Esc('W', 1),
                .high = {},
                .eighth_inch = Esc('0'),
                .emphasized = Esc('E'),
                .letter = Esc('G'),
            },
        .grammar = grammar::kProprinterGrammar,
    },
    {
        .kind = PrinterD,
        .name = "ESC-letter-$ printer",
        .option_name = "escdollar",
        .letter = 'D',
        .initialize = Code(29) +  // GS: reset
                      Esc('c'),
        .listing =
            {
                .reset = Esc("R,2,$") + Esc("J,0,$") +
                         Esc("B,8,$"),  // 8 lines per inch at its default
                .defaults = {},
                .restore_extra = {},
                .wide = {},
                .high = {},
                // The kind knows one line spacing besides its default, for
                // 4 and 8 alike.
                .four_lpi = Esc("B,6,$"),
                .eight_lpi = Esc("B,6,$"),
                .emphasized = Esc('b'),
                .letter = Esc("R,101,$"),
                .elite = Code(30),
                .condensed = Code(31),
                .cancel_title_font = {},
            },
        .envelope = {},
        .grammar = grammar::kEscDollarGrammar,
    },
    {
        .kind = Riteman,
        .name = "Riteman",
        .option_name = "riteman",
        .letter = 'R',
        .initialize = {},
        .listing = {},
        .envelope =
            {
                .base = Esc('2') + Esc('F') + Esc('H') + Esc('P') +
                        Esc('W', 0) + Esc('l', 0),  // no double height to turn off
                .wide = Esc('W', 1),
                .high = {},
                .eighth_inch = Esc('0'),
                .emphasized = Esc('E'),
                .letter = Esc('G'),
            },
        .grammar = grammar::kRitemanGrammar,
    },
    {
        .kind = EpsonLQ,
        .name = "Epson LQ",
        .option_name = "lq",
        .letter = 'L',
        .initialize = {},
        .listing = {},
        .envelope = {},
        .grammar = grammar::kEpsonLQGrammar,
    },
};

// The record of a Kind code; nullptr for a code that names no kind.
const PrinterKindRec* FindKind(uint8_t kind);
// The record of the kind whose letter is `letter` (upper case); nullptr
// when there is none.
const PrinterKindRec* KindOfLetter(char letter);

// Whether the listing programs, or the envelope and label programs, print
// on the kind.
constexpr bool ForListings(const PrinterKindRec& kind) {
  return !kind.listing.reset.Empty();
}
constexpr bool ForEnvelopes(const PrinterKindRec& kind) {
  return !kind.envelope.base.Empty();
}

// The first sequence of a job of the kind, as the suite sends it.
struct JobStart {
  ControlSequence bytes;
  PrinterKind kind;
};

// Every kind's job starts: its initialize when it has one, else its
// listings' reset and its envelopes' base, whichever it has. None of them
// begins with another, so the first bytes of a job tell its kind.
struct JobStartList {
  std::array<JobStart, 2 * std::size(kPrinterKinds)> starts{};
  std::size_t count = 0;

  constexpr const JobStart* begin() const { return starts.data(); }
  constexpr const JobStart* end() const { return starts.data() + count; }
};

constexpr JobStartList JobStarts() {
  JobStartList list;
  auto add = [&list](const ControlSequence& bytes, PrinterKind kind) {
    list.starts[list.count++] = {bytes, kind};
  };
  for (const PrinterKindRec& kind : kPrinterKinds) {
    if (!kind.initialize.Empty()) {
      add(kind.initialize, kind.kind);
      continue;
    }
    if (ForListings(kind)) add(kind.listing.reset, kind.kind);
    if (ForEnvelopes(kind)) add(kind.envelope.base, kind.kind);
  }
  return list;
}

#endif  // LIBRARY_PRINTER_KINDS_H_
