#include "platform/host/printer_link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/lp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "platform/host/file_blocks.h"
#include "platform/host/posix_dos.h"
#include "platform/printer_port.h"
#include "platform/program_end.h"

extern char** environ;

namespace {

constexpr unsigned kParallelPrinterMajor = 6;  // the lp driver
constexpr unsigned kUsbMajor = 180;            // usblp's minors live here
// The usblp driver's soft reset request (type 'P', number 7, no data).
constexpr unsigned long kUsbSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);

// Whether a file may be created at `path`: its directory exists and is not
// under /dev, where only existing devices count.
bool MayCreate(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string parent = slash == std::string::npos ? "."
                       : slash == 0               ? "/"
                                                  : path.substr(0, slash);
  std::unique_ptr<char, decltype(&free)> real(realpath(parent.c_str(), nullptr),
                                              &free);
  if (!real) return false;
  std::string dir = real.get();
  return dir != "/dev" && dir.rfind("/dev/", 0) != 0;
}

// A whole-file write lock on a printer file, held by the process until it
// closes the file: the lock of one job on the spool. A record lock, not
// flock(2), so that the process's own two ports on one file never wait for
// each other.
bool LockTheSpool(int fd, bool wait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // l_start and l_len 0: the whole file, grown or not
  return fcntl(fd, wait ? F_SETLKW : F_SETLK, &whole) == 0;
}

// How a printer command that failed ended, for the note after the run.
std::string CommandEnd(bool known, int status) {
  if (!known) return "the command's end could not be learnt";
  if (WIFSIGNALED(status))
    return std::string("the command was ended by signal ") + std::to_string(WTERMSIG(status)) +
           " (" + strsignal(WTERMSIG(status)) + ")";
  return "the command ended with exit code " + std::to_string(WEXITSTATUS(status));
}

LinkKind KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return LinkKind::kFile;
  if (S_ISCHR(st.st_mode)) {
    if (major(st.st_rdev) == kParallelPrinterMajor) return LinkKind::kParallel;
    if (major(st.st_rdev) == kUsbMajor) return LinkKind::kUsb;
  }
  return LinkKind::kDevice;
}

}  // namespace

uint8_t ParallelStatusToBios(uint8_t status_register) {
  constexpr uint8_t kStatusLines = 0xF8;  // register bits 3-7
  constexpr uint8_t kAcknowledge = 0x40;  // bit 6, which the BIOS inverts
  return static_cast<uint8_t>((status_register & kStatusLines) ^
                              (kStatusIoError | kAcknowledge));
}

uint8_t UsbStatusToBios(uint8_t port_status) {
  constexpr uint8_t kReported = kStatusIoError | kStatusSelected | kStatusOutOfPaper;
  return static_cast<uint8_t>(((port_status & kReported) ^ kStatusIoError) |
                              kStatusNotBusy);
}

int PrinterWriteErrorNumber(LinkKind kind, int error_number, uint8_t bios_status) {
  switch (kind) {
    case LinkKind::kFile:
      return kDiskWriteError;
    case LinkKind::kParallel:
    case LinkKind::kUsb:
      // The printer drivers answer ENOSPC for paper out, EIO for any fault.
      if (error_number == ENOSPC) return kPrinterOutOfPaper;
      if (error_number == EIO && (bios_status & kStatusOutOfPaper) != 0)
        return kPrinterOutOfPaper;
      return kDeviceWriteFault;
    case LinkKind::kDevice:
      return error_number == ENOSPC ? kDiskWriteError : kDeviceWriteFault;
    default:
      return kDeviceWriteFault;
  }
}

int PrinterOpenErrorNumber(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kAccessDenied;
    default:
      return kHardwareFailure;
  }
}

PrinterLink::PrinterLink(std::string target, std::string device,
                         std::function<void()> waiting)
    : target_(std::move(target)), device_(std::move(device)), waiting_(std::move(waiting)) {}

