#include "platform/host/posix_tool_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/posix_dos.h"
#include "platform/host/terminal_signals.h"
#include "platform/program_end.h"

namespace {

// The longest part of the output's own name that the hidden directory's
// name takes, so that it stays within a file name's 255 bytes.
constexpr std::size_t kHiddenNameKept = 200;

int OpenErrorOf(int error_number) {
  switch (error_number) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosNoHandle;
    default: return kDosAccessDenied;
  }
}

template <typename T>
DosResult<T> OpenFailure(int error_number) {
  return DosFailure<T>(OpenErrorOf(error_number), std::strerror(error_number));
}

class FdOutput : public ByteOutput {
 public:
  FdOutput(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdOutput() override { Close(); }
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  DosResult<Done> Write(std::string_view bytes) override {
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

  int fd() const { return fd_; }

  // Closes an owned descriptor; a write that the system held back may
  // fail here (a full disk over NFS).
  DosResult<Done> Close() {
    if (owned_ && fd_ >= 0) {
      if (close(fd_) != 0 && errno != EINTR && failure_ == 0) failure_ = errno;
      fd_ = -1;
    }
    return Result();
  }

 private:
  DosResult<Done> Result() const {
    if (failure_ == 0) return {};
    return DosFailure<Done>(kDiskWriteError, std::strerror(failure_));
  }

  int fd_;
  bool owned_;
  int failure_ = 0;
};

FileIdentity IdentityOf(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// See PosixToolHost. The hidden directory holds the files "0", "1", ...
// in the order they were added.
class HiddenBatch : public FileBatch {
 public:
  ~HiddenBatch() override {
    for (Entry& entry : entries_) entry.output->Close();
    if (!hidden_dir_.empty()) {
      Remove(this);
      RemoveEndSignalHook(Remove, this);
    }
  }

  DosResult<ByteOutput*> Add(const std::string& path) override {
    struct stat info;
    bool there = stat(path.c_str(), &info) == 0;
    if (there && IdentityOf(info).SameFileAs(protected_))
      return DosFailure<ByteOutput*>(kDosAccessDenied, "it is the input file");
    if (there && !S_ISREG(info.st_mode)) {
      if (S_ISDIR(info.st_mode))
        return DosFailure<ByteOutput*>(kDosAccessDenied, std::strerror(EISDIR));
      int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) return OpenFailure<ByteOutput*>(errno);
      return Keep(path, -1, fd);
    }
    if (hidden_dir_.empty()) {
      DosResult<Done> made = MakeHiddenDirectory(path);
      if (!made.Ok()) return DosFailure<ByteOutput*>(made.error, made.reason);
    } else if (DirectoryOf(path) != directory_) {
      return DosFailure<ByteOutput*>(kDosPathNotFound, "not in the directory of the other files");
    }
    int number = created_.load();
    // Counted before it is there: a signal that comes between removes a
    // name that is not there yet, never leaves a file that is.
    created_.store(number + 1);
    std::string hidden = HiddenName(number);
    int fd = open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return OpenFailure<ByteOutput*>(errno);
    return Keep(path, number, fd);
  }

  DosResult<Done> Commit() override {
    for (Entry& entry : entries_) {
      struct stat old;
      if (entry.number >= 0 && stat(entry.path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(entry.output->fd(), old.st_mode & 07777);
      DosResult<Done> closed = entry.output->Close();
      if (!closed.Ok()) return DosFailure<Done>(closed.error, entry.path + ": " + closed.reason);
    }
    for (Entry& entry : entries_) {
      if (entry.number < 0) continue;
      if (rename(HiddenName(entry.number).c_str(), entry.path.c_str()) != 0)
        return DosFailure<Done>(kDiskWriteError, entry.path + ": " + std::strerror(errno));
    }
    return stale_ ? RemoveStale() : DosResult<Done>{};
  }

  void Protect(const FileIdentity& file) override { protected_ = file; }

  void RemoveAtCommit(const std::string& path,
                      std::function<bool(const std::string&)> stale) override {
    stale_directory_ = DirectoryOf(path);
    stale_ = std::move(stale);
  }

 private:
  struct Entry {
    std::string path;
    int number;  // in the hidden directory; -1 written directly
    std::unique_ptr<FdOutput> output;
  };

  DosResult<ByteOutput*> Keep(const std::string& path, int number, int fd) {
    entries_.push_back({path, number, std::make_unique<FdOutput>(fd, true)});
    return {kDosOk, entries_.back().output.get(), {}};
  }

  DosResult<Done> MakeHiddenDirectory(const std::string& path) {
    directory_ = DirectoryOf(path);
    std::string name = path.substr(directory_.size()).substr(0, kHiddenNameKept);
    std::string hidden = directory_ + "." + name + ".XXXXXX";
    // No signal between the directory and the hook that removes it.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    int error = mkdtemp(hidden.data()) ? 0 : errno;
    if (error == 0) {
      hidden_dir_ = hidden;
      if (!AddEndSignalHook(Remove, this)) {
        // More batches than the handler keeps: this one is still removed
        // at every end but a signal's.
      }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (error != 0) return OpenFailure<Done>(error);
    return {};
  }

  // The files of RemoveAtCommit; a failure names the file.
  DosResult<Done> RemoveStale() {
    DIR* listing = opendir(stale_directory_.empty() ? "." : stale_directory_.c_str());
    if (!listing)
      return DosFailure<Done>(kDiskWriteError, stale_directory_ + ": " + std::strerror(errno));
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
      std::string path = stale_directory_ + entry->d_name;
      bool written = false;
      for (const Entry& file : entries_) written = written || file.path == path;
      struct stat info;
      if (written || !stale_(path) ||
          fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(info.st_mode) || IdentityOf(info).SameFileAs(protected_))
        continue;
      names.push_back(entry->d_name);
    }
    DosResult<Done> removed;
    for (const std::string& name : names) {
      if (unlinkat(dirfd(listing), name.c_str(), 0) != 0 && errno != ENOENT && removed.Ok())
        removed = DosFailure<Done>(kDiskWriteError,
                                   stale_directory_ + name + ": " + std::strerror(errno));
    }
    closedir(listing);
    return removed;
  }

  std::string HiddenName(int number) const { return hidden_dir_ + "/" + std::to_string(number); }

  // Removes the hidden files and their directory. Async-signal-safe: it
  // runs in the handler of a signal that ends the program.
  static void Remove(void* argument) {
    auto* batch = static_cast<HiddenBatch*>(argument);
    const std::string& dir = batch->hidden_dir_;
    char name[4096 + 16];
    if (dir.size() + 16 > sizeof name) return;
    std::memcpy(name, dir.data(), dir.size());
    name[dir.size()] = '/';
    int created = batch->created_.load();
    for (int number = 0; number < created; ++number) {
      char digits[12];
      int length = 0;
      for (int n = number; length == 0 || n > 0; n /= 10)
        digits[length++] = static_cast<char>('0' + n % 10);
      char* at = name + dir.size() + 1;
      while (length > 0) *at++ = digits[--length];
      *at = '\0';
      unlink(name);
    }
    name[dir.size()] = '\0';
    rmdir(name);
  }

  std::string directory_;   // of every file, "" or ending in "/"
  std::string hidden_dir_;  // "" until the first file
  std::atomic<int> created_{0};
  std::vector<Entry> entries_;
  FileIdentity protected_;
  std::string stale_directory_;  // of RemoveAtCommit's files, "" or ending in "/"
  std::function<bool(const std::string&)> stale_;
};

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
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenFailure<Opened>(errno);
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return OpenFailure<Opened>(EISDIR);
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

std::unique_ptr<FileBatch> PosixToolHost::NewFileBatch() { return std::make_unique<HiddenBatch>(); }

std::string PosixToolHost::Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

void PosixToolHost::IgnoreInterruptAndHangUp() {
  signal(SIGINT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
}
