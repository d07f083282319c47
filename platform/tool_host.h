#ifndef PLATFORM_TOOL_HOST_H_
#define PLATFORM_TOOL_HOST_H_

#include <memory>
#include <ostream>
#include <string>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "platform/text_file.h"

// What a command-line tool of the host world (getopt-style options, exit
// codes 0, 1 and 2, no screen of its own) reaches of the machine: its
// input, standard output and error, a pager, files, and the signals that
// would end it. The host's side is platform/host/posix_tool_host.h; tests
// use platform/testing/fake_tool_host.h.
class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // The file at host path `path`, or standard input for "". A directory
  // cannot be opened. A failure has the host's reason.
  virtual DosResult<std::unique_ptr<ByteSource>> OpenInput(const std::string& path) = 0;
  // Whether standard input is a terminal, or a pipe or FIFO.
  virtual bool InputIsTerminal() = 0;
  virtual bool InputIsPipe() = 0;

  virtual ByteOutput& StandardOutput() = 0;
  virtual bool OutputIsTerminal() = 0;
  // The file that standard output writes into when it is a regular file.
  virtual FileIdentity OutputIdentity() = 0;
  // Standard error, for messages; whether a person is watching it.
  virtual std::ostream& Errors() = 0;
  virtual bool ErrorsAreTerminal() = 0;

  // Standard output through the user's pager; nothing when it cannot be
  // started. Dropping it waits for the pager to end. A write fails once
  // the pager has quit.
  virtual std::unique_ptr<ByteOutput> OpenPager() = 0;

  virtual std::unique_ptr<FileBatch> NewFileBatch() = 0;

  // The value of the environment's variable `name`; "" when it is unset.
  virtual std::string Variable(const std::string& name) = 0;

  // Ctrl-C and a hang-up no longer end the tool: they are left to the
  // program that writes into its standard input.
  virtual void IgnoreInterruptAndHangUp() = 0;
};

#endif  // PLATFORM_TOOL_HOST_H_
