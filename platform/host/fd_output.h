#ifndef PLATFORM_HOST_FD_OUTPUT_H_
#define PLATFORM_HOST_FD_OUTPUT_H_

#include <cstring>
#include <string>
#include <string_view>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "platform/host/posix_dos.h"
#include "platform/program_end.h"

// The tool host's descriptors: output written whole to one, and the
// failure of an open(2) as a DosResult.

// A write to `fd` of all of the bytes, again after an interruption; the
// first failure stays.
class FdOutput : public ByteOutput {
 public:
  FdOutput(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdOutput() override { Close(); }
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  DosResult<Done> Write(std::string_view bytes) override;

  int fd() const { return fd_; }

  // Closes an owned descriptor; a write that the system held back may
  // fail here (a full disk over NFS).
  DosResult<Done> Close();

 private:
  DosResult<Done> Result() const;

  int fd_;
  bool owned_;
  int failure_ = 0;
};

// An open of `host_path` that failed with `error_number`: its DOS error
// and the system's reason.
template <typename T>
DosResult<T> OpenFailure(int error_number, const std::string& host_path) {
  return DosFailure<T>(OpenErrorOf(error_number, host_path), std::strerror(error_number));
}

#endif  // PLATFORM_HOST_FD_OUTPUT_H_
