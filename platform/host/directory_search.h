#ifndef PLATFORM_HOST_DIRECTORY_SEARCH_H_
#define PLATFORM_HOST_DIRECTORY_SEARCH_H_

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/dos.h"

// The DOS directory search over a host directory: entries in readdir order
// (the directory's own order, never sorted), each described from the host's
// facts. Names are read a batch at a time, a few batches ahead of the one
// given out, so a huge directory streams; in a large directory a few
// helper threads read the names and their status ahead while the search's
// own thread gives the entries out: one stat per entry is most of a
// listing's time, and the host serves them in parallel.

// The packed DOS date (high 16 bits) and time (low 16 bits) of a host time
// in local time. FAT stores nothing before 1 January 1980 00:00 or after the
// last moment of 2107; times outside are clamped to those ends.
uint32_t PackDosTime(time_t when);

// DOS attribute bits of a host entry: R when the owner may not write, H for
// a name starting with "." (other than "." and ".."), S for an entry that is
// neither a regular file nor a directory, D for a directory. L and A never.
uint8_t HostAttributes(std::string_view name, const struct stat& st);

// Whether a search with attribute `mask` returns an entry with `attr`:
// plain files always; hidden, system, label and directory entries only when
// the mask has their bit.
bool MaskAdmits(uint8_t attr, uint8_t mask);

// DOS wildcard match without regard to case: "*" any run, "?" one
// character; "NAME.*" also matches NAME without extension, so "*.*"
// matches every entry.
bool DosNameMatches(std::string_view pattern, std::string_view name);

// Reads the next entry of an open directory stream, as readdir(3) does:
// nullptr at the end of the directory, and nullptr with errno set when the
// read failed (EIO from a failing disk, ESTALE from a stale NFS handle).
using DirectoryReader = std::function<const dirent*(DIR*)>;

class DirectorySearch {
 public:
  // `reader` reads the entries (readdir; tests pass one that fails).
  explicit DirectorySearch(DirectoryReader reader = ReadDirectoryEntry);
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;
  ~DirectorySearch() { Stop(); }

  // Opens host directory `directory` for entries matching `name_pattern`
  // under `mask` and returns the first match, or 3 for a missing path or a
  // file where a directory was wanted, 5 access denied, 4 no handle left,
  // 18 when the directory has no matching entry, or 100 (the disk read
  // error) when the directory could not be read, with the host's reason.
  DosResult<SearchRec> Start(const std::string& directory,
                             std::string name_pattern, uint8_t mask);
  // The next match, or 18 when there is none, or the error that kept an
  // entry's facts from being read (5 in a directory that may be read but
  // not searched): such an entry ends the search instead of being left out
  // unseen. A read of the directory that fails is the disk read error 100,
  // with the host's reason, once the entries read before it are given out:
  // a failing disk is never taken for the directory's end.
  DosResult<SearchRec> Next();

  static const dirent* ReadDirectoryEntry(DIR* dir) { return readdir(dir); }

 private:
  // A name read from the directory and, once described, its facts. Any
  // thread may describe it, the one that claimed it or the search's own
  // thread when the claim's thread lags (a thread that lost its core for a
  // moment holds up no batch): each stats it, and the first to take the
  // state from pending to writing writes the facts and makes it described.
  struct Candidate {
    enum State : uint8_t { kPending, kWriting, kDescribed };
    std::string name;
    std::atomic<State> state{kPending};
    int result = 0;  // 0, 18 when left out, or the error of its stat
    uint8_t attr = 0;
    time_t mtime = 0;
    int64_t size = 0;  // of a regular file; 0 for any other
  };
  // Names read together; their facts are read in parts ("claims") by the
  // search's threads, and the batch is given out once all are in. A claim
  // shares the batch's candidates: a slot is read into again with new ones
  // while a thread that lagged still holds a claim of the old.
  struct Batch {
    std::shared_ptr<std::vector<Candidate>> entries;  // room for a batch
    std::size_t size = 0;     // the names read into it
    std::size_t claimed = 0;  // entries a thread took to describe
  };
  // What a thread takes on: reading the next batch, or describing entries
  // [first, last) of a batch read.
  struct Work {
    enum Kind { kNone, kRead, kDescribe } kind = kNone;
    Batch* batch = nullptr;
    std::shared_ptr<std::vector<Candidate>> entries;  // of a description
    std::size_t first = 0;
    std::size_t last = 0;
  };
  static constexpr std::size_t kBatchesAhead = 16;

  void Stop();
  // With mutex_ held: the next work for a helper (reading first, so that
  // names never run out) or for the search's own thread (describing first,
  // so that a search for the first match alone reads no more than it must).
  Work TakeWork(bool reading_first);
  Work TakeRead();
  Work TakeDescription();
  // Does `work` with mutex_ held by `lock` on entry and on return, released
  // while the work is done; `dir_fd` is the directory, opened for the
  // thread. Starts the helpers at the first large batch.
  void Do(Work work, std::unique_lock<std::mutex>& lock, int dir_fd);
  // Reads up to `most` names into `batch`; false at the end of the
  // directory or at a failed read (`error` then says why).
  bool ReadNames(Batch& batch, std::size_t most, int& error);
  // Describes every entry of the batch that is still pending, last first
  // (a claim's thread goes first to last), and waits out the writing of
  // the others: the batch is then described whole.
  void Finish(Batch& batch);
  void StartHelpers();
  // What each helper thread runs until the search stops; `search_fd` is
  // the directory's descriptor.
  void Help(int search_fd);
  void Describe(Candidate& candidate, int dir_fd) const;
  // PackDosTime of `when`; the files of a directory often share their
  // times, and the local time of each of the last few seconds seen is
  // looked up once.
  uint32_t PackedTime(time_t when);

  DirectoryReader reader_;
  DIR* dir_ = nullptr;  // read by the thread that took the read
  std::string pattern_;
  bool every_name_ = true;
  uint8_t mask_ = kEveryEntry;

  // Batches by their number modulo kBatchesAhead: first_ is being given
  // out, from its entry next_; read_ is one past the last batch read. The
  // search's own thread gives out a batch described whole without the
  // lock (ready_ says it is); a thread that lagged may still read its names.
  std::array<Batch, kBatchesAhead> batches_;
  std::size_t next_ = 0;
  bool ready_ = false;

  // What the threads share, under mutex_ but the candidates; a batch being
  // read belongs to its reader until it counts it read.
  std::mutex mutex_;
  std::condition_variable work_;      // helpers: work, or the stop
  std::condition_variable progress_;  // the search's thread: a batch read
  uint64_t first_ = 0;
  uint64_t read_ = 0;
  bool reading_ = false;   // a thread reads the next batch
  bool read_all_ = false;  // the directory's end or a failed read was met
  int read_error_ = 0;     // errno of a failed read, given out after the batches
  std::exception_ptr failure_;  // what ended a helper, raised by the search's thread
  bool stopping_ = false;
  bool helpers_started_ = false;
  std::vector<std::thread> helpers_;

  struct PackedSecond {
    bool known = false;
    time_t when = 0;
    uint32_t packed = 0;
  };
  static constexpr std::size_t kPackedSeconds = 64;
  std::array<PackedSecond, kPackedSeconds> packed_{};  // by the second's remainder
};

#endif  // PLATFORM_HOST_DIRECTORY_SEARCH_H_
