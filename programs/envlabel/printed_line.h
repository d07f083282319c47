#ifndef PROGRAMS_ENVLABEL_PRINTED_LINE_H_
#define PROGRAMS_ENVLABEL_PRINTED_LINE_H_

#include <string_view>

#include "library/printer_settings.h"
#include "platform/printer_port.h"

// How a typed line goes to the printer in the envelope and label programs.
// Double height needs an empty line above the line it prints; 4 lines per
// inch is the set-up's 1/8-inch spacing with an empty line after each line.

// The line end above a line: sent for the High font only.
void SendLineAbove(const PrinterSettings& settings, PrinterChannel& printer);

// The text and its line end in one write; at 4 lines per inch an empty line
// follows in a write of its own.
void SendTypedLine(const PrinterSettings& settings, std::string_view text,
                   PrinterChannel& printer);

#endif  // PROGRAMS_ENVLABEL_PRINTED_LINE_H_
