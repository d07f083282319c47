#ifndef PROGRAMS_QUOPEL_QUOPEL_H_
#define PROGRAMS_QUOPEL_QUOPEL_H_

#include "listing/command_line.h"
#include "platform/machine.h"

// Quopel prints the procedure and function headings of a Pascal source,
// on request its comments, and its number of net source lines.

// Quopel's items of the listing framework: option letters, defaults,
// names, the title-file lookup and its lines per page.
const ListingProgram& QuopelProgram();

// The whole run: start-up, command-line echo, extract. Ends with exit code
// 0, or 1 after a reported error.
void RunQuopel(Machine& m);

#endif  // PROGRAMS_QUOPEL_QUOPEL_H_
