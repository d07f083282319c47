#include "platform/host/posix_output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/host/dos_paths.h"
#include "platform/host/posix_dos.h"
#include "platform/host/terminal_signals.h"
#include "platform/program_end.h"

namespace {

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string name, std::string path, FileCalls& calls)
      : fd_(fd), name_(std::move(name)), path_(std::move(path)), calls_(calls) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  void ReplaceAndClose(std::string_view bytes) override {
    if (fd_ < 0) Fail();
    struct stat st;
    if (fstat(fd_, &st) != 0) Fail();
    if (!S_ISREG(st.st_mode)) {
      WriteAll(bytes);  // a FIFO or a device takes the bytes as they come
    } else {
      AllSignalsBlocked whole;  // no signal ends the replace halfway
      if (ReplaceBeside(bytes, st)) return;
      Overwrite(bytes, st.st_size);
    }
    int fd = fd_;
    fd_ = -1;
    if (calls_.Close(fd) != 0) Fail();  // NFS and full disks report here
  }

 private:
  // The new content goes to a file made beside the old one, which then
  // takes the old one's name: the name holds the old content or the new,
  // whatever fails. False, with nothing changed, when that cannot be done
  // here: the file has other names, its owner cannot be kept, no file can
  // be made beside it, or the name no longer leads to the file opened.
  bool ReplaceBeside(std::string_view bytes, const struct stat& old) {
    struct stat named;
    if (old.st_nlink != 1 || lstat(path_.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_dev != old.st_dev || named.st_ino != old.st_ino)
      return false;
    std::size_t slash = path_.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string beside = path_.substr(0, base) + "." + path_.substr(base) + ".XXXXXX";
    int fd = mkostemp(beside.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat made;
    bool kept = fstat(fd, &made) == 0 &&
                ((made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
                 fchown(fd, old.st_uid, old.st_gid) == 0) &&
                fchmod(fd, old.st_mode & 07777) == 0;
    if (!kept) {
      close(fd);
      unlink(beside.c_str());
      return false;
    }
    bool whole = WriteAt(fd, bytes, 0) && calls_.Fsync(fd) == 0;
    whole = calls_.Close(fd) == 0 && whole;
    if (!whole || calls_.Rename(beside.c_str(), path_.c_str()) != 0) {
      unlink(beside.c_str());
      Fail();
    }
    close(fd_);  // the old file, which has no name any more
    fd_ = -1;
    return true;
  }

  // In place, for a file that must stay itself. The new bytes are written
  // behind the old ones first: a full disk or the file-size limit fails
  // there, and cutting the file back leaves it as it was. Then the room
  // and the limit are known to suffice for writing them over the old
  // content at the start, and the file is cut to their length; when one of
  // those fails, the part of the old content they covered is put back and
  // the file cut to its old length (a file that may only be written
  // cannot be read for that). The file keeps its links, mode and owner.
  void Overwrite(std::string_view bytes, off_t old_size) {
    std::size_t covered_size =
        std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(old_size));
    std::optional<std::string> covered = OldBytes(covered_size);
    if (!WriteAt(fd_, bytes, old_size)) {
      calls_.Ftruncate(fd_, old_size);
      Fail();
    }
    if (!WriteAt(fd_, bytes, 0) || calls_.Ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0) {
      if (covered) {
        WriteAt(fd_, *covered, 0);
        calls_.Ftruncate(fd_, old_size);
      }
      Fail();
    }
  }

  // The first `size` bytes of the file, read through a handle of its own
  // (ours is for writing only); none when the file may not be read.
  std::optional<std::string> OldBytes(std::size_t size) const {
    int fd = open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
      ssize_t n = pread(fd, bytes.data() + got, size - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got < size) return std::nullopt;
    return bytes;
  }

  bool WriteAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
      ssize_t n = calls_.Pwrite(fd, bytes.data(), bytes.size(), offset);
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
  std::string path_;  // the host path the file was opened by
  FileCalls& calls_;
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

ssize_t FileCalls::Pwrite(int fd, const char* bytes, std::size_t size, off_t offset) {
  return pwrite(fd, bytes, size, offset);
}
int FileCalls::Ftruncate(int fd, off_t length) { return ftruncate(fd, length); }
int FileCalls::Fsync(int fd) { return fsync(fd); }
int FileCalls::Close(int fd) { return close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return rename(from, to); }

FileCalls& HostFileCalls() {
  static FileCalls calls;
  return calls;
}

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
  return {kDosOk, std::make_unique<PosixOutputFile>(fd, name, path.value, calls_)};
}
