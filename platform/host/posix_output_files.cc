#include "platform/host/posix_output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host/dos_paths.h"
#include "platform/host/posix_dos.h"
#include "platform/program_end.h"

namespace {

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  void ReplaceAndClose(std::string_view bytes) override {
    if (fd_ < 0) Fail();
    struct stat st;
    if (fstat(fd_, &st) != 0) Fail();
    if (S_ISREG(st.st_mode))
      Overwrite(bytes, st.st_size);
    else
      WriteAll(bytes);  // a FIFO or a device takes the bytes as they come
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail();  // NFS and full disks report here
  }

 private:
  // The file's old content stays whole until the new one is. The new
  // bytes are written behind the old ones first: a full disk or the
  // file-size limit fails there, and cutting the file back leaves it as it
  // was. Then the room and the limit are known to suffice for writing them
  // over the old content at the start, and the file is cut to their
  // length. The file itself stays, with its links, mode and owner.
  void Overwrite(std::string_view bytes, off_t old_size) {
    if (!WriteAt(bytes, old_size)) {
      ftruncate(fd_, old_size);
      Fail();
    }
    if (!WriteAt(bytes, 0)) Fail();
    if (ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) Fail();
  }

  bool WriteAt(std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
      ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), offset);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
      offset += n;
    }
    return true;
  }

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail();
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  [[noreturn]] void Fail() {
    RaiseRuntimeError(kDiskWriteError, "writing " + name_);
  }

  int fd_;
  std::string name_;
};

// A typed name is code page 437; host names are UTF-8.
std::string HostText(const std::string& cp437) {
  std::string text;
  for (char ch : cp437) {
    auto code = static_cast<uint8_t>(ch);
    if (code < 128)
      text.push_back(ch);
    else
      text += Cp437Utf8(code);
  }
  return text;
}

std::string ReasonOfDosError(int error) {
  return error == kDosInvalidDrive ? "Invalid drive" : "Path not found";
}

}  // namespace

DosResult<std::unique_ptr<OutputFile>> PosixOutputFiles::Open(const std::string& name) {
  using Opened = std::unique_ptr<OutputFile>;
  DosResult<std::string> path = ToHostPath(HostText(name), "");
  if (!path.Ok()) return DosFailure<Opened>(path.error, ReasonOfDosError(path.error));
  // Without O_NONBLOCK a FIFO with no reader would hold the program here.
  int fd = open(path.value.c_str(),
                O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    int error_number = errno;
    return DosFailure<Opened>(OpenErrorOf(error_number, path.value),
                              std::strerror(error_number));
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return {kDosOk, std::make_unique<PosixOutputFile>(fd, name)};
}
