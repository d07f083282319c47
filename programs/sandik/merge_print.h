#ifndef PROGRAMS_SANDIK_MERGE_PRINT_H_
#define PROGRAMS_SANDIK_MERGE_PRINT_H_

#include "library/screen.h"
#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"
#include "platform/printer_port.h"

// Sandik's listing: the title file's lines (or the text file's bare name)
// as the heading, an optional date line, then every line of the text file
// behind the left margin, with page ends and the finish of the last page.

// Prints the listing of settings.Path (files.text) with the title file
// settings.SaveSpec (files.title; none when it is empty), as the title
// lookup opened them, shows one progress dot per text line, restores the
// printer and closes the channel and the files. Returns the number of
// files printed: 1 for the text file alone, 2 with the title file.
int MergeAndPrint(Machine& m, ListSettings& settings, const WindowRec& window,
                  PrinterChannel& printer, const ListingProgram& program,
                  ListingFiles& files);

#endif  // PROGRAMS_SANDIK_MERGE_PRINT_H_