PrinterLink::~PrinterLink() {
  CloseHandle(false, {});
  if (command_output_ < 0) return;
  char buffer[4096];
  lseek(command_output_, 0, SEEK_SET);
  for (ssize_t n; (n = read(command_output_, buffer, sizeof buffer)) > 0;)
    if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) != n) break;
  close(command_output_);
}

DosResult<Done> PrinterLink::Connect() {
  if (fd_ >= 0) return {};
  int error = !target_.empty() && target_[0] == '|' ? OpenPipe() : OpenPath();
  open_error_ = error;
  if (error == 0) return {};
  kind_ = LinkKind::kNone;
  return DosFailure<Done>(PrinterOpenErrorNumber(error));
}

int PrinterLink::OpenPath() {
  if (target_.empty()) return ENOENT;
  struct stat st;
  bool exists = stat(target_.c_str(), &st) == 0;
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC;
  if (!exists && errno == ENOENT && MayCreate(target_)) flags |= O_CREAT;
  // Non-blocking only for the open: a FIFO without a reader fails at once
  // instead of hanging the program.
  int fd = open(target_.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0 || fstat(fd, &st) != 0) {
    int error = errno;
    if (fd >= 0) close(fd);
    return error;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  kind_ = KindOf(st);
  if (kind_ == LinkKind::kFile) TakeTheSpool(fd);
  // A file takes its output in blocks; without an ending-signal hook a
  // killed program would lose them, so then every write goes out at once.
  if (kind_ == LinkKind::kFile) {
    blocks_ = std::make_unique<FileBlocks>(fd);
    if (!blocks_->Hooked()) blocks_.reset();
  }
  return 0;
}

// Waits until no other program's job holds the printer file, then holds
// it. A file system without locks (some network file systems) prints
// unlocked rather than not at all.
void PrinterLink::TakeTheSpool(int fd) {
  if (LockTheSpool(fd, false) || (errno != EACCES && errno != EAGAIN)) return;
  for (;;) {
    if (waiting_) waiting_();
    if (LockTheSpool(fd, true) || errno != EINTR) return;
  }
}

int PrinterLink::OpenPipe() {
  // "|" alone names no spooler: taking the printout and throwing it away
  // would report a print that never happened.
  if (target_.find_first_not_of(" \t", 1) == std::string::npos) return ENOENT;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return errno;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The command's messages are kept for after the run (see ~PrinterLink);
  // without a place to keep them they go where ours go.
  if (command_output_ < 0) command_output_ = memfd_create("LPT command output", MFD_CLOEXEC);
  if (command_output_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, command_output_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, command_output_, STDERR_FILENO);
  }
  // The command gets default signal handling (we ignore SIGPIPE) and no
  // blocked signals.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t signals;
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attr, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attr, &signals);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // The command ignores Ctrl-C, which reaches the whole foreground group of
  // the terminal: for the program it is Ctrl-Break, which ends the program
  // but must not take back what the spooler has already been given (nor
  // turn the break into a failed printer write).
  std::string command = "trap '' INT; " + target_.substr(1);
  char sh[] = "sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid = -1;
  int error = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    return error;
  }
  fd_ = ends[1];
  child_ = pid;
  kind_ = LinkKind::kPipe;
  return 0;
}

uint8_t PrinterLink::Status() {
  if (!Connect().Ok()) return kStatusTimeOut;
  if (kind_ != LinkKind::kParallel && kind_ != LinkKind::kUsb) return kReadyStatus;
  int status = 0;
  // A printer whose driver gives no status counts as ready.
  if (ioctl(fd_, LPGETSTATUS, &status) != 0) return kReadyStatus;
  uint8_t byte = static_cast<uint8_t>(status);
  return kind_ == LinkKind::kParallel ? ParallelStatusToBios(byte)
                                      : UsbStatusToBios(byte);
}

