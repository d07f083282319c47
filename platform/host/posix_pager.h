#ifndef PLATFORM_HOST_POSIX_PAGER_H_
#define PLATFORM_HOST_POSIX_PAGER_H_

#include <memory>

#include "platform/byte_output.h"

// The user's pager, $PAGER (less by default) through /bin/sh, with
// standard output for its own; nothing when it cannot be started. The
// output, dropped, waits for the pager to end, and so does a signal that
// ends the program (InstallRestoreOnSignals must be in place), so that
// the shell does not take the terminal back from a pager that still
// shows. A tool's host starts it for OpenPager (posix_tool_host.h); a
// program without a pager does not link it.
std::unique_ptr<ByteOutput> StartPager();

#endif  // PLATFORM_HOST_POSIX_PAGER_H_
