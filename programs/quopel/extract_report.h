#ifndef PROGRAMS_QUOPEL_EXTRACT_REPORT_H_
#define PROGRAMS_QUOPEL_EXTRACT_REPORT_H_

#include <cstdint>
#include <string>

#include "library/screen.h"
#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"
#include "platform/printer_port.h"

// The printed extract of one Pascal source.

// Prints the heading (the source's bare name, with DateLine today's date),
// the extracted lines of `source` (Path, opened by the title lookup) with a
// progress dot per source line, and the count of net source lines;
// finishes the last page, restores the printer and closes the channel.
// `trace` shows the extraction line by line. Returns the number of files
// printed, 1.
int PrintExtract(Machine& m, ListSettings& settings,
                 const ListingProgram& program, const WindowRec& window,
                 PrinterChannel& printer, TextFile& source, bool trace);

// "Source lines (net): 412."
std::string NetLinesText(int64_t net_lines);

#endif  // PROGRAMS_QUOPEL_EXTRACT_REPORT_H_
