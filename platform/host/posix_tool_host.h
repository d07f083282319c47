#ifndef PLATFORM_HOST_POSIX_TOOL_HOST_H_
#define PLATFORM_HOST_POSIX_TOOL_HOST_H_

#include <memory>
#include <ostream>
#include <string>

#include "platform/tool_host.h"

// A command-line tool's host on POSIX: descriptors 0, 1 and 2, the pager
// that `start_pager` starts (posix_pager.h; none without it), and files
// on the host file system.
//
// The files of a batch are written in a hidden directory beside the first
// of them (".NAME.XXXXXX") and renamed into place at Commit; the handler
// of a signal that ends the program removes them (InstallRestoreOnSignals
// and InstallEndOnInterrupt must be in place). A program killed by
// SIGKILL leaves its hidden directory, and the next batch for NAME there
// removes it: a live batch holds a lock on its own. Every file of a batch
// is in the directory of the first, which may be renamed meanwhile. A
// name that is there and is not a regular file (a FIFO, a device) is
// written to directly, without a rename.
class PosixToolHost : public ToolHost {
 public:
  using PagerStart = std::unique_ptr<ByteOutput> (*)();
  explicit PosixToolHost(std::ostream& errors, PagerStart start_pager = nullptr);
  ~PosixToolHost() override;

  DosResult<std::unique_ptr<ByteSource>> OpenInput(const std::string& path) override;
  bool InputIsTerminal() override;
  bool InputIsPipe() override;
  ByteOutput& StandardOutput() override { return *standard_output_; }
  bool OutputIsTerminal() override;
  FileIdentity OutputIdentity() override;
  std::ostream& Errors() override { return errors_; }
  bool ErrorsAreTerminal() override;
  std::unique_ptr<ByteOutput> OpenPager() override;
  std::unique_ptr<FileBatch> NewFileBatch() override;
  std::string Variable(const std::string& name) override;
  void IgnoreInterruptAndHangUp() override;

 private:
  std::ostream& errors_;
  std::unique_ptr<ByteOutput> standard_output_;
  PagerStart start_pager_;
};

// A write to `fd` of all of `bytes`, again after an interruption.
std::unique_ptr<ByteOutput> FdByteOutput(int fd, bool owned);

#endif  // PLATFORM_HOST_POSIX_TOOL_HOST_H_
