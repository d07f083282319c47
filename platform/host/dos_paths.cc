#include "platform/host/dos_paths.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <vector>

namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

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

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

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
  if (name == "." || name == ".." || Exists(Join(directory, name))) return name;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return name;
  std::string best;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (!SameNameIgnoringCase(candidate, name)) continue;
    if (!found || candidate < best) best = candidate;
    found = true;
  }
  closedir(dir);
  return found ? best : name;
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
  for (std::size_t i = first; i < parts.size(); ++i)
    path = Join(path, MatchNameCase(path, parts[i]));
  if (path.empty()) path.push_back('.');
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
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  // A current directory that was removed has no absolute name; "C:." still
  // names it for the directory search.
  if (!cwd || cwd.get()[0] != '/') return "C:.";
  return DosFormOfHostPath(cwd.get());
}
