#ifndef PLATFORM_HOST_POSIX_OUTPUT_FILES_H_
#define PLATFORM_HOST_POSIX_OUTPUT_FILES_H_

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/text_output.h"

// The system calls by which an output file gets its new content; tests
// pass calls that fail where they choose. Each answers as the call of its
// name does: -1 with errno on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual ssize_t Pwrite(int fd, const char* bytes, std::size_t size, off_t offset);
  virtual int Ftruncate(int fd, off_t length);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
};

// The calls themselves.
FileCalls& HostFileCalls();

// Output files on the host file system, DOS names mapped as everywhere
// (platform/host/dos_paths.h). Open creates a missing file and leaves an
// existing one as it is. ReplaceAndClose gives the file its new content
// in one step, so that a run ended earlier (Ctrl-C) changes nothing in an
// existing file, and a failure at any write, flush or rename (a full
// disk, the file-size limit, EIO) leaves the old content whole: the new
// content is written to a file beside it, which then takes its name with
// the old file's mode and owner. A file with other names (hard links),
// one whose owner cannot be kept, or one in a directory where no file can
// be made beside it is written in place instead, and put back as it was
// when a step fails. A FIFO or device is written to without truncating.
class PosixOutputFiles : public OutputFiles {
 public:
  explicit PosixOutputFiles(FileCalls& calls = HostFileCalls()) : calls_(calls) {}
  DosResult<std::unique_ptr<OutputFile>> Open(const std::string& name) override;

 private:
  FileCalls& calls_;
};

#endif  // PLATFORM_HOST_POSIX_OUTPUT_FILES_H_
