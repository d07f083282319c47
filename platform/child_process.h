#ifndef PLATFORM_CHILD_PROCESS_H_
#define PLATFORM_CHILD_PROCESS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

// Another program run to its end, behind an interface that tests replace
// with a fake: the host's side is platform/host/posix_child_process.h.

// How a child program ended.
struct ChildEnd {
  int exit_code = 0;  // its exit code when it exited
  int signal = 0;     // the signal that ended it, 0 when it exited
};

class ChildProcesses {
 public:
  virtual ~ChildProcesses() = default;
  // Runs the program `argv[0]` (a path; no shell) with `argv` and our
  // standard input and output, hands what it writes to its standard error
  // to `errors` piece by piece as it comes, and waits for its end. Fails
  // with kDosFileNotFound when there is no such program, kDosAccessDenied
  // when it cannot be started.
  virtual DosResult<ChildEnd> Run(const std::vector<std::string>& argv,
                                  const std::function<void(std::string_view)>& errors) = 0;
};

#endif  // PLATFORM_CHILD_PROCESS_H_
