#ifndef PROGRAMS_VEMTAL_VEMTAL_H_
#define PROGRAMS_VEMTAL_VEMTAL_H_

#include "listing/command_line.h"
#include "platform/machine.h"

// Vemtal prints a sorted listing of one directory.

// Vemtal's items of the listing framework: option letters, defaults,
// names, the path check and its lines per page.
const ListingProgram& VemtalProgram();

// The whole run: start-up, scan, command-line echo, listing, count check.
// Ends with exit code 0, or 1 after a reported error.
void RunVemtal(Machine& m);

#endif  // PROGRAMS_VEMTAL_VEMTAL_H_
