/*
 * Works as a pair, SendLineAbove first; they test different settings, so 'H' at spacing 4 would
 * get both empty lines.
 */
#include "programs/envlabel/printed_line.h"

void SendLineAbove(const PrinterSettings& settings, PrinterChannel& printer) {
  if (settings.Font == 'H') printer.WriteLine();
}

void SendTypedLine(const PrinterSettings& settings, std::string_view text,
                   PrinterChannel& printer) {
  printer.WriteLine(text);
  if (settings.LineSpacing == 4) printer.WriteLine();
}
