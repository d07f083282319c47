#ifndef PROGRAMS_ENVLABEL_CONTROL_CODES_H_
#define PROGRAMS_ENVLABEL_CONTROL_CODES_H_

#include "library/printer_settings.h"
#include "platform/printer_port.h"

// The printer control sequences of the envelope and label programs.

// Sends the start-up sequence for the settings' printer, one write per
// piece: the base sequence, the font, the line spacing, the quality. A High
// font sets LineSpacing to 6, the spacing that double height prints at.
void SetUpPrinter(PrinterSettings& settings, PrinterChannel& printer);

// Sends the base sequence of the settings' printer (its reset, which also
// starts its set-up) and nothing else: 17 bytes for the Epson FX and the
// Proprinter, 14 for the Riteman, nothing for any other kind.
void ResetPrinter(const PrinterSettings& settings, PrinterChannel& printer);

#endif  // PROGRAMS_ENVLABEL_CONTROL_CODES_H_
