#ifndef LIBRARY_FILE_VIEW_H_
#define LIBRARY_FILE_VIEW_H_

#include <memory>
#include <string>

#include "library/screen.h"
#include "platform/machine.h"
#include "platform/text_file.h"

// Text files in the console and printer library: opening them (asking for
// the name when there is none), listing them on the screen, the listing
// programs' information file, and the bare file name of a path.

// Opens a text file for reading, asking "Enter complete filespec: " when
// `name` is empty. Never reports a failure: the caller decides. The file's
// Name() is the name that was opened.
DosResult<std::unique_ptr<TextFile>> OpenTextFile(Machine& m,
                                                  const std::string& name);
// Opens a text file that was found before: failing now is a run-time error
// at "reading <name>", which the program does not survive.
std::unique_ptr<TextFile> OpenFoundTextFile(Machine& m, const std::string& name);
// The modes of ShowTextFile, taken in either case: a listing without pauses
// that waits for one key at its end, or (any other mode) page by page.
constexpr char kListWhole = 'L';
constexpr char kListPaged = 'T';
// Lists the file on the screen in window `w`.
void ShowTextFile(Machine& m, const std::string& file_name, char mode,
                  const WindowRec& w);
// Shows the first of the two files that opens, page by page; when neither
// opens, writes "Information file <name> not available, aborting." and ends
// the program with exit code 1.
void ShowInfoFile(Machine& m, const std::string& name,
                  const std::string& alt_name, const WindowRec& w);
// The file name without drive and directories, in upper case.
std::string BareFileName(const std::string& path);

#endif  // LIBRARY_FILE_VIEW_H_
