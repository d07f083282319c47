#ifndef PROGRAMS_VEMTAL_DIR_REPORT_H_
#define PROGRAMS_VEMTAL_DIR_REPORT_H_

#include <cstdint>
#include <string>

#include "library/screen.h"
#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"
#include "platform/printer_port.h"
#include "programs/vemtal/dir_scan.h"

// The printed directory listing.

// The sum of the entries' sizes: each size is below 2^63, so 128 bits hold
// the exact total of any directory (UBSan found the 64-bit sum wrapping for
// sparse files).
__extension__ typedef __int128 TotalSize;

// The decimal digits of `value`, with "-" when it is negative.
std::string DecimalText(TotalSize value);

// Prints the heading (path, with DateLine today's date), the column titles,
// one line per entry and the totals, with a progress dot on the screen per
// entry; restores the printer and closes the channel. Returns the number of
// entry lines printed.
int64_t PrintDirectory(Machine& m, PrinterChannel& printer,
                       const WindowRec& window, const DirList& list,
                       ListSettings& settings, const ListingProgram& program);

// The report's lines, each starting with LeftMargin blanks.
std::string ColumnTitlesLine(const ListSettings& settings);
std::string EntryLine(const ListSettings& settings, const DirEntry& entry);
// The same line appended to `line`, whose storage a caller that prints
// many keeps from one line to the next.
void AppendEntryLine(std::string& line, const ListSettings& settings, const DirEntry& entry);
std::string TotalsLine(const ListSettings& settings, int64_t files,
                       TotalSize total_size);

#endif  // PROGRAMS_VEMTAL_DIR_REPORT_H_
