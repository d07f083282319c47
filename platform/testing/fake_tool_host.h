#ifndef PLATFORM_TESTING_FAKE_TOOL_HOST_H_
#define PLATFORM_TESTING_FAKE_TOOL_HOST_H_

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/tool_host.h"

// A tool's host in memory. Files are a map from name to bytes, given
// before the run (the files that are there) and changed only by a
// committed batch. Any input, output or file can be made to fail.
struct FakeToolHost : ToolHost {
  // Written bytes that fail after `fail_after` of them, with `reason`.
  struct Sink {
    std::string bytes;
    std::size_t fail_after = SIZE_MAX;
    std::string reason = "No space left on device";
  };

  std::map<std::string, std::string> inputs;      // by path; "" standard input
  std::map<std::string, std::string> unreadable;  // path -> the open's reason
  // A read after this many bytes of any input fails with EIO.
  std::size_t input_fails_after = SIZE_MAX;
  bool input_is_terminal = false;
  bool input_is_pipe = false;

  Sink standard_output;
  bool output_is_terminal = false;
  std::ostringstream errors;
  bool errors_are_terminal = false;

  bool pager_starts = true;
  Sink pager;               // what the pager got; its `fail_after` is where it quit
  bool pager_open = false;  // the run holds it

  // Which file each input and file is (by path, "" standard input), for
  // two names of one file; a path without one is a file of its own.
  std::map<std::string, FileIdentity> identities;
  FileIdentity output_identity;  // of standard output

  std::map<std::string, std::string> files;
  std::map<std::string, std::string> cannot_create;  // path -> reason
  std::size_t file_fails_after = SIZE_MAX;           // bytes of each file
  std::string commit_fails;                          // the reason of a Commit that fails, or ""
  int uncommitted_batches = 0;                       // alive, with files, not committed
  bool interrupt_ignored = false;
  std::map<std::string, std::string> variables;  // the environment

  DosResult<std::unique_ptr<ByteSource>> OpenInput(const std::string& path) override;
  bool InputIsTerminal() override { return input_is_terminal; }
  bool InputIsPipe() override { return input_is_pipe; }
  ByteOutput& StandardOutput() override;
  bool OutputIsTerminal() override { return output_is_terminal; }
  FileIdentity OutputIdentity() override { return output_identity; }
  std::ostream& Errors() override { return errors; }
  bool ErrorsAreTerminal() override { return errors_are_terminal; }
  std::unique_ptr<ByteOutput> OpenPager() override;
  std::unique_ptr<FileBatch> NewFileBatch() override;
  void IgnoreInterruptAndHangUp() override { interrupt_ignored = true; }
  std::string Variable(const std::string& name) override {
    auto found = variables.find(name);
    return found == variables.end() ? "" : found->second;
  }

 private:
  std::unique_ptr<ByteOutput> standard_output_writer_;

 public:
  FileIdentity IdentityOf(const std::string& path) const {
    auto found = identities.find(path);
    return found == identities.end() ? FileIdentity{} : found->second;
  }
};

#endif  // PLATFORM_TESTING_FAKE_TOOL_HOST_H_
