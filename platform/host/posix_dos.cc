/*
 * Answers DOS-style requests from the host system. A name is split after its last separator or its
 * drive, refused if it holds wildcards where none may stand, mapped to a host path and opened; a
 * failed open has its errno turned into a DOS error code. Text files and the standard input both
 * end up as a byte source on a descriptor, read through a TextFile. FindFirst and FindNext share
 * one search and the directory name kept for its error message, so FindNext goes on with the
 * search last started.
 */
#include "platform/host/posix_dos.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

#include "platform/host/dos_paths.h"
#include "platform/program_end.h"

namespace {

class FdSource : public ByteSource {
 public:
  FdSource(int fd, bool owned, std::function<void()> before_read)
      : fd_(fd), owned_(owned), before_read_(std::move(before_read)) {}
  ~FdSource() override {
    if (owned_) close(fd_);
  }
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    // The hook runs again after an interrupted read, so a break that came with the signal is acted
    // on before the read can block once more.
    for (;;) {
      if (before_read_) before_read_();
      ssize_t got = read(fd_, buffer, size);
      // Zero bytes is a success too and means the end of the input; a short read is passed on as
      // it is.
      if (got >= 0) return {kDosOk, static_cast<std::size_t>(got), {}};
      if (errno != EINTR) return DosFailure<std::size_t>(kDiskReadError, std::strerror(errno));
    }
  }
  FileIdentity Identity() const override { return FileIdentityOf(fd_); }

 private:
  int fd_;
  bool owned_;
  std::function<void()> before_read_;
};

// Where a DOS name's directory part ends: after its last separator, or
// after the drive.
std::size_t LastComponentStart(const std::string& name) {
  // "C:\DOS\*.*" gives 7, "C:*.*" gives 2 and "*.*" gives 0; the directory part then keeps its
  // closing separator or colon.
  std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) return slash + 1;
  if (name.size() >= 2 && name[1] == ':') return 2;
  return 0;
}

bool IsDirectory(const std::string& host_path) {
  // O_PATH asks for no read permission on the directory itself, so one that may not be listed
  // still counts as existing.
  int fd = OpenHostPath(host_path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

}  // namespace

int OpenErrorOf(int error_number, const std::string& host_path) {
  switch (error_number) {
    case ENOENT: {
      std::size_t slash = host_path.rfind('/');
      // A name without a slash lies in the current directory; for "/x" the cut at 0 would leave an
      // empty string, hence "/".
      std::string parent = slash == std::string::npos ? "."
                           : slash == 0               ? "/"
                                                      : host_path.substr(0, slash);
      return IsDirectory(parent) ? kDosFileNotFound : kDosPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosNoHandle;
    default:     // EACCES, EPERM, EISDIR and other refusals
      return kDosAccessDenied;
  }
}

// tcgetsid fails for a file, a pipe and also for a terminal other than the controlling one, which
// isatty would accept.
bool StandardInputIsTheTerminal() {
  // Only the controlling terminal has a session to answer.
  return tcgetsid(STDIN_FILENO) != -1;
}

FileIdentity FileIdentityOf(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      true};
}

std::unique_ptr<ByteSource> FdByteSource(int fd, bool owned,
                                         std::function<void()> before_read) {
  return std::make_unique<FdSource>(fd, owned, std::move(before_read));
}

std::vector<std::string> CommandWords(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string word;
    for (const char* p = argv[i]; *p != '\0'; ++p) {
      // Without the cast a signed char would make code 0xFC negative, and the letter would split
      // the word.
      if (static_cast<unsigned char>(*p) <= 32) {
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word.push_back(*p);
      }
    }
    // The end of an argument ends the word as well, so no word spans two arguments.
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

DosDate DosDateOf(time_t when) {
  struct tm local {};
  localtime_r(&when, &local);
  return DosDate{local.tm_wday, local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday};
}

PosixDos::PosixDos(std::vector<std::string> parameters, std::string info_dir,
                   std::function<void()> before_read,
                   std::function<std::unique_ptr<ByteSource>()> terminal_input)
    : parameters_(std::move(parameters)),
      info_dir_(std::move(info_dir)),
      before_read_(std::move(before_read)),
      terminal_input_(std::move(terminal_input)) {}

std::string PosixDos::CurrentDirectory() { return DosCurrentDirectory(); }

DosDate PosixDos::Today() { return DosDateOf(time(nullptr)); }

DosResult<SearchRec> PosixDos::FindFirst(const std::string& pattern,
                                         uint8_t mask) {
  std::size_t split = LastComponentStart(pattern);
  std::string directory_part = pattern.substr(0, split);
  std::string name_pattern = pattern.substr(split);
  // Wildcards may stand in the last component alone; "S*\*.*" is refused before the search is
  // touched.
  if (HasWildcard(directory_part)) return DosFailure<SearchRec>(kDosPathNotFound);
  DosResult<std::string> directory = ToHostPath(directory_part, info_dir_);
  if (!directory.Ok()) return DosFailure<SearchRec>(directory.error);
  // The directory as the program named it: "C:\DOS" of "C:\DOS\*.*".
  searched_ = directory_part.empty() ? CurrentDirectory() : directory_part;
  auto separator = [](char ch) { return ch == '\\' || ch == '/'; };
  // Drops one closing separator: "C:\DOS\" becomes "C:\DOS", while "C:\" and "\" stay whole
  // because there it means the root.
  if (searched_.size() > 1 && separator(searched_.back()) &&
      !separator(searched_[searched_.size() - 2]) && searched_[searched_.size() - 2] != ':')
    searched_.pop_back();
  return EndOnReadError(search_.Start(directory.value, name_pattern, mask));
}

DosResult<SearchRec> PosixDos::FindNext() { return EndOnReadError(search_.Next()); }

// A directory that cannot be read is an input/output failure that the
// program does not test for, never the directory's end.
DosResult<SearchRec> PosixDos::EndOnReadError(DosResult<SearchRec> found) const {
  // Other errors, such as the end of the entries, go back to the caller.
  if (found.error == kDiskReadError) RaiseRuntimeError(kDiskReadError, "reading " + searched_);
  return found;
}

DosResult<std::unique_ptr<TextFile>> PosixDos::OpenText(const std::string& name) {
  using Opened = std::unique_ptr<TextFile>;
  if (name.empty()) {
    // The standard input is not owned, so dropping the TextFile leaves descriptor 0 open for the
    // next user.
    std::unique_ptr<ByteSource> source =
        terminal_input_ && StandardInputIsTheTerminal()
            ? terminal_input_()
            : FdByteSource(STDIN_FILENO, false, before_read_);
    return {kDosOk, std::make_unique<TextFile>(std::move(source), name)};
  }
  std::size_t split = LastComponentStart(name);
  if (HasWildcard(name))
    return DosFailure<Opened>(HasWildcard(name.substr(0, split)) ? kDosPathNotFound
                                                                 : kDosFileNotFound);
  DosResult<std::string> path = ToHostPath(name, info_dir_);
  if (!path.Ok()) return DosFailure<Opened>(path.error);
  int fd = OpenHostPath(path.value, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Saved first because OpenErrorOf may open the parent directory, which can change errno.
    int error_number = errno;
    return DosFailure<Opened>(OpenErrorOf(error_number, path.value),
                              std::strerror(error_number));
  }
  struct stat st;
  // Opening a directory for reading succeeds on the host, so it is refused here, by asking the
  // open descriptor.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    // DOS refuses to open a directory as a file.
    return DosFailure<Opened>(kDosAccessDenied);
  }
  return {kDosOk, std::make_unique<TextFile>(FdByteSource(fd, true, before_read_), name)};
}
