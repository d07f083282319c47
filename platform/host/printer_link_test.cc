#include "platform/host/printer_link.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host/host_test_support.h"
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

// Another program's job on a printer file: a child process that holds
// the file's write lock until it is told to let go.
class OtherJob {
 public:
  explicit OtherJob(const std::string& path) {
    if (pipe(locked_) != 0 || pipe(release_) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      int fd = open(path.c_str(), O_WRONLY | O_APPEND);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      char byte = fcntl(fd, F_SETLK, &whole) == 0 ? 'L' : 'F';
      if (write(locked_[1], &byte, 1) != 1) _exit(2);
      while (read(release_[0], &byte, 1) < 0 && errno == EINTR) {
      }
      if (write(fd, "other job\r\n", 11) != 11) _exit(3);
      _exit(0);  // the lock goes with the process
    }
    char byte = 0;
    if (read(locked_[0], &byte, 1) != 1 || byte != 'L') ADD_FAILURE() << "no lock";
  }
  ~OtherJob() {
    WaitForTheEnd();
    for (int fd : {locked_[0], locked_[1], release_[0], release_[1]}) close(fd);
  }
  void Release() {
    if (released_) return;
    released_ = true;
    if (write(release_[1], "r", 1) != 1) ADD_FAILURE() << "release";
  }
  // Lets go and waits until the job has ended.
  void WaitForTheEnd() {
    Release();
    int status = 0;
    if (!ended_) waitpid(pid_, &status, 0);
    ended_ = true;
  }

 private:
  pid_t pid_ = -1;
  int locked_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  bool released_ = false;
  bool ended_ = false;
};

// A printer file is a spool: an open waits while another program's job
// holds the file, with the break check first, and the job's bytes follow
// the other job's whole.
TEST(PrinterLinkTest, AJobOnAPrinterFileWaitsForTheJobBeforeIt) {
  ScratchDir dir;
  std::string path = dir.MakeFile("spool.prn");
  OtherJob other(path);
  int waits = 0;
  PrinterLink link(path, "LPT1", [&] {
    ++waits;
    other.Release();  // the other job ends while this one waits
  });
  EXPECT_TRUE(link.Connect().Ok());
  EXPECT_EQ(waits, 1);
  link.Write("this job\r\n");
  link.Close();
  EXPECT_EQ(ReadWholeFile(path), "other job\r\nthis job\r\n");
}

// Ctrl-C while a job waits for the printer file ends the wait, and the
// program, with nothing written.
TEST(PrinterLinkTest, CtrlCEndsTheWaitForAPrinterFile) {
  ScratchDir dir;
  std::string path = dir.MakeFile("spool.prn");
  OtherJob other(path);
  PrinterLink link(path, "LPT1", [] { EndProgram(kBreakExitCode); });
  int code = 0;
  try {
    link.Connect();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, kBreakExitCode);
  other.WaitForTheEnd();
  EXPECT_EQ(ReadWholeFile(path), "other job\r\n");
}

// The process's own two ports on one printer file never wait for each
// other.
TEST(PrinterLinkTest, BothPortsOnOneFileDoNotWaitForEachOther) {
  ScratchDir dir;
  std::string path = dir.MakeFile("spool.prn");
  PrinterLink first(path, "LPT1", [] { ADD_FAILURE() << "waited"; });
  PrinterLink second(path, "LPT2", [] { ADD_FAILURE() << "waited"; });
  EXPECT_TRUE(first.Connect().Ok());
  EXPECT_TRUE(second.Connect().Ok());
}

}  // namespace
