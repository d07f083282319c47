#ifndef LIBRARY_PRINTER_H_
#define LIBRARY_PRINTER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "library/screen.h"
#include "platform/machine.h"
#include "platform/printer_port.h"
#include "platform/text_file.h"

// The printer half of the console and printer library: printer readiness,
// the printer channel, text files, the information-file display and bare
// file names.

// 1 is LPT1, 2 is LPT2; PrinterReady also takes 0 (ask the user).
using PrinterPort = uint8_t;

// The port that a port number other than 1 and 2 selects: no printer
// answers on it, so it reports a time-out.
constexpr PrinterPort kNoSuchPort = 10;

// Tests the printer on `port` (asking for the port when it is 0) and writes
// the "Printer initiation failure" line when it is not ready.
bool PrinterReady(Machine& m, PrinterPort& port);
// Opens the channel on LPT1 or LPT2 when the printer on `port` is ready;
// otherwise fails with kDosNotReady (PrinterReady has written its line, a
// port other than 1 and 2 writes nothing).
DosResult<std::unique_ptr<PrinterChannel>> OpenPrinter(Machine& m,
                                                       PrinterPort port);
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

#endif  // LIBRARY_PRINTER_H_
