#ifndef PLATFORM_HOST_POSIX_CHILD_PROCESS_H_
#define PLATFORM_HOST_POSIX_CHILD_PROCESS_H_

#include "platform/child_process.h"

// Child programs on a POSIX host, spawned without a shell. Their standard
// error comes through a pipe. While one runs, the ending signals (SIGTERM,
// SIGINT, SIGHUP) are taken from a signal descriptor instead of a handler
// and passed on to it: a program that stands between a spooler and the
// real worker must not leave the worker running when the spooler stops
// the job. A signal that comes after the child's end ends us as usual.
class PosixChildProcesses : public ChildProcesses {
 public:
  DosResult<ChildEnd> Run(const std::vector<std::string>& argv,
                          const std::function<void(std::string_view)>& errors) override;
};

#endif  // PLATFORM_HOST_POSIX_CHILD_PROCESS_H_
