#ifndef PLATFORM_HOST_DIRECTORY_SEARCH_H_
#define PLATFORM_HOST_DIRECTORY_SEARCH_H_

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

// The DOS directory search over a host directory: entries in readdir order
// (the directory's own order, never sorted), each described from the host's
// facts. Entries are read a batch at a time, so a huge directory streams,
// and the status of a large batch is read by several threads at once: one
// stat per entry is most of a listing's time, and the host serves them in
// parallel.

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
  // A name read from the directory and, once described, its facts.
  struct Candidate {
    std::string name;
    int result = 0;  // 0, 18 when left out, or the error of its stat
    struct stat st;
  };

  void Stop();
  // Reads the next batch of names; false at the end of the directory or
  // when a read failed before any name (read_error_ then says why).
  bool ReadBatch();
  void DescribeBatch();
  void Describe(Candidate& candidate) const;
  // PackDosTime of `when`; the files of a directory often share their
  // times, and the local time of each of the last few seconds seen is
  // looked up once.
  uint32_t PackedTime(time_t when);

  DirectoryReader reader_;
  DIR* dir_ = nullptr;
  int read_error_ = 0;  // errno of a failed read, given out after the batch
  std::vector<Candidate> batch_;
  std::size_t next_ = 0;
  std::string pattern_;
  bool every_name_ = true;
  uint8_t mask_ = kEveryEntry;
  struct PackedSecond {
    bool known = false;
    time_t when = 0;
    uint32_t packed = 0;
  };
  static constexpr std::size_t kPackedSeconds = 64;
  std::array<PackedSecond, kPackedSeconds> packed_{};  // by the second's remainder
};

#endif  // PLATFORM_HOST_DIRECTORY_SEARCH_H_
