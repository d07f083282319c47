#ifndef PLATFORM_HOST_PRINTER_LINK_H_
#define PLATFORM_HOST_PRINTER_LINK_H_

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/host/file_blocks.h"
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

class PrinterLink {
 public:
  // `target`: "|command" (a "|" without a command does not open) or a
  // host path; `device`: "LPT1" or "LPT2", named in run-time errors.
  // `waiting` runs while an open waits for another program's job on the
  // same printer file, and again when a signal (Ctrl-C) cuts the wait
  // short; it may end the program instead.
  PrinterLink(std::string target, std::string device,
              std::function<void()> waiting = {});
  PrinterLink(const PrinterLink&) = delete;
  PrinterLink& operator=(const PrinterLink&) = delete;
  // Closes without throwing and without waiting: a pipe's command that is
  // still at work finishes on its own (the program is ending anyway). What
  // the commands wrote goes to standard error now, after the run.
  ~PrinterLink();

  // Opens the target unless it is open; when it cannot be opened (the port
  // then times out), the run-time error number of the failed open. A
  // printer file is a spool: the open takes it for the whole job, until
  // Close, and waits while another program's job has it, so that jobs sent
  // at once come out whole, one after another. A device takes one job at a
  // time by itself (its driver refuses a second open) and each pipe has
  // its own command.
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
             const std::function<void()>& interrupted = {}) {
    if (blocks_) {  // an open file printer: the common way, inline
      if (int error = blocks_->Append(bytes); error != 0) Fail(error);
      return;
    }
    WriteUnheld(bytes, interrupted);
  }
  // Room for the next write's `size` bytes in what an open file printer
  // holds, to be put there and then written with WritePut; nullptr where
  // there is none (a device or a pipe, or a held block without the room).
  char* Room(std::size_t size) { return blocks_ ? blocks_->Room(size) : nullptr; }
  // Writes the first `size` bytes put at what Room gave.
  void WritePut(std::size_t size) { blocks_->AppendPut(size); }
  // Writes out what a file printer holds; a failure is a run-time error.
  void Flush();
  // Closes; for a pipe, waits for the command, whose failure (it ended
  // other than with exit code 0) is a device write fault: the printout
  // did not reach its printer. `interrupted` runs before the wait and when
  // a signal (Ctrl-C) cuts it short; it may end the program instead.
  void Close(const std::function<void()>& interrupted = {});

  // The file of a file printer while it is open; none for anything else.
  FileIdentity Identity() const;

  LinkKind Kind() const { return kind_; }
  const std::string& Device() const { return device_; }
  const std::string& Target() const { return target_; }
  // The errno of the last open that failed, 0 when the last one succeeded
  // or none was tried.
  int OpenError() const { return open_error_; }
  // Why the write or close that ended the program failed, in the system's
  // words ("No space left on device", "the command ended with exit code
  // 3"); empty when none failed.
  const std::string& WriteFailure() const { return write_failure_; }

 private:
  // errno of a failed open, 0 when the target is open.
  int OpenPipe();
  int OpenPath();
  void TakeTheSpool(int fd);
  // Write to a link that holds no blocks: opened first when it is not open.
  void WriteUnheld(std::string_view bytes, const std::function<void()>& interrupted);
  void WriteOut(std::string_view bytes, const std::function<void()>& interrupted);
  // WriteOut to a device or a pipe: every byte written before it returns.
  void WriteAtOnce(std::string_view bytes, const std::function<void()>& interrupted);
  [[noreturn]] void Fail(int error_number);
  // The run-time error number of a failed close: a write-back that failed,
  // or a command that failed (known only when `wait` waits for it).
  DosResult<Done> CloseHandle(bool wait, const std::function<void()>& interrupted);

  std::string target_;
  std::string device_;
  std::function<void()> waiting_;
  LinkKind kind_ = LinkKind::kNone;
  int fd_ = -1;
  int open_error_ = 0;
  std::string write_failure_;
  pid_t child_ = -1;
  std::unique_ptr<FileBlocks> blocks_;  // a file printer's held output
  // What the pipe's commands write ("request id is ..."), held until the
  // link ends so that it does not land over the program's screen.
  int command_output_ = -1;
};

#endif  // PLATFORM_HOST_PRINTER_LINK_H_
