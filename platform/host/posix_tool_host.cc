/*
 * Serves a command-line tool from POSIX descriptors. Standard output is wrapped once, at
 * construction, while each successful OpenInput makes a new source. The terminal and pipe
 * questions are put to the system at each call, so no answer is cached. A failed open comes back
 * as a result built from errno.
 */
#include "platform/host/posix_tool_host.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/fd_output.h"
#include "platform/host/hidden_batch.h"
#include "platform/host/posix_dos.h"
#include "platform/program_end.h"

namespace {

bool IsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace

PosixToolHost::PosixToolHost(std::ostream& errors, PagerStart start_pager)
    : errors_(errors),
      standard_output_(FdByteOutput(STDOUT_FILENO, false)),
      start_pager_(start_pager) {}

PosixToolHost::~PosixToolHost() = default;

std::unique_ptr<ByteOutput> FdByteOutput(int fd, bool owned) {
  return std::make_unique<FdOutput>(fd, owned);
}

DosResult<std::unique_ptr<ByteSource>> PosixToolHost::OpenInput(const std::string& path) {
  using Opened = std::unique_ptr<ByteSource>;
  if (path.empty()) return {kDosOk, FdByteSource(STDIN_FILENO, false), {}};
  // O_NOCTTY keeps a terminal named as input from becoming the controlling one; O_CLOEXEC keeps
  // the descriptor out of programs executed later.
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenFailure<Opened>(errno, path);
  struct stat info;
  // open() accepts a directory for reading and only read() would fail, so it is refused here.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return OpenFailure<Opened>(EISDIR, path);
  }
  return {kDosOk, FdByteSource(fd, true), {}};
}

bool PosixToolHost::InputIsTerminal() { return IsTerminal(STDIN_FILENO); }

bool PosixToolHost::InputIsPipe() {
  struct stat info;
  return fstat(STDIN_FILENO, &info) == 0 && S_ISFIFO(info.st_mode);
}

bool PosixToolHost::OutputIsTerminal() { return IsTerminal(STDOUT_FILENO); }

FileIdentity PosixToolHost::OutputIdentity() { return FileIdentityOf(STDOUT_FILENO); }

bool PosixToolHost::ErrorsAreTerminal() { return IsTerminal(STDERR_FILENO); }

std::unique_ptr<ByteOutput> PosixToolHost::OpenPager() {
  return start_pager_ ? start_pager_() : nullptr;
}

std::unique_ptr<FileBatch> PosixToolHost::NewFileBatch() { return NewHiddenBatch(); }

std::string PosixToolHost::Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An unset variable and an empty one both give "".
  return value ? value : "";
}

void PosixToolHost::IgnoreInterruptAndHangUp() {
  // Ignored signals stay ignored across exec, so programs started later inherit this unless they
  // reset it.
  signal(SIGINT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
}
