#ifndef PLATFORM_HOST_PRINTER_LINK_H_
#define PLATFORM_HOST_PRINTER_LINK_H_

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/printer_port.h"
// The host end of one printer port: a character device, a file that
// stands in for a printer, or a pipe into a spooler command ("|lp -d x").

enum class LinkKind {
  kNone,      // not open
  kParallel,  // a parallel port (lp driver): status from LPGETSTATUS
  kUsb,       // a USB printer (usblp driver): status from LPGETSTATUS
  kDevice,    // any other device, FIFO or socket: no status, always ready
  kFile,      // a regular file: always ready, output appended
  kPipe,      // a command run by /bin/sh reading our output
};

// The status byte of a port that answers and is ready: not busy, selected.
constexpr uint8_t kReadyStatus = kStatusNotBusy | kStatusSelected;

// BIOS status bits from a parallel port's status register: the BIOS byte
// has bits 3 (error) and 6 (acknowledge) inverted against the register;
// the register's bits 0-2 are not status, and bit 0 of the BIOS byte is the
// BIOS's own time-out.
uint8_t ParallelStatusToBios(uint8_t status_register);
// BIOS status bits from a USB printer's port status, which carries only
// bits 3 (not error), 4 (selected) and 5 (paper empty); "not busy" is set,
// as USB has no busy line to report.
uint8_t UsbStatusToBios(uint8_t port_status);

// The run-time error number of a write that failed with `error_number` on
// a link of `kind`; `bios_status` is the port's status after the failure
// (tells "out of paper" from other printer faults).
int PrinterWriteErrorNumber(LinkKind kind, int error_number, uint8_t bios_status);
// The run-time error number of a target that could not be opened.
int PrinterOpenErrorNumber(int error_number);

// Output to a file printer, collected and written to `fd` in large blocks.
// Each append is whole in the buffer before it returns, and the buffer's
// committed length and the flushed mark are atomic, so the hook that the
// ending signals run writes out exactly the appends completed before the
// signal, each once and never a part of one. The main thread writes with
// every signal blocked and under a flag that the hook also takes, so that
// a handler on another thread waits for a block under way instead of
// writing it twice.
class FileBlocks {
 public:
  static constexpr std::size_t kCapacity = 256 * 1024;

  explicit FileBlocks(int fd);
  FileBlocks(const FileBlocks&) = delete;
  FileBlocks& operator=(const FileBlocks&) = delete;
  ~FileBlocks();

  // False when no ending-signal hook could be added: the caller then
  // writes at once.
  bool Hooked() const { return hooked_; }
  // Appends the bytes; when they do not fit, writes out what is held first
  // (and bytes larger than the buffer directly). 0, or the errno of a
  // failed block write (what was written stays written, nothing twice).
  int Append(std::string_view bytes);
  // Writes out what is held: 0 or an errno.
  int Flush();

 private:
  static void OnEndSignal(void* self);
  // Writes [flushed, committed) and then `direct`; the caller holds the
  // flag. 0 or an errno.
  int WriteHeld(std::string_view direct, bool in_hook = false);
  bool TakeFlag(long tries);
  void DropFlag() { busy_.store(false, std::memory_order_release); }

  int fd_;
  std::unique_ptr<char[]> data_;
  std::atomic<std::size_t> committed_{0};
  std::atomic<std::size_t> flushed_{0};
  std::atomic<bool> busy_{false};
  bool hooked_ = false;
};

class PrinterLink {
 public:
  // `target`: "|command" (a "|" without a command does not open) or a
  // host path; `device`: "LPT1" or "LPT2", named
  // in run-time errors.
  PrinterLink(std::string target, std::string device);
  PrinterLink(const PrinterLink&) = delete;
  PrinterLink& operator=(const PrinterLink&) = delete;
  // Closes without throwing and without waiting: a pipe's command that is
  // still at work finishes on its own (the program is ending anyway).
  ~PrinterLink();

  // Opens the target unless it is open; when it cannot be opened (the port
  // then times out), the run-time error number of the failed open.
  DosResult<Done> Connect();
  // The BIOS status byte: time-out when the target does not open.
  uint8_t Status();
  // Resets the printer where the driver can, then answers the status.
  uint8_t Reset();

  // Delivers the bytes at once to a device or a pipe. To a file they are
  // collected and written in large blocks (see FileBlocks): on disk at the
  // latest at Flush or Close, and written out by the ending signals' hook
  // when the program is killed (SIGTERM, SIGHUP). A failure, also of a
  // block write, is a run-time error "writing LPTn". When a signal cuts a
  // write short (Ctrl-C while the printer or spooler does not take the
  // bytes), `interrupted` runs before the rest is written; it may end the
  // program instead.
  void Write(std::string_view bytes,
             const std::function<void()>& interrupted = {});
  // Writes out what a file printer holds; a failure is a run-time error.
  void Flush();
  // Closes; for a pipe, waits for the command, whose failure (it ended
  // other than with exit code 0) is a device write fault: the printout
  // did not reach its printer. `interrupted` runs before the wait and when
  // a signal (Ctrl-C) cuts it short; it may end the program instead.
  void Close(const std::function<void()>& interrupted = {});

  LinkKind Kind() const { return kind_; }
  const std::string& Device() const { return device_; }

 private:
  // errno of a failed open, 0 when the target is open.
  int OpenPipe();
  int OpenPath();
  void WriteOut(std::string_view bytes, const std::function<void()>& interrupted);
  [[noreturn]] void Fail(int error_number);
  // errno-style result, or -1 for a failed command (known only when
  // `wait` waits for it).
  int CloseHandle(bool wait, const std::function<void()>& interrupted);

  std::string target_;
  std::string device_;
  LinkKind kind_ = LinkKind::kNone;
  int fd_ = -1;
  pid_t child_ = -1;
  std::unique_ptr<FileBlocks> blocks_;  // a file printer's held output
};

#endif  // PLATFORM_HOST_PRINTER_LINK_H_
