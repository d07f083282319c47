#include "programs/envlabel/control_codes.h"

#include <string>

#include "library/printer_kinds.h"

namespace {

// The record of a kind that the envelope and label programs print on;
// nullptr for any other.
const PrinterKindRec* EnvelopeKind(PrinterKind kind) {
  const PrinterKindRec* record = FindKind(kind);
  return record && ForEnvelopes(*record) ? record : nullptr;
}

void Send(PrinterChannel& printer, const ControlSequence& piece) {
  if (!piece.Empty()) printer.Write(piece.Bytes());
}

// The base, with the kind's own reset in front of it when it has one: one
// write.
void SendBase(PrinterChannel& printer, const PrinterKindRec& kind) {
  printer.Write(std::string(kind.initialize.Bytes()) +
                std::string(kind.envelope.base.Bytes()));
}

}  // namespace

void SetUpPrinter(PrinterSettings& settings, PrinterChannel& printer) {
  const PrinterKindRec* kind = EnvelopeKind(settings.Kind);
  if (!kind) return;
  const EnvelopeSequences& codes = kind->envelope;
  SendBase(printer, *kind);
  if (settings.Font == 'W') {
    Send(printer, codes.wide);
  } else if (settings.Font == 'H' && !codes.high.Empty()) {
    Send(printer, codes.high);
    settings.LineSpacing = 6;
  }
  // 4 lines per inch is 1/8-inch spacing with an empty line after each line.
  if (settings.LineSpacing != 6) Send(printer, codes.eighth_inch);
  if (settings.Quality == 'E') Send(printer, codes.emphasized);
  if (settings.Quality == 'L') Send(printer, codes.letter);
}

void ResetPrinter(const PrinterSettings& settings, PrinterChannel& printer) {
  if (const PrinterKindRec* kind = EnvelopeKind(settings.Kind))
    SendBase(printer, *kind);
}
