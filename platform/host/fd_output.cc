/*
 * Writes bytes whole to a descriptor and remembers the first errno, so later writes send nothing
 * and both Write and Close answer that failure.
 */
#include "platform/host/fd_output.h"

#include <unistd.h>

#include <cerrno>

DosResult<Done> FdOutput::Write(std::string_view bytes) {
  while (failure_ == 0 && !bytes.empty()) {
    ssize_t put = write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0)
      failure_ = put < 0 ? errno : EIO;
    else
      bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return Result();
}

DosResult<Done> FdOutput::Close() {
  if (owned_ && fd_ >= 0) {
    if (close(fd_) != 0 && errno != EINTR && failure_ == 0) failure_ = errno;
    // Lets a second Close, such as the destructor's, pass over the descriptor.
    fd_ = -1;
  }
  return Result();
}

DosResult<Done> FdOutput::Result() const {
  if (failure_ == 0) return {};
  return DosFailure<Done>(kDiskWriteError, std::strerror(failure_));
}
