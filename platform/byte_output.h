#ifndef PLATFORM_BYTE_OUTPUT_H_
#define PLATFORM_BYTE_OUTPUT_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/file_identity.h"

// Where a command-line tool's output goes, behind interfaces that tests
// replace with fakes (platform/testing/fake_tool_host.h).

// Bytes written out as they come: standard output, a pager, a file.
class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  // All of `bytes`, or a failure (kDiskWriteError and the host's reason).
  // After a failure every later write fails the same way.
  virtual DosResult<Done> Write(std::string_view bytes) = 0;
};

// Files that are written under hidden names and take their own names all
// together at Commit, so that a run that fails or is ended before then
// leaves every existing file as it was and creates none. A batch dropped
// without Commit, by a return, an exception or a signal that ends the
// program, leaves no hidden file behind.
class FileBatch {
 public:
  virtual ~FileBatch() = default;
  // A new file of the batch that will be named `path` (a host path). The
  // output lives as long as the batch.
  virtual DosResult<ByteOutput*> Add(const std::string& path) = 0;
  // Every file of the batch takes its name; one that replaces an existing
  // file keeps that file's permissions. A failure names the file.
  virtual DosResult<Done> Commit() = 0;

  // The file that the batch leaves as it is under every name it has (the
  // input being read): Add of a name that is this file fails ("it is the
  // input file"), and Commit removes no name of it.
  virtual void Protect(const FileIdentity& file) = 0;
  // At Commit, once the files have their names, the regular files of the
  // directory of `path` that `stale` picks (it is given each one's path,
  // that directory's part as in `path`) and that the batch did not write
  // are removed: the pages of an earlier printout that had more of them.
  virtual void RemoveAtCommit(const std::string& path,
                              std::function<bool(const std::string&)> stale) = 0;
};

#endif  // PLATFORM_BYTE_OUTPUT_H_
