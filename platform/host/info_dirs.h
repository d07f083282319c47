#ifndef PLATFORM_HOST_INFO_DIRS_H_
#define PLATFORM_HOST_INFO_DIRS_H_

#include <string>

// Where a program finds its information files ("\Print" of drive C:).
struct InfoFileDirs {
  const char* build_bin_dir;    // the build tree's bin directory
  const char* source_info_dir;  // the program's source directory
  const char* data_dir;         // the installed data directory; a relative
                                // one is taken from the executable's
};

// Where "\Print" leads: the program's source directory when the executable
// in `exe_dir` is the build tree's (InfoFileDirs::build_bin_dir), else the
// installed data directory.
std::string InfoDirectory(const InfoFileDirs& dirs, const std::string& exe_dir);

// The directory of the running executable (from /proc/self/exe); "" when
// the host does not tell.
std::string RunningExecutableDir();

#endif  // PLATFORM_HOST_INFO_DIRS_H_
