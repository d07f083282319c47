#ifndef PLATFORM_HOST_DOS_PATHS_H_
#define PLATFORM_HOST_DOS_PATHS_H_

#include <string>
#include <string_view>

#include "platform/dos.h"

// DOS names on the host file system. There is one drive, C:, and it is the
// root of the host: "C:\home\me", "c:/home/me" and "/home/me" name the same
// directory. "\" and "/" both separate; relative names stay relative to the
// host's current directory. Each component is matched exactly first, else
// without regard to case, so PROG.HDR finds prog.hdr. Names are never cut.

// The host path of a DOS name ("." for the current directory), or 15 for
// another drive, 3 for a name that cannot be a host path. "\Print" of the
// drive (in any case) is the suite's information directory `info_dir` when
// that is not empty. A name that ends in a separator keeps a trailing "/"
// (it names a directory).
DosResult<std::string> ToHostPath(std::string_view dos_name,
                                  const std::string& info_dir);

// The entry of host directory `directory` that a DOS name component stands
// for: `name` itself when it exists, else the first entry in byte order
// that equals it without regard to case, else `name` unchanged.
std::string MatchNameCase(const std::string& directory, const std::string& name);

// open(2) of a host path of any length: one that the kernel takes whole
// (shorter than PATH_MAX) is opened at once, a longer one one directory at
// a time relative to each directory's descriptor. -1 with errno on failure.
int OpenHostPath(const std::string& path, int flags);

// The letters A to Z made small; other bytes kept (DOS names know no other
// case).
char AsciiLower(char ch);

// ASCII letters compared without regard to case, as DOS compares names.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// True for "*" and "?" (DOS wildcards).
bool HasWildcard(std::string_view name);

// An absolute host path in DOS form: "/home/me" gives "C:\home\me", "/"
// gives "C:\".
std::string DosFormOfHostPath(const std::string& host_path);

// The host's current directory in DOS form ("C:\home\me").
std::string DosCurrentDirectory();

#endif  // PLATFORM_HOST_DOS_PATHS_H_
