#include "platform/host/directory_search.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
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

// Names read from the directory at a time: a first batch that a search
// for the first match alone (does the path exist?) reads without waste,
// then larger ones. A batch of at least kParallelFrom names starts the
// helper threads.
constexpr std::size_t kFirstBatchSize = 32;
constexpr std::size_t kBatchSize = 1024;
constexpr std::size_t kParallelFrom = 256;
// More helpers than four made a listing slower, not faster, on a machine
// whose other cores were busy: they took turns with one another.
constexpr unsigned kMostHelpers = 4;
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
    if (ready_) {
      Batch& batch = batches_[first_ % kBatchesAhead];
      while (next_ < batch.size) {
        const Candidate& candidate = (*batch.entries)[next_++];
        if (candidate.result == kDosNoMoreFiles) continue;
        if (candidate.result != kDosOk) {  // not silently left out
          match.error = candidate.result;
          Stop();
          return match;
        }
        match.error = kDosOk;
        match.value.attr = candidate.attr;
        match.value.time = PackedTime(candidate.mtime);
        match.value.size = candidate.size;
        match.value.name = candidate.name;  // a lagging thread may still read it
        return match;
      }
    }
    std::unique_lock lock(mutex_);
    if (failure_) {
      std::exception_ptr failure = failure_;
      lock.unlock();
      Stop();
      std::rethrow_exception(failure);
    }
    if (ready_) {  // its slot is free for the next batch
      ++first_;
      next_ = 0;
      ready_ = false;
      work_.notify_one();
    }
    if (first_ < read_) {
      Batch& batch = batches_[first_ % kBatchesAhead];
      if (batch.claimed == batch.size) {  // all taken: what lags is done here
        lock.unlock();
        Finish(batch);
        ready_ = true;
        continue;
      }
    } else if (read_all_) {
      break;  // every batch read is given out
    }
    Work work = TakeWork(false);
    if (work.kind == Work::kNone)
      progress_.wait(lock);
    else
      Do(std::move(work), lock, dirfd(dir_));
  }
  int error = read_error_;
  Stop();
  if (error != 0) match = DosFailure<SearchRec>(kDiskReadError, std::strerror(error));
  return match;
}

DirectorySearch::Work DirectorySearch::TakeWork(bool reading_first) {
  Work work = reading_first ? TakeRead() : TakeDescription();
  if (work.kind == Work::kNone) work = reading_first ? TakeDescription() : TakeRead();
  return work;
}

DirectorySearch::Work DirectorySearch::TakeRead() {
  Work work;
  if (reading_ || read_all_ || read_ - first_ == kBatchesAhead) return work;
  Batch& batch = batches_[read_ % kBatchesAhead];
  // Candidates that a thread which lagged still holds are left to it.
  if (batch.entries.use_count() > 1) batch.entries.reset();
  reading_ = true;
  work.kind = Work::kRead;
  work.batch = &batch;
  work.last = read_ == 0 ? kFirstBatchSize : kBatchSize;
  return work;
}

DirectorySearch::Work DirectorySearch::TakeDescription() {
  Work work;
  for (uint64_t number = first_; number < read_; ++number) {
    Batch& batch = batches_[number % kBatchesAhead];
    if (batch.claimed == batch.size) continue;
    work.kind = Work::kDescribe;
    work.entries = batch.entries;
    work.first = batch.claimed;
    work.last = std::min(batch.claimed + kNamesPerClaim, batch.size);
    batch.claimed = work.last;
    break;
  }
  return work;
}

void DirectorySearch::Do(Work work, std::unique_lock<std::mutex>& lock, int dir_fd) {
  lock.unlock();
  if (work.kind == Work::kRead) {
    Batch& batch = *work.batch;
    int error = 0;
    bool more = ReadNames(batch, work.last, error);
    if (!helpers_started_ && batch.size >= kParallelFrom) StartHelpers();
    lock.lock();
    reading_ = false;
    if (!more) {
      read_all_ = true;
      read_error_ = error;
    }
    if (batch.size != 0) {
      batch.claimed = 0;
      ++read_;
      work_.notify_all();
    }
    progress_.notify_one();
    return;
  }
  for (std::size_t i = work.first; i < work.last; ++i) Describe((*work.entries)[i], dir_fd);
  lock.lock();
  work.entries.reset();  // under the lock, where the reader counts its holders
}

