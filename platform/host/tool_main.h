#ifndef PLATFORM_HOST_TOOL_MAIN_H_
#define PLATFORM_HOST_TOOL_MAIN_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/host/posix_tool_host.h"
#include "platform/tool_host.h"

// The entry of a command-line tool of the host world (prnview): builds its
// host (platform/host/posix_tool_host.h), runs `tool` with the arguments
// after the program's name and returns the exit code it gives, or that of
// a thrown ProgramEnd. Every signal that ends a program, Ctrl-C included,
// first removes the files that a batch has not committed; running out of
// memory, or of room for a thread, is "NAME: out of memory" and exit 1,
// with the same files gone.
// The host's pager is the one `start_pager` starts (posix_pager.h's
// StartPager), none without it.
int RunTool(int argc, char** argv, const char* name,
            const std::function<int(ToolHost&, const std::vector<std::string>&)>& tool,
            PosixToolHost::PagerStart start_pager = nullptr);

// A line that standard error gets when SIGTERM ends the tool, from the
// signal's handler, while the note lives: a CUPS filter's word that its
// job was cancelled, where the scheduler reads it.
class TerminationNote {
 public:
  explicit TerminationNote(std::string line);
  ~TerminationNote();
  TerminationNote(const TerminationNote&) = delete;
  TerminationNote& operator=(const TerminationNote&) = delete;

 private:
  static void Write(void* note);  // async-signal-safe
  std::string line_;
};

#endif  // PLATFORM_HOST_TOOL_MAIN_H_
