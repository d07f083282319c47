#include "platform/host/directory_search.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "platform/host/dos_paths.h"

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
  if ((st.st_mode & S_IWUSR) == 0) attr |= 0x01;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= 0x02;
  if (S_ISDIR(st.st_mode))
    attr |= 0x10;
  else if (!S_ISREG(st.st_mode))
    attr |= 0x04;
  return attr;
}

bool MaskAdmits(uint8_t attr, uint8_t mask) {
  return (attr & 0x1E & ~mask) == 0;
}

bool DosNameMatches(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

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
  while (const dirent* entry = readdir(dir_)) {
    if (!every_name_ && !DosNameMatches(pattern_, entry->d_name)) continue;
    // A directory that the mask leaves out needs no stat.
    if (entry->d_type == DT_DIR && !MaskAdmits(0x10, mask_)) continue;
    match.error = Describe(*entry, match.value);
    if (match.error == kDosOk) return match;
    if (match.error != kDosNoMoreFiles) break;  // not silently left out
  }
  Stop();
  return match;
}

// Fills `match` from the entry's host facts: 0, or 18 when the entry is
// left out (by the mask, or because it vanished while the search ran), or
// the error that kept its facts from being read (5 for a directory that
// may be read but not searched).
int DirectorySearch::Describe(const dirent& entry, SearchRec& match) {
  struct stat st;
  int fd = dirfd(dir_);
  // A symbolic link shows what it points to; a dangling one shows itself.
  if (fstatat(fd, entry.d_name, &st, 0) != 0 &&
      fstatat(fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? kDosNoMoreFiles : SearchErrorOf(errno);
  uint8_t attr = HostAttributes(entry.d_name, st);
  if (!MaskAdmits(attr, mask_)) return kDosNoMoreFiles;
  match.name = entry.d_name;
  match.attr = attr;
  match.time = PackDosTime(st.st_mtime);
  match.size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
  return kDosOk;
}

void DirectorySearch::Stop() {
  if (dir_ != nullptr) closedir(dir_);
  dir_ = nullptr;
}
