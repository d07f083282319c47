#include "platform/host/directory_search.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/host/dos_paths.h"
#include "platform/program_end.h"

namespace {

constexpr uint32_t kFirstDosMoment = (((0u << 9) | (1u << 5) | 1u) << 16);
constexpr uint32_t kLastDosMoment =
    (((127u << 9) | (12u << 5) | 31u) << 16) | ((23u << 11) | (59u << 5) | 29u);

// "*" and "?" wildcards; a star backtracks to the latest star only, which
// is enough because a star matches any run.
bool Glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Names read from the directory at a time, and the batch size from which
// several threads read their status.
constexpr std::size_t kBatchSize = 4096;
constexpr std::size_t kParallelFrom = 256;
constexpr unsigned kMostThreads = 4;
constexpr std::size_t kNamesPerClaim = 64;  // a thread's share per claim

int SearchErrorOf(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return kDosAccessDenied;
    case EMFILE:
    case ENFILE:
      return kDosNoHandle;
    default:     // ENOENT, ENOTDIR and the like: the path is not there
      return kDosPathNotFound;
  }
}

}  // namespace

uint32_t PackDosTime(time_t when) {
  struct tm local;
  if (localtime_r(&when, &local) == nullptr)
    return when < 0 ? kFirstDosMoment : kLastDosMoment;
  int year = local.tm_year + 1900;
  if (year < 1980) return kFirstDosMoment;
  if (year > 2107) return kLastDosMoment;
  uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) |
                  (static_cast<uint32_t>(local.tm_mon + 1) << 5) |
                  static_cast<uint32_t>(local.tm_mday);
  // A leap second (60) still fits the five bits of seconds / 2.
  uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                  (static_cast<uint32_t>(local.tm_min) << 5) |
                  static_cast<uint32_t>(local.tm_sec / 2);
  return (date << 16) | time;
}

uint8_t HostAttributes(std::string_view name, const struct stat& st) {
  uint8_t attr = 0;
  if ((st.st_mode & S_IWUSR) == 0) attr |= kAttrReadOnly;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= kAttrHidden;
  if (S_ISDIR(st.st_mode))
    attr |= kAttrDirectory;
  else if (!S_ISREG(st.st_mode))
    attr |= kAttrSystem;
  return attr;
}

bool MaskAdmits(uint8_t attr, uint8_t mask) {
  // Plain and read-only files always; the other kinds when the mask has
  // their bit.
  constexpr uint8_t kSelectable = kAttrHidden | kAttrSystem | kAttrLabel | kAttrDirectory;
  return (attr & kSelectable & ~mask) == 0;
}

bool DosNameMatches(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

DirectorySearch::DirectorySearch(DirectoryReader reader) : reader_(std::move(reader)) {}

DosResult<SearchRec> DirectorySearch::Start(const std::string& directory,
                                            std::string name_pattern,
                                            uint8_t mask) {
  Stop();
  int fd = OpenHostPath(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  dir_ = fd < 0 ? nullptr : fdopendir(fd);
  if (dir_ == nullptr) {
    int error = errno;
    if (fd >= 0) close(fd);
    return DosFailure<SearchRec>(SearchErrorOf(error));
  }
  pattern_ = std::move(name_pattern);
  every_name_ = pattern_ == "*.*" || pattern_ == "*";
  mask_ = mask;
  return Next();
}

DosResult<SearchRec> DirectorySearch::Next() {
  DosResult<SearchRec> match = DosFailure<SearchRec>(kDosNoMoreFiles);
  if (dir_ == nullptr) return match;
  for (;;) {
    while (next_ < batch_.size()) {
      Candidate& candidate = batch_[next_++];
      if (candidate.result == kDosNoMoreFiles) continue;
      if (candidate.result != kDosOk) {  // not silently left out
        match.error = candidate.result;
        Stop();
        return match;
      }
      const struct stat& st = candidate.st;
      match.error = kDosOk;
      match.value.attr = HostAttributes(candidate.name, st);
      match.value.time = PackedTime(st.st_mtime);
      match.value.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
      match.value.name = std::move(candidate.name);
      return match;
    }
    if (!ReadBatch()) break;
    DescribeBatch();
  }
  if (read_error_ != 0)
    match = DosFailure<SearchRec>(kDiskReadError, std::strerror(read_error_));
  Stop();
  return match;
}

bool DirectorySearch::ReadBatch() {
  batch_.clear();
  next_ = 0;
  while (read_error_ == 0 && batch_.size() < kBatchSize) {
    errno = 0;
    const dirent* entry = reader_(dir_);
    if (entry == nullptr) {
      read_error_ = errno;
      break;
    }
    if (!every_name_ && !DosNameMatches(pattern_, entry->d_name)) continue;
    // A directory that the mask leaves out needs no stat.
    if (entry->d_type == DT_DIR && !MaskAdmits(kAttrDirectory, mask_)) continue;
    batch_.emplace_back();
    batch_.back().name = entry->d_name;
  }
  return !batch_.empty();
}

// The status of every name of the batch; several threads share a large
// batch. The threads are made with every signal blocked, so that signals
// still reach the program's own threads.
void DirectorySearch::DescribeBatch() {
  std::atomic<std::size_t> claimed{0};
  auto work = [this, &claimed] {
    for (std::size_t first; (first = claimed.fetch_add(kNamesPerClaim)) < batch_.size();) {
      std::size_t last = std::min(first + kNamesPerClaim, batch_.size());
      for (std::size_t i = first; i < last; ++i) Describe(batch_[i]);
    }
  };
  unsigned threads = batch_.size() < kParallelFrom
                         ? 1
                         : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  std::vector<std::thread> helpers;
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  try {
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: the threads made so far and this one do it all.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  work();
  for (std::thread& helper : helpers) helper.join();
}

// The entry's host facts: result 0, or 18 when the entry is left out (by
// the mask, or because it vanished while the search ran), or the error that
// kept its facts from being read (5 for a directory that may be read but
// not searched).
void DirectorySearch::Describe(Candidate& candidate) const {
  int fd = dirfd(dir_);
  const char* name = candidate.name.c_str();
  struct stat& st = candidate.st;
  // A symbolic link shows what it points to; a dangling one shows itself.
  if (fstatat(fd, name, &st, 0) != 0 && fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    candidate.result = errno == ENOENT ? kDosNoMoreFiles : SearchErrorOf(errno);
    return;
  }
  candidate.result = MaskAdmits(HostAttributes(candidate.name, st), mask_)
                         ? kDosOk
                         : kDosNoMoreFiles;
}

uint32_t DirectorySearch::PackedTime(time_t when) {
  PackedSecond& second = packed_[static_cast<uint64_t>(when) % kPackedSeconds];
  if (!second.known || second.when != when) second = {true, when, PackDosTime(when)};
  return second.packed;
}

void DirectorySearch::Stop() {
  if (dir_ != nullptr) closedir(dir_);
  dir_ = nullptr;
  read_error_ = 0;
  batch_.clear();
  next_ = 0;
}
