#include "platform/host/tool_main.h"

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <new>
#include <system_error>

#include "platform/host/posix_tool_host.h"
#include "platform/host/terminal_signals.h"
#include "platform/program_end.h"

namespace {

// A tool that draws pages takes memory for each and gives it back; the C
// library keeps up to this much of it for the next page instead of handing
// it to the system and taking it again, which costs a page fault every
// 4 KB. Far above what a page takes (a few megabytes).
constexpr int kKeptFreeMemory = 64 * 1024 * 1024;

}  // namespace

int RunTool(int argc, char** argv, const char* name,
            const std::function<int(ToolHost&, const std::vector<std::string>&)>& tool,
            PosixToolHost::PagerStart start_pager) {
  // A reader that went away is a failed write, not a silent death; so is
  // a write past the file-size limit.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGCHLD, SIG_DFL);  // the pager's end is waited for
  InstallRestoreOnSignals(nullptr);
  InstallEndOnInterrupt();
  mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    PosixToolHost host(std::cerr, start_pager);
    return tool(host, args);
  } catch (const ProgramEnd& end) {
    return end.code;
  } catch (const std::bad_alloc&) {
    std::cerr << name << ": out of memory\n";
    return 1;
  } catch (const std::system_error& failure) {
    // A thread whose stack cannot be mapped (a tight `ulimit -v`).
    if (failure.code() == std::errc::resource_unavailable_try_again ||
        failure.code() == std::errc::not_enough_memory)
      std::cerr << name << ": out of memory\n";
    else
      std::cerr << name << ": " << failure.what() << "\n";
    return 1;
  }
}

TerminationNote::TerminationNote(std::string line) : line_(std::move(line)) {
  AddEndSignalHook(Write, this);
}

TerminationNote::~TerminationNote() { RemoveEndSignalHook(Write, this); }

void TerminationNote::Write(void* note) {
  if (EndingSignal() != SIGTERM) return;
  const std::string& line = static_cast<TerminationNote*>(note)->line_;
  for (std::size_t at = 0; at < line.size();) {
    ssize_t put = write(STDERR_FILENO, line.data() + at, line.size() - at);
    if (put <= 0) return;
    at += static_cast<std::size_t>(put);
  }
}
