#ifndef PLATFORM_TERMINFO_H_
#define PLATFORM_TERMINFO_H_

#include <string>

// The terminal's description from the terminfo database. Only this module
// sees ncurses' <term.h>, whose macros (lines, columns, bell, ...) would
// break other code.

// Loads the description of `term` for the terminal on `fd`; false when the
// database has no such terminal.
bool LoadTerminfo(const char* term, int fd);

// A string capability ("cup", "kcuu1"), empty when absent or cancelled.
std::string TerminfoString(const char* name);
// A numeric capability ("colors"), or -1 when absent.
int TerminfoNumber(const char* name);
// A Boolean capability ("am").
bool TerminfoFlag(const char* name);
// `cap` with its parameters filled in (tiparm).
std::string TerminfoExpand(const std::string& cap, int p1, int p2 = 0);

#endif  // PLATFORM_TERMINFO_H_
