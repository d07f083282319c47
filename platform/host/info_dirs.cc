#include "platform/host/info_dirs.h"

#include <stdlib.h>

#include <memory>

namespace {

// The path with every link resolved; the path itself when that fails.
std::string Canonical(const char* path) {
  if (path == nullptr || *path == '\0') return {};
  std::unique_ptr<char, decltype(&free)> real(realpath(path, nullptr), &free);
  return real ? std::string(real.get()) : std::string(path);
}

}  // namespace

std::string InfoDirectory(const InfoFileDirs& dirs, const std::string& exe_dir) {
  std::string data_dir = dirs.data_dir ? dirs.data_dir : "";
  // A relative data directory is taken from the executable's directory, so
  // that an installed tree may be moved as a whole.
  if (!data_dir.empty() && data_dir[0] != '/' && !exe_dir.empty())
    data_dir = exe_dir + "/" + data_dir;
  if (dirs.build_bin_dir == nullptr || dirs.source_info_dir == nullptr ||
      exe_dir.empty())
    return data_dir;
  if (Canonical(dirs.build_bin_dir) == Canonical(exe_dir.c_str()))
    return dirs.source_info_dir;
  return data_dir;
}

std::string RunningExecutableDir() {
  std::string exe = Canonical("/proc/self/exe");
  if (exe.empty() || exe == "/proc/self/exe") return {};
  std::size_t slash = exe.rfind('/');
  return slash == 0 ? "/" : exe.substr(0, slash);
}
