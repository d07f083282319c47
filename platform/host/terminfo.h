#ifndef PLATFORM_HOST_TERMINFO_H_
#define PLATFORM_HOST_TERMINFO_H_

#include <string>

// The terminal's description from the terminfo database. Only this module
// sees ncurses' <term.h>, whose macros (lines, columns, bell, ...) would
// break other code.

// Loads the description of `term` for the terminal on `fd`; false when the
// database has no such terminal.
bool LoadTerminfo(const char* term, int fd);

// A string capability ("cup", "kcuu1"), empty when absent or cancelled,
// without its padding.
std::string TerminfoString(const char* name);
// A numeric capability ("colors"), or -1 when absent.
int TerminfoNumber(const char* name);
// A Boolean capability ("am").
bool TerminfoFlag(const char* name);
// `cap` with its parameters filled in (tiparm), without its padding.
std::string TerminfoExpand(const std::string& cap, int p1, int p2 = 0);

// The capability without its padding delays ("$<5>", "$<100/>", "$<2*>"):
// only tputs knows them, and written as they stand they would show on the
// screen. Today's terminals need no padding.
std::string WithoutPadding(const std::string& cap);

#endif  // PLATFORM_HOST_TERMINFO_H_
