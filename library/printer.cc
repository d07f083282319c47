#include "library/printer.h"

#include "library/screen.h"
#include "library/line_strings.h"

namespace {

enum class PortAnswer { kReady, kFailed, kTimedOut };

// The decision on the status bytes: the first status, then (unless the
// printer is out of paper) one initialisation.
PortAnswer TestPort(PrinterPorts& printers, int port_number) {
  uint8_t status = printers.Status(port_number);
  bool not_ready_bits = status & (kStatusIoError | kStatusOutOfPaper);
  if (status > kStatusNotBusy && !not_ready_bits) return PortAnswer::kReady;
  if (status & kStatusOutOfPaper) return PortAnswer::kFailed;
  status = printers.Initialise(port_number);
  if (status & kStatusTimeOut) return PortAnswer::kTimedOut;
  if ((status & kStatusSelected) && !(status & kStatusIoError))
    return PortAnswer::kReady;
  return PortAnswer::kFailed;
}

// Asks for the port until "1" or "2" is pressed; other keys are ignored.
LptNumber AskPort(Machine& m) {
  m.console.Write("Set printer to top of form and enter port (1|2): ");
  for (;;) {
    uint8_t key = WaitForKey(m);
    if (key == '1') return 1;
    if (key == '2') return 2;
  }
}

}  // namespace

DosResult<LptNumber> PrinterReady(Machine& m, LptNumber port) {
  if (port == 0) port = AskPort(m);
  // Only LPT1 and LPT2 exist; any other port answers nothing, as a port
  // that times out.
  PortAnswer answer = (port == 1 || port == 2)
                          ? TestPort(m.printers, port - 1)
                          : PortAnswer::kTimedOut;
  if (answer == PortAnswer::kReady) return {kDosOk, port};
  return DosFailure<LptNumber>(
      kDosNotReady,
      "Printer initiation failure - port(" + std::to_string(port) + ")/prtr: " +
          (answer == PortAnswer::kTimedOut ? "FALSE/NA." : "TRUE/FALSE."));
}

DosResult<std::unique_ptr<PrinterChannel>> OpenPrinter(Machine& m,
                                                       LptNumber port) {
  using Channel = std::unique_ptr<PrinterChannel>;
  if (port != 1 && port != 2) return DosFailure<Channel>(kDosNotReady);
  DosResult<LptNumber> ready = PrinterReady(m, port);
  if (!ready.Ok()) {
    m.console.WriteErrorLine(ready.reason);
    return DosFailure<Channel>(ready.error, ready.reason);
  }
  return {kDosOk, m.printers.Open(port == 1 ? "LPT1" : "LPT2")};
}
