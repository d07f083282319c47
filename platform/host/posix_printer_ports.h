#ifndef PLATFORM_HOST_POSIX_PRINTER_PORTS_H_
#define PLATFORM_HOST_POSIX_PRINTER_PORTS_H_

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/printer_link.h"
#include "platform/printer_port.h"

// Where LPT1 and LPT2 lead on the host: $LPT1 and $LPT2 when set and not
// empty, else the first and second parallel ports /dev/lp0 and /dev/lp1.
std::array<std::string, 2> PrinterTargetsFromEnvironment();

// The line that tells why `device`'s target failed for `reason`, the
// system's words: which variable leads there (`variable_value`, the value
// of the variable named `device`, or nullptr when it is not set), what was
// tried and the reason, and where ports are described: "vemtal: LPT1 is
// not set; /dev/lp0: No such file or directory (see printsuite(7))".
std::string PrinterNote(std::string_view program, std::string_view device,
                        const char* variable_value, std::string_view target,
                        std::string_view reason);
// The line that tells why `device`'s target did not open with errno
// `error` (PrinterNote).
std::string PrinterOpenNote(std::string_view program, std::string_view device,
                            const char* variable_value, std::string_view target,
                            int error);

// The BIOS printer service and the DOS devices LPT1 and LPT2 on the host.
// Each target is a device path, a file path or "|command" (see
// PrinterLink). A target that cannot be opened times out.
class PosixPrinterPorts : public PrinterPorts {
 public:
  // `before_write` runs before every write to a channel, again when a
  // signal cuts a write short, while a close waits for a pipe's command and
  // while an open waits for another program's job on a printer file (the
  // entry wrapper passes the console's Ctrl-Break check, so that after
  // Ctrl-C nothing further reaches the printer and no printer keeps the
  // program from ending). `before_wait` runs before a write to a device or
  // a pipe, which the printer may keep waiting (the entry wrapper has the
  // console place what it holds, so that the screen is up to date while
  // the printer takes its time); not before a file printer's writes.
  PosixPrinterPorts(std::array<std::string, 2> targets,
                    std::function<void()> before_write,
                    std::function<void()> before_wait = {});

  uint8_t Status(int port_number) override;
  uint8_t Initialise(int port_number) override;
  // "LPT1" or "LPT2" in any case; another name, or a target that does not
  // open, is a run-time error at "opening <device>".
  std::unique_ptr<PrinterChannel> Open(const std::string& device) override;
  // Writes out what file printers hold (they write in blocks): before
  // every key wait and at the program's end. A failure is a run-time error.
  void Flush();
  // For each port whose target did not open at the last try, or whose
  // write failed, the line that tells a user why (PrinterNote), for
  // standard error after the run.
  std::vector<std::string> FailureNotes(std::string_view program) const;

 private:
  std::shared_ptr<PrinterLink> links_[2];
  std::function<void()> before_write_;
  std::function<void()> before_wait_;
};

#endif  // PLATFORM_HOST_POSIX_PRINTER_PORTS_H_
