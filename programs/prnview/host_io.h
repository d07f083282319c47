#ifndef PROGRAMS_PRNVIEW_HOST_IO_H_
#define PROGRAMS_PRNVIEW_HOST_IO_H_

#include <memory>
#include <string>

#include "programs/prnview/output_file.h"

// prnview's calls into the host: files, standard input and output, the
// pager and the signals.

// The printer file at `path`, or standard input for an empty path;
// nothing when it cannot be opened (`error` says why).
std::unique_ptr<InputStream> OpenInput(const std::string& path, std::string& error);

// Files written under a hidden name beside their own and renamed onto it.
std::unique_ptr<PreviewFiles> RealFiles();

// Standard output, through $PAGER (or less) when it is a terminal;
// `terminal` tells whether it is one.
std::unique_ptr<PreviewFile> TextOutput(bool& terminal);

// A printer does not stop when the computer's user presses Ctrl-C or the
// terminal goes away: while prnview reads a pipe, Ctrl-C and the hang-up
// are left to the program that writes into it, whose end closes the pipe;
// the pages that reached it are then finished. Writes to a reader that
// went away fail instead of killing.
void SetUpSignals(bool reading_a_pipe);

// Drawing a page takes memory and gives it back; the C library keeps it
// for the next page instead of handing it to the system and taking it
// again, which costs a page fault every 4 KB.
void KeepFreedMemory();

#endif  // PROGRAMS_PRNVIEW_HOST_IO_H_
