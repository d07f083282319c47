#ifndef PLATFORM_HOST_HOST_RUN_H_
#define PLATFORM_HOST_HOST_RUN_H_

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/host/terminal_backend.h"

// What the host PC is built from, besides its terminal.
struct HostSetup {
  std::vector<std::string> parameters;        // the command-line words
  std::string info_dir;                       // where "\Print" leads
  std::array<std::string, 2> printer_targets; // where LPT1 and LPT2 lead
  std::string program = "";                   // names the program's notes
};

// Runs `program` on a PC made of `backend`'s keyboard and screen, the POSIX
// DOS services and printer ports, and returns the exit code: 0 for a
// normal return, a ProgramEnd's code, a run-time error's number (after the
// line "Runtime error N at PLACE." on the screen, and on standard error
// when that is not the screen), 203 when memory runs out. File printers
// write out what they hold before every key wait and before the end (a
// failure then is the run-time error 101), the screen is synced and the
// terminal restored on every way out. A printer whose target did not open,
// or whose write failed, gets a line on standard error after the screen is
// left, saying why.
int RunOnBackend(TerminalBackend& backend, const HostSetup& setup,
                 const std::function<void(Machine&)>& program);

// Whether file descriptors `a` and `b` lead to the same file or terminal.
bool SameFile(int a, int b);

#endif  // PLATFORM_HOST_HOST_RUN_H_
