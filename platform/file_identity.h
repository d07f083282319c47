#ifndef PLATFORM_FILE_IDENTITY_H_
#define PLATFORM_FILE_IDENTITY_H_

#include <cstdint>

// Which file of the host an open file is: the device and the file number
// of a regular file. Two opens of one file have the same identity, also
// under two names. Anything else (a terminal, a pipe, a device, memory)
// has none and is never the same as another.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool known = false;

  bool SameFileAs(const FileIdentity& other) const {
    return known && other.known && device == other.device && inode == other.inode;
  }
};

#endif  // PLATFORM_FILE_IDENTITY_H_
