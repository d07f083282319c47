/*
 * Translates file names between DOS form and host form. ToHostPath strips the drive, splits the
 * name into components and walks them downward, matching the case of each one in the directory
 * reached so far, which it holds open as a descriptor. OpenHostPath walks descriptors the same way
 * for paths of PATH_MAX bytes or more, so neither depends on the kernel taking the whole path at
 * once. The way back, DosFormOfHostPath, works on the text alone.
 */
#include "platform/host/dos_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <vector>

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// Runs of separators yield no empty parts: "\a//b\" gives "a" and "b". Leading and trailing
// separators are lost here, so callers test for them on the original text.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : path) {
    if (IsSeparator(ch)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(ch);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// A directory descriptor that closes itself.
class DirFd {
 public:
  explicit DirFd(int fd = -1) : fd_(fd) {}
  DirFd(const DirFd&) = delete;
  DirFd& operator=(const DirFd&) = delete;
  ~DirFd() { Reset(-1); }
  // Takes ownership of `fd`. The argument is evaluated before the old descriptor is closed, which
  // lets a walk pass openat(get(), ...) here.
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// O_PATH needs no read permission, so a directory that may be entered but not listed can still be
// walked through.
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The entry of the directory open as `dir_fd` that `name` stands for (see
// MatchNameCase).
std::string MatchNameCaseAt(int dir_fd, const std::string& name) {
  struct stat st;
  // With AT_SYMLINK_NOFOLLOW a dangling link still counts as an exact match.
  if (name == "." || name == ".." || fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return name;
  // An O_PATH descriptor cannot be listed, hence this second one for reading.
  int list_fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = list_fd < 0 ? nullptr : fdopendir(list_fd);
  if (dir == nullptr) {
    // fdopendir owns the descriptor only when it succeeds.
    if (list_fd >= 0) close(list_fd);
    return name;
  }
  std::string best;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (!SameNameIgnoringCase(candidate, name)) continue;
    // readdir has no fixed order; keeping the smallest name makes the choice repeatable.
    if (!found || candidate < best) best = candidate;
    found = true;
  }
  closedir(dir);
  return found ? best : name;
}

}  // namespace

int OpenHostPath(const std::string& path, int flags) {
  if (path.size() < PATH_MAX) return open(path.c_str(), flags, 0666);
  DirFd dir(open(!path.empty() && path[0] == '/' ? "/" : ".", kWalkFlags));
  std::vector<std::string> parts = Components(path);
  // The final "." keeps the meaning of a trailing slash: "/a/b/" walks a and b, so b must be a
  // directory.
  if (!path.empty() && path.back() == '/') parts.push_back(".");
  for (std::size_t i = 0; i + 1 < parts.size() && dir.get() >= 0; ++i)
    dir.Reset(openat(dir.get(), parts[i].c_str(), kWalkFlags));
  if (dir.get() < 0) return -1;
  int fd = openat(dir.get(), parts.empty() ? "." : parts.back().c_str(), flags, 0666);
  // Closing the directory could overwrite the errno of the open.
  int error = errno;
  dir.Reset(-1);
  errno = error;
  return fd;
}

char AsciiLower(char ch) {
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string MatchNameCase(const std::string& directory, const std::string& name) {
  DirFd dir(OpenHostPath(directory.empty() ? "." : directory, kWalkFlags));
  return dir.get() < 0 ? name : MatchNameCaseAt(dir.get(), name);
}

DosResult<std::string> ToHostPath(std::string_view dos_name,
                                  const std::string& info_dir) {
  // A NUL would silently cut the name short and open another file.
  if (dos_name.find('\0') != std::string_view::npos)
    return DosFailure<std::string>(kDosPathNotFound);
  if (dos_name.size() >= 2 && dos_name[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_name[0]))) {
    if (AsciiLower(dos_name[0]) != 'c')
      return DosFailure<std::string>(kDosInvalidDrive);
    // Only the drive goes, so "C:x" stays relative while "C:\x" is absolute.
    dos_name.remove_prefix(2);
  }
  bool absolute = !dos_name.empty() && IsSeparator(dos_name.front());
  bool names_directory = !dos_name.empty() && IsSeparator(dos_name.back());
  std::vector<std::string> parts = Components(dos_name);

  std::string path = absolute ? "/" : "";
  std::size_t first = 0;
  if (absolute && !info_dir.empty() && !parts.empty() &&
      SameNameIgnoringCase(parts[0], "Print")) {
    path = info_dir;
    first = 1;
  }
  // Each component is matched in the directory reached so far, held open,
  // so that a path longer than the kernel takes is matched all the same.
  DirFd dir(OpenHostPath(path.empty() ? "." : path, kWalkFlags));
  for (std::size_t i = first; i < parts.size(); ++i) {
    // Once a component cannot be opened as a directory, the descriptor stays negative and the
    // remaining components are kept as typed.
    std::string part = dir.get() < 0 ? parts[i] : MatchNameCaseAt(dir.get(), parts[i]);
    path = Join(path, part);
    if (dir.get() >= 0) dir.Reset(openat(dir.get(), part.c_str(), kWalkFlags));
  }
  if (path.empty()) path.push_back('.');
  // The root already ends in "/", so "C:\" gives "/" and not "//".
  if (names_directory && path.back() != '/') path += '/';
  return {kDosOk, path};
}

std::string DosFormOfHostPath(const std::string& host_path) {
  std::string dos = "C:\\";
  std::size_t start = host_path.find_first_not_of('/');
  if (start == std::string::npos) return dos;
  for (std::size_t i = start; i < host_path.size(); ++i)
    dos.push_back(host_path[i] == '/' ? '\\' : host_path[i]);
  while (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  return dos;
}

std::string DosCurrentDirectory() {
  // Given null and size 0, getcwd allocates a buffer of the needed length, which free releases.
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  // A current directory that was removed has no absolute name; "C:." still
  // names it for the directory search.
  if (!cwd || cwd.get()[0] != '/') return "C:.";
  return DosFormOfHostPath(cwd.get());
}
