#ifndef PLATFORM_HOST_POSIX_PRINTER_PORTS_H_
#define PLATFORM_HOST_POSIX_PRINTER_PORTS_H_

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/printer_link.h"
#include "platform/printer_port.h"

// Where LPT1 and LPT2 lead on the host: $LPT1 and $LPT2 when set and not
// empty, else the first and second parallel ports /dev/lp0 and /dev/lp1.
std::array<std::string, 2> PrinterTargetsFromEnvironment();

// The BIOS printer service and the DOS devices LPT1 and LPT2 on the host.
// Each target is a device path, a file path or "|command" (see
// PrinterLink). A target that cannot be opened times out.
class PosixPrinterPorts : public PrinterPorts {
 public:
  // `before_write` runs before every write to a channel, again when a
  // signal cuts a write short, and while a close waits for a pipe's command
  // (the entry wrapper passes the console's Ctrl-Break check, so that after
  // Ctrl-C nothing further reaches the printer and no printer keeps the
  // program from ending).
  PosixPrinterPorts(std::array<std::string, 2> targets,
                    std::function<void()> before_write);

  uint8_t Status(int port_number) override;
  uint8_t Initialise(int port_number) override;
  // "LPT1" or "LPT2" in any case; another name, or a target that does not
  // open, is a run-time error at "opening <device>".
  std::unique_ptr<PrinterChannel> Open(const std::string& device) override;
  // Writes out what file printers hold (they write in blocks): before
  // every key wait and at the program's end. A failure is a run-time error.
  void Flush();

 private:
  std::shared_ptr<PrinterLink> links_[2];
  std::function<void()> before_write_;
};

#endif  // PLATFORM_HOST_POSIX_PRINTER_PORTS_H_
