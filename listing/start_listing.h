#ifndef LISTING_START_LISTING_H_
#define LISTING_START_LISTING_H_

#include <memory>
#include <string>

#include "library/screen.h"
#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"
#include "platform/printer_port.h"

// From the command line to a printer that is ready for the listing.

// What a listing program's run holds from its start to its end.
struct ListingRun {
  ListSettings settings;
  RunErrors errors;
  WindowRec window;
  BannerRec banner;
  std::unique_ptr<PrinterChannel> printer;
  ListingFiles files;
  std::string echo;  // for ShowCommandLine
};

// The start of every listing program's run, up to a printer that is ready:
// from the program's built-in settings and its banner (its Title and the
// listings' notice), reads the command line (or, with no parameters, does
// what the program's NoParameters says, with "NIL" as the echo), shows the
// banner, opens the message window on rows 6 to 25, opens the printer on
// Port and sends it the set-up sequence. Stops the program through
// StopWithError when the printer is not ready. The files that the
// program's check opened are in the run's `files`; when the printer writes
// to one of them, the line "<NAME>: input file is output file (LPTn)." is
// shown and the program ends with exit code 1 before anything is printed.
ListingRun StartListing(Machine& m, const ListingProgram& program);

// A listing program's whole run: StartListing, the program's Body, the
// command line shown, the Body's printing, and a line end on the screen.
// Returns when the printing answers exit code 0, else ends the program
// with its code; errors end it earlier.
void RunListing(Machine& m, const ListingProgram& program);

// "Command line: " + echo + "." and an empty line.
void ShowCommandLine(Machine& m, const std::string& echo);

// The progress line of a report: "Printing <Path> to LPT<Port> ", then one
// dot in the window's PromptAttr for each item printed, then a line end.
void StartProgressLine(Machine& m, const ListSettings& settings,
                       const WindowRec& window);
inline void ProgressDot(Machine& m) { m.console.WriteHeld('.'); }  // once a line
inline void ProgressDots(Machine& m, int count) { m.console.WriteHeld('.', count); }
void EndProgressLine(Machine& m);

// The banner's notice line, the same in every listing program.
extern const char* const kListingNotice;

#endif  // LISTING_START_LISTING_H_