uint8_t PrinterLink::Reset() {
  if (!Connect().Ok()) return kStatusTimeOut;
  if (kind_ == LinkKind::kParallel) ioctl(fd_, LPRESET);
  if (kind_ == LinkKind::kUsb) ioctl(fd_, kUsbSoftReset);
  return Status();
}

FileIdentity PrinterLink::Identity() const {
  return kind_ == LinkKind::kFile && fd_ >= 0 ? FileIdentityOf(fd_) : FileIdentity{};
}

void PrinterLink::Fail(int error_number) {
  write_failure_ = std::strerror(error_number);
  uint8_t status = kind_ == LinkKind::kParallel || kind_ == LinkKind::kUsb
                       ? Status()
                       : kReadyStatus;
  RaiseRuntimeError(PrinterWriteErrorNumber(kind_, error_number, status),
                    "writing " + device_);
}

void PrinterLink::WriteOut(std::string_view bytes,
                           const std::function<void()>& interrupted) {
  if (blocks_) {
    if (int error = blocks_->Append(bytes); error != 0) Fail(error);
    return;
  }
  WriteAtOnce(bytes, interrupted);
}

void PrinterLink::WriteAtOnce(std::string_view bytes,
                              const std::function<void()>& interrupted) {
  while (!bytes.empty()) {
    ssize_t written = write(fd_, bytes.data(), bytes.size());
    int error = written < 0 ? errno : 0;
    bool cut_short = written < 0 ? error == EINTR
                                 : static_cast<std::size_t>(written) < bytes.size();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    // A blocked write that Ctrl-C interrupted must not simply be resumed: the
    // printer may never take the rest, and the program is to end now.
    if (cut_short && interrupted) interrupted();
    if (error == EINTR) continue;
    if (written <= 0) Fail(error != 0 ? error : EIO);
  }
}

void PrinterLink::WriteUnheld(std::string_view bytes,
                              const std::function<void()>& interrupted) {
  if (fd_ < 0) {
    if (DosResult<Done> open = Connect(); !open.Ok())
      RaiseRuntimeError(open.error, "writing " + device_);
  }
  WriteOut(bytes, interrupted);
}

void PrinterLink::Flush() {
  if (!blocks_) return;
  if (int error = blocks_->Flush(); error != 0) Fail(error);
}

void PrinterLink::Close(const std::function<void()>& interrupted) {
  DosResult<Done> closed = CloseHandle(true, interrupted);
  if (!closed.Ok()) RaiseRuntimeError(closed.error, "writing " + device_);
}

DosResult<Done> PrinterLink::CloseHandle(bool wait,
                                         const std::function<void()>& interrupted) {
  DosResult<Done> result;
  if (fd_ < 0) return result;
  int error = 0;
  if (blocks_) {
    error = blocks_->Flush();
    blocks_.reset();
  }
  // close() reports a failed write-back of a file (e.g. a full NFS disk).
  if (close(fd_) != 0 && errno != EINTR && error == 0) error = errno;
  if (error != 0) {
    result.error = PrinterWriteErrorNumber(kind_, error, kReadyStatus);
    write_failure_ = std::strerror(error);
  }
  fd_ = -1;
  kind_ = LinkKind::kNone;
  pid_t child = child_;
  child_ = -1;
  if (child <= 0) return result;
  if (!wait) {
    waitpid(child, nullptr, WNOHANG);  // reaped if it is done already
    return result;
  }
  // A command that never ends (a stuck spooler) must not keep Ctrl-C from
  // ending the program.
  if (interrupted) interrupted();
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR)
    if (interrupted) interrupted();
  // A command whose end cannot be learnt (the wait failed: SIGCHLD was
  // ignored, so the child was reaped unseen) may not have printed.
  if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.error = kDeviceWriteFault;
    if (write_failure_.empty()) write_failure_ = CommandEnd(waited == child, status);
  }
  return result;
}
