#ifndef LIBRARY_PRINTER_H_
#define LIBRARY_PRINTER_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/printer_port.h"

// The printer half of the console and printer library: printer readiness
// and the printer channel. Text files, the information-file display and
// bare file names are in library/file_view.h.

// The port that a port number other than 1 and 2 selects: no printer
// answers on it, so it reports a time-out.
constexpr LptNumber kNoSuchPort = 10;

// Tests the printer on `port`, first asking for the port when it is 0, and
// gives the port tested. A printer that is not ready fails with
// kDosNotReady, the line that says so as the reason ("Printer initiation
// failure - port(2)/prtr: FALSE/NA.").
DosResult<LptNumber> PrinterReady(Machine& m, LptNumber port);
// Opens the channel on LPT1 or LPT2 when the printer on `port` is ready;
// otherwise fails with kDosNotReady: a printer that is not ready with
// PrinterReady's reason, written as an error line; a port other than 1
// and 2 with no reason and nothing written.
DosResult<std::unique_ptr<PrinterChannel>> OpenPrinter(Machine& m,
                                                       LptNumber port);

#endif  // LIBRARY_PRINTER_H_
