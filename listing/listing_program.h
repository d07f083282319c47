#ifndef LISTING_LISTING_PROGRAM_H_
#define LISTING_LISTING_PROGRAM_H_

#include <functional>
#include <memory>
#include <string>

#include "listing/list_settings.h"
#include "platform/machine.h"
#include "platform/text_file.h"

// What a listing program is to the framework: one constant record of the
// items in which the programs differ, and what its checks and its run pass
// between them.

// What went wrong while the command line, the paths and the printer were
// checked. Reported once, by StopWithError.
struct RunErrors {
  bool CommandError = false;   // a parameter is unusable
  bool FilespecError = false;  // the path or the second name is unusable
  bool PrinterError = false;   // the printer channel did not open
  // For CommandError the number (from 1) of the last bad parameter; for
  // FilespecError the code that the program's path check stores.
  int ErrorNumber = 0;
};

// The files that the follow-up check opened for the listing, kept open
// until they are printed: an input that can be read only once (a named
// pipe, /dev/stdin) is read whole, and a file cannot be swapped between
// the check and the print.
struct ListingFiles {
  std::unique_ptr<TextFile> text;   // Path
  std::unique_ptr<TextFile> title;  // SaveSpec, when there is a title file
};

// What a listing program does when it is started without any parameter.
enum class WithoutParameters {
  ListCurrentDirectory,  // Path is the current directory, nothing is checked
  AskForFile,  // the follow-up check runs on an empty Path and asks for it
};

struct ListingRun;  // listing/start_listing.h

// The items in which the listing programs differ, one constant record for
// each program; the framework never asks which program it runs in.
struct ListingProgram {
  std::string Title;          // the banner's title line
  std::string SyntaxName;     // "VEMTAL", in "For information and syntax, ..."
  // "Vemtal.Txt": looked for in the current directory, then in \Print of
  // the current drive (kInfoFileDirectory, listing/command_line.h).
  std::string InfoFile;
  std::string OptionLetters;  // the option letters the program accepts
  ListSettings Defaults;      // the built-in settings (SortKey, SaveSpec ...)
  // Runs after all parameters were examined and none was in error; may end
  // the program through StopWithError. What it opens it keeps in the
  // ListingFiles.
  std::function<void(Machine&, const ListingProgram&, ListSettings&,
                     RunErrors&, ListingFiles&)>
      FollowUpCheck;
  WithoutParameters NoParameters = WithoutParameters::ListCurrentDirectory;
  // Lines on a page at 4, 6 and 8 lines per inch (6 also for other values),
  // before the two of a page number are taken off.
  int LinesAt4 = 42;
  int LinesAt6 = 63;
  int LinesAt8 = 84;
  // The program's own part of the run (RunListing), once the printer is
  // set up: it reads what it lists (Vemtal its directory; the others
  // nothing) before the command line is shown, and returns the printing
  // of it, which runs after and answers the run's exit code.
  std::function<std::function<int()>(Machine&, ListingRun&,
                                     const ListingProgram&)>
      Body;
};

#endif  // LISTING_LISTING_PROGRAM_H_
