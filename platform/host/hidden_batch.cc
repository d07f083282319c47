#include "platform/host/hidden_batch.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/host/fd_output.h"
#include "platform/host/terminal_signals.h"

namespace {

// The longest part of the output's own name that the hidden directory's
// name takes, so that it stays within a file name's 255 bytes.
constexpr std::size_t kHiddenNameKept = 200;
// The random letters that end the hidden directory's name.
constexpr std::size_t kHiddenSuffix = 6;

FileIdentity IdentityOf(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Whether `name` is a hidden directory's name for the output name `kept`:
// "." kept "." and six letters or digits.
bool IsHiddenNameOf(const std::string& name, const std::string& kept) {
  std::size_t head = kept.size() + 2;
  if (name.size() != head + kHiddenSuffix || name[0] != '.' || name[head - 1] != '.' ||
      name.compare(1, kept.size(), kept) != 0)
    return false;
  for (std::size_t i = head; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsNumber(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// A listing of the directory `fd` from its start, on a descriptor of its
// own; nullptr when it cannot be read.
DIR* ListingOf(int fd) {
  int listed = fd >= 0 ? dup(fd) : -1;
  DIR* listing = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!listing) {
    if (listed >= 0) close(listed);
    return nullptr;
  }
  // The copy shares the position where an earlier listing ended.
  rewinddir(listing);
  return listing;
}

// Removes the files "0", "1", ... of the hidden directory `hidden`; false
// when it cannot be read.
bool RemoveNumberedFiles(int hidden) {
  DIR* listing = ListingOf(hidden);
  if (!listing) return false;
  std::vector<std::string> names;
  while (dirent* entry = readdir(listing))
    if (IsNumber(entry->d_name)) names.push_back(entry->d_name);
  for (const std::string& name : names) unlinkat(hidden, name.c_str(), 0);
  closedir(listing);
  return true;
}

// See PosixToolHost. The hidden directory holds the files "0", "1", ...
// in the order they were added. Everything is done through descriptors of
// the output's directory and the hidden one, so that a rename of the
// directory during the run changes nothing: the files take their names
// in it wherever it now is, and no hidden file is left.
//
// While the batch lives it holds a lock (flock) on its hidden directory.
// A program killed outright (SIGKILL, a power cut) cannot remove its
// directory; the next batch for the same name there removes every such
// directory whose lock it can take, as its owner is gone. Taking that lock
// and making a new directory, locked, are done under a lock of the
// output's directory, so that a directory just made is never taken for
// one whose owner is gone.
class HiddenBatch : public FileBatch {
 public:
  ~HiddenBatch() override {
    for (Entry& entry : entries_) entry.output->Close();
    if (hidden_fd_ >= 0) {
      Remove(this);
      RemoveEndSignalHook(Remove, this);
      close(hidden_fd_);
    }
    if (dir_fd_ >= 0) close(dir_fd_);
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
      if (fd < 0) return OpenFailure<ByteOutput*>(errno, path);
      return Keep(path, -1, fd);
    }
    if (hidden_fd_ < 0) {
      DosResult<Done> made = MakeHiddenDirectory(path);
      if (!made.Ok()) return DosFailure<ByteOutput*>(made.error, made.reason);
    } else if (DirectoryOf(path) != directory_) {
      return DosFailure<ByteOutput*>(kDosPathNotFound, "not in the directory of the other files");
    }
    int number = created_.load();
    // Counted before it is there: a signal that comes between removes a
    // name that is not there yet, never leaves a file that is.
    created_.store(number + 1);
    std::string hidden = std::to_string(number);
    int fd = openat(hidden_fd_, hidden.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return OpenFailure<ByteOutput*>(errno, path);
    return Keep(path, number, fd);
  }

  DosResult<Done> Commit() override {
    for (Entry& entry : entries_) {
      struct stat old;
      if (entry.number >= 0 && fstatat(dir_fd_, NameOf(entry).c_str(), &old, 0) == 0 &&
          S_ISREG(old.st_mode))
        fchmod(entry.output->fd(), old.st_mode & 07777);
      DosResult<Done> closed = entry.output->Close();
      if (!closed.Ok()) return DosFailure<Done>(closed.error, entry.path + ": " + closed.reason);
    }
    for (Entry& entry : entries_) {
      if (entry.number < 0) continue;
      if (renameat(hidden_fd_, std::to_string(entry.number).c_str(), dir_fd_,
                   NameOf(entry).c_str()) != 0)
        return DosFailure<Done>(kDiskWriteError, entry.path + ": " + std::strerror(errno));
    }
    return stale_ ? RemoveStale() : DosResult<Done>{};
  }

  void Protect(const FileIdentity& file) override { protected_ = file; }

  void RemoveAtCommit(const std::string& path,
                      std::function<bool(const std::string&)> stale) override {
    stale_directory_ = DirectoryOf(path);
    stale_path_ = path;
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

  std::string NameOf(const Entry& entry) const { return entry.path.substr(directory_.size()); }

  DosResult<Done> MakeHiddenDirectory(const std::string& path) {
    directory_ = DirectoryOf(path);
    const char* directory = directory_.empty() ? "." : directory_.c_str();
    // Read access for the locks and the search for directories left
    // behind; without it (a directory of mode 0300) neither is done.
    if (dir_fd_ >= 0) close(dir_fd_);  // of an earlier try that failed
    dir_fd_ = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) dir_fd_ = open(directory, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) return OpenFailure<Done>(errno, directory);
    int locked;
    while ((locked = flock(dir_fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // Named after the files' own name when they are numbered after one
    // (RemoveAtCommit's), so that a run after a killed one finds its
    // directory whichever page came first.
    const std::string& named = stale_ && stale_directory_ == directory_ ? stale_path_ : path;
    std::string kept = named.substr(directory_.size()).substr(0, kHiddenNameKept);
    if (locked == 0) RemoveLeftBehind(kept);
    // No signal between the directory and the hook that removes it.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    int error = EEXIST;
    std::string hidden;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
      hidden = "." + kept + "." + RandomSuffix();
      error = mkdirat(dir_fd_, hidden.c_str(), 0700) == 0 ? 0 : errno;
    }
    if (error == 0) {
      hidden_fd_ = openat(dir_fd_, hidden.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (hidden_fd_ < 0) {
        error = errno;
        unlinkat(dir_fd_, hidden.c_str(), AT_REMOVEDIR);
      } else {
        hidden_name_ = hidden;
        flock(hidden_fd_, LOCK_EX | LOCK_NB);  // new: no one else holds it
        if (!AddEndSignalHook(Remove, this)) {
          // More batches than the handler keeps: this one is still removed
          // at every end but a signal's.
        }
      }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (locked == 0) flock(dir_fd_, LOCK_UN);
    if (error != 0) return OpenFailure<Done>(error, directory_ + hidden);
    return {};
  }

  // The hidden directories for `kept` in the output's directory whose
  // owner is gone: ours (the same user's), and not locked. Only the
  // numbered files in one are removed, and then the directory if that
  // emptied it.
  void RemoveLeftBehind(const std::string& kept) {
    DIR* listing = ListingOf(dir_fd_);
    if (!listing) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing))
      if (IsHiddenNameOf(entry->d_name, kept)) names.push_back(entry->d_name);
    closedir(listing);
    for (const std::string& name : names) {
      int fd = openat(dir_fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat info;
      if (fstat(fd, &info) == 0 && info.st_uid == geteuid() &&
          flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveNumberedFiles(fd))
        unlinkat(dir_fd_, name.c_str(), AT_REMOVEDIR);
      close(fd);
    }
  }

  // Six letters and digits that no other run is likely to draw.
  static std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kHiddenSuffix];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
      // No random bytes: the time and the process, and mkdirat's EEXIST
      // for a clash.
      uint64_t seed = static_cast<uint64_t>(time(nullptr)) * 1000003u + getpid() + clock();
      for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(seed >>= 5);
    }
    std::string suffix;
    for (unsigned char byte : bytes) suffix += kLetters[byte % (sizeof kLetters - 1)];
    return suffix;
  }

  // The files of RemoveAtCommit; a failure names the file.
  DosResult<Done> RemoveStale() {
    DIR* listing = stale_directory_ == directory_ ? ListingOf(dir_fd_) : nullptr;
    if (!listing) listing = opendir(stale_directory_.empty() ? "." : stale_directory_.c_str());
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

  // Removes the hidden files and their directory. Async-signal-safe: it
  // runs in the handler of a signal that ends the program.
  static void Remove(void* argument) {
    auto* batch = static_cast<HiddenBatch*>(argument);
    int created = batch->created_.load();
    for (int number = 0; number < created; ++number) {
      char digits[12];
      int length = 0;
      for (int n = number; length == 0 || n > 0; n /= 10)
        digits[length++] = static_cast<char>('0' + n % 10);
      char name[12];
      for (int i = 0; i < length; ++i) name[i] = digits[length - 1 - i];
      name[length] = '\0';
      unlinkat(batch->hidden_fd_, name, 0);
    }
    unlinkat(batch->dir_fd_, batch->hidden_name_.c_str(), AT_REMOVEDIR);
  }

  std::string directory_;   // of every file, "" or ending in "/"
  int dir_fd_ = -1;         // that directory, from the first file on
  int hidden_fd_ = -1;      // the hidden directory, locked; -1 until the first file
  std::string hidden_name_;  // its name in directory_
  std::atomic<int> created_{0};
  std::vector<Entry> entries_;
  FileIdentity protected_;
  std::string stale_path_;       // RemoveAtCommit's
  std::string stale_directory_;  // of its files, "" or ending in "/"
  std::function<bool(const std::string&)> stale_;
};

}  // namespace

std::unique_ptr<FileBatch> NewHiddenBatch() { return std::make_unique<HiddenBatch>(); }
