#ifndef PROGRAMS_SANDIK_SANDIK_H_
#define PROGRAMS_SANDIK_SANDIK_H_

#include "listing/command_line.h"
#include "platform/machine.h"

// Sandik prints one text file as a listing, with the lines of its title
// file (the same name with the extension ".HDR") in front as the heading.

// Sandik's items of the listing framework: option letters, defaults,
// names, the title-file lookup and its lines per page.
const ListingProgram& SandikProgram();

// The whole run: start-up, command-line echo, listing. Ends with exit
// code 0, or 1 after a reported error.
void RunSandik(Machine& m);

#endif  // PROGRAMS_SANDIK_SANDIK_H_