bool DirectorySearch::ReadNames(Batch& batch, std::size_t most, int& error) {
  if (!batch.entries) batch.entries = std::make_shared<std::vector<Candidate>>(kBatchSize);
  std::size_t count = 0;
  bool more = true;
  while (count < most) {
    errno = 0;
    const dirent* entry = reader_(dir_);
    if (entry == nullptr) {
      error = errno;
      more = false;
      break;
    }
    if (!every_name_ && !DosNameMatches(pattern_, entry->d_name)) continue;
    // A directory that the mask leaves out needs no stat.
    if (entry->d_type == DT_DIR && !MaskAdmits(kAttrDirectory, mask_)) continue;
    // The slot's candidates are kept from batch to batch, and their names'
    // storage with them.
    Candidate& candidate = (*batch.entries)[count++];
    candidate.name = entry->d_name;
    candidate.state.store(Candidate::kPending, std::memory_order_relaxed);
  }
  batch.size = count;
  return more;
}

void DirectorySearch::Finish(Batch& batch) {
  int dir_fd = dirfd(dir_);
  for (std::size_t i = batch.size; i-- > 0;) {
    Candidate& candidate = (*batch.entries)[i];
    Describe(candidate, dir_fd);
    while (candidate.state.load(std::memory_order_acquire) != Candidate::kDescribed)
      std::this_thread::yield();  // another thread writes its facts
  }
}

// The helpers are made, by the search's own thread, with every signal
// blocked, so that signals still reach the program's own threads.
void DirectorySearch::StartHelpers() {
  helpers_started_ = true;
  unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  unsigned helpers = std::min(cores - 1, kMostHelpers);
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  try {
    for (unsigned i = 0; i < helpers; ++i)
      helpers_.emplace_back(&DirectorySearch::Help, this, dirfd(dir_));
  } catch (const std::system_error&) {
    // No thread to be had: the threads made so far and this one do it all.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void DirectorySearch::Help(int search_fd) {
  // A descriptor of its own for the directory: the threads then share no
  // open file, whose use count each stat would otherwise take in turn.
  int own = openat(search_fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  int dir_fd = own >= 0 ? own : search_fd;
  std::unique_lock lock(mutex_);
  try {
    while (!stopping_) {
      Work work = TakeWork(true);
      if (work.kind == Work::kNone)
        work_.wait(lock);
      else
        Do(std::move(work), lock, dir_fd);
    }
  } catch (...) {  // no memory for a name: the search's thread raises it
    if (!lock.owns_lock()) lock.lock();
    failure_ = std::current_exception();
    progress_.notify_one();
  }
  lock.unlock();
  if (own >= 0) close(own);
}

// The entry's host facts: result 0, or 18 when the entry is left out (by
// the mask, or because it vanished while the search ran), or the error that
// kept its facts from being read (5 for a directory that may be read but
// not searched).
void DirectorySearch::Describe(Candidate& candidate, int dir_fd) const {
  if (candidate.state.load(std::memory_order_acquire) != Candidate::kPending) return;
  const char* name = candidate.name.c_str();
  struct stat st;
  // A symbolic link shows what it points to; a dangling one shows itself.
  int result = kDosOk;
  if (fstatat(dir_fd, name, &st, 0) != 0 &&
      fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    result = errno == ENOENT ? kDosNoMoreFiles : SearchErrorOf(errno);
  Candidate::State pending = Candidate::kPending;
  if (!candidate.state.compare_exchange_strong(pending, Candidate::kWriting,
                                               std::memory_order_acquire))
    return;  // another thread described it first
  candidate.result = result;
  if (result == kDosOk) {
    candidate.attr = HostAttributes(candidate.name, st);
    candidate.mtime = st.st_mtime;
    candidate.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    if (!MaskAdmits(candidate.attr, mask_)) candidate.result = kDosNoMoreFiles;
  }
  candidate.state.store(Candidate::kDescribed, std::memory_order_release);
}

uint32_t DirectorySearch::PackedTime(time_t when) {
  PackedSecond& second = packed_[static_cast<uint64_t>(when) % kPackedSeconds];
  if (!second.known || second.when != when) second = {true, when, PackDosTime(when)};
  return second.packed;
}

void DirectorySearch::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
  helpers_.clear();
  helpers_started_ = false;
  stopping_ = false;
  if (dir_ != nullptr) closedir(dir_);
  dir_ = nullptr;
  first_ = read_ = 0;
  next_ = 0;
  ready_ = reading_ = read_all_ = false;
  read_error_ = 0;
  failure_ = nullptr;
  for (Batch& batch : batches_) batch.size = batch.claimed = 0;
}
