#include "platform/host/printer_link.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/printer_port.h"
#include "platform/program_end.h"

namespace {

TEST(PrinterStatusTest, ParallelRegisterToBiosByte) {
  struct Case {
    uint8_t status_register;
    uint8_t bios;
  } cases[] = {
      {0xD8, 0x90},  // idle, on line, no error: not busy, selected
      {0x58, 0x10},  // busy
      {0xF8, 0xB0},  // paper out
      {0xD0, 0x98},  // error line active: I/O error
      {0xC8, 0x80},  // off line
      {0x98, 0xD0},  // acknowledge pulse low: BIOS bit 6 set
      {0xDF, 0x90},  // bits 0-2 are not status: never a BIOS time-out
      {0x00, 0x48},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParallelStatusToBios(c.status_register), c.bios) << int(c.status_register);
}

TEST(PrinterStatusTest, UsbPortStatusToBiosByte) {
  struct Case {
    uint8_t port_status;
    uint8_t bios;
  } cases[] = {
      {0x18, 0x90},  // selected, no error: ready
      {0x38, 0xB0},  // paper empty
      {0x10, 0x98},  // error
      {0x08, 0x80},  // not selected
      {0x00, 0x88},
      {0xC7, 0x88},  // bits outside 3-5 are not reported
  };
  for (const Case& c : cases)
    EXPECT_EQ(UsbStatusToBios(c.port_status), c.bios) << int(c.port_status);
}

TEST(PrinterErrorTest, WriteFailuresToRuntimeErrorNumbers) {
  struct Case {
    LinkKind kind;
    int error_number;
    uint8_t status;
    int number;
  } cases[] = {
      {LinkKind::kFile, ENOSPC, kReadyStatus, kDiskWriteError},
      {LinkKind::kFile, EDQUOT, kReadyStatus, kDiskWriteError},
      {LinkKind::kFile, EIO, kReadyStatus, kDiskWriteError},
      {LinkKind::kDevice, ENOSPC, kReadyStatus, kDiskWriteError},  // /dev/full
      {LinkKind::kDevice, EIO, kReadyStatus, kDeviceWriteFault},
      {LinkKind::kDevice, ENXIO, kReadyStatus, kDeviceWriteFault},
      {LinkKind::kPipe, EPIPE, kReadyStatus, kDeviceWriteFault},
      {LinkKind::kParallel, ENOSPC, 0x90, kPrinterOutOfPaper},
      {LinkKind::kParallel, EIO, 0xB0, kPrinterOutOfPaper},
      {LinkKind::kParallel, EIO, 0x88, kDeviceWriteFault},
      {LinkKind::kUsb, EIO, 0xB0, kPrinterOutOfPaper},
      {LinkKind::kUsb, ENODEV, 0x01, kDeviceWriteFault},  // unplugged
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrinterWriteErrorNumber(c.kind, c.error_number, c.status), c.number)
        << static_cast<int>(c.kind) << " " << c.error_number;
}

TEST(PrinterErrorTest, OpenFailuresToRuntimeErrorNumbers) {
  struct Case {
    int error_number;
    int number;
  } cases[] = {
      {ENOENT, kFileNotFound},  {ENOTDIR, kPathNotFound},
      {EACCES, kAccessDenied},  {EROFS, kAccessDenied},
      {ENXIO, kHardwareFailure}, {EBUSY, kHardwareFailure},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrinterOpenErrorNumber(c.error_number), c.number) << c.error_number;
}

// Standard error goes to a file until destroyed.
class CapturedStandardError {
 public:
  CapturedStandardError() : saved_(dup(STDERR_FILENO)) {
    FILE* file = tmpfile();
    dup2(fileno(file), STDERR_FILENO);
    fclose(file);
  }
  ~CapturedStandardError() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  std::string Text() const {
    std::string text;
    char buffer[256];
    for (off_t at = 0;;) {
      ssize_t n = pread(STDERR_FILENO, buffer, sizeof buffer, at);
      if (n <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
  }

 private:
  int saved_;
};

TEST(PrinterLinkTest, ACommandsMessagesComeAfterTheRun) {
  CapturedStandardError errors;
  {
    // Two print jobs on one port, each command with a word on both of its
    // outputs, as a spooler says "request id is ...".
    PrinterLink link("|cat >/dev/null; echo job; echo warning >&2", "LPT1");
    for (int job = 0; job < 2; ++job) {
      link.Write("page\f");
      link.Close();
    }
    EXPECT_EQ(errors.Text(), "");  // not while the program runs
  }
  EXPECT_EQ(errors.Text(), "job\nwarning\njob\nwarning\n");
}

}  // namespace
