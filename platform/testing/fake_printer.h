#ifndef PLATFORM_TESTING_FAKE_PRINTER_H_
#define PLATFORM_TESTING_FAKE_PRINTER_H_

#include <string>
#include <vector>

#include "platform/printer_port.h"

// Two printer ports with settable status bytes. Every byte written to a
// channel opened on them is recorded, one string per write.
class FakePrinterPorts : public PrinterPorts {
 public:
  struct Port {
    uint8_t status = 0x90;       // not busy, selected: ready
    uint8_t after_init = 0x90;   // the status that initialisation returns
    int status_reads = 0;
    int initialisations = 0;
    std::vector<std::string> writes;  // one entry per write
    bool open = false;
    bool closed = false;
    FileIdentity identity;  // what the port's channels report
    std::string Bytes() const;   // all writes joined
  };
  Port ports[2];
  std::vector<std::string> opened;  // device names, in order

  uint8_t Status(int port_number) override;
  uint8_t Initialise(int port_number) override;
  std::unique_ptr<PrinterChannel> Open(const std::string& device) override;

  // Bytes that went to LPT1 or LPT2.
  std::string Bytes(int port = 1) const { return ports[port - 1].Bytes(); }
};

#endif  // PLATFORM_TESTING_FAKE_PRINTER_H_
