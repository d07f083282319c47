#ifndef PLATFORM_PRINTER_PORT_H_
#define PLATFORM_PRINTER_PORT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

// A printer port by its DOS number: 1 is LPT1, 2 is LPT2 (0, in a call
// that takes it, has the user choose).
using LptNumber = uint8_t;

// A text output channel on a printer device (DOS "LPT1" or "LPT2"). Bytes
// go out exactly as written; a line end is 13 10. A write that fails ends
// the program with a run-time error at "writing LPT1".
class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // One write, delivered at once to a device or a pipe (a label line is on
  // paper when Enter is pressed). A file printer may collect writes into
  // blocks; they are on disk before the next key wait and before the
  // program ends, however it ends.
  virtual void Write(std::string_view bytes) = 0;
  // Where the bytes of the next write may be put, `size` of them, when the
  // channel collects its writes and has that room now (a file printer): a
  // caller that puts them there and hands them on with WritePut saves
  // their copy. nullptr otherwise: the caller then uses Write.
  virtual char* Room(std::size_t /*size*/) { return nullptr; }
  // Writes the first `size` bytes put at what Room gave, as Write writes
  // them; no other call of the channel comes between the two. The rest of
  // the room, behind them, stays lent: bytes put there may be written by
  // WritePut in turn, until another call of the channel or a key wait
  // (which writes out what file printers hold).
  virtual void WritePut(std::size_t /*size*/) {}
  // Closes the channel; later writes are run-time errors.
  virtual void Close() = 0;
  // The host file the channel writes to (a file printer); none for a
  // device or a pipe.
  virtual FileIdentity Identity() const { return {}; }

  // The text and a line end, in one write.
  void WriteLine(std::string_view text = {});
};

// Printer status bits, as the BIOS printer service reports them.
enum PrinterStatusBits : uint8_t {
  kStatusTimeOut = 1,
  kStatusIoError = 8,
  kStatusSelected = 16,
  kStatusOutOfPaper = 32,
  kStatusNotBusy = 128,
};

// The BIOS printer service and the DOS printer devices.
class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  // Read-status service for port number 0 (LPT1) or 1 (LPT2).
  virtual uint8_t Status(int port_number) = 0;
  // Initialise-port service; returns the status after initialisation.
  virtual uint8_t Initialise(int port_number) = 0;
  // Opens the DOS device "LPT1" or "LPT2" for writing. A failure is a
  // run-time error.
  virtual std::unique_ptr<PrinterChannel> Open(const std::string& device) = 0;
};

#endif  // PLATFORM_PRINTER_PORT_H_
