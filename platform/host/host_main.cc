#include "platform/host/host_main.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "platform/host/dos_paths.h"
#include "platform/host/info_dirs.h"
#include "platform/host/host_run.h"
#include "platform/host/posix_dos.h"
#include "platform/host/posix_printer_ports.h"

int RunDosProgram(int argc, char** argv, const InfoFileDirs& info_dirs,
                  const ProgramAbout& about,
                  const std::function<void(Machine&)>& program) {
  // A printer pipe whose reader left is a run-time error, not a silent
  // death by SIGPIPE; so is a write past the file-size limit (SIGXFSZ).
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  // A parent that ignores SIGCHLD passes that on; the children would then
  // be reaped unseen and a spooler's exit status lost.
  signal(SIGCHLD, SIG_DFL);
  HostSetup setup{CommandWords(argc, argv),
                  InfoDirectory(info_dirs, RunningExecutableDir()),
                  PrinterTargetsFromEnvironment(), about.program};
  if (std::optional<int> code = AnswerStandardOption(
          setup.parameters, about, setup.info_dir, std::cout, std::cerr))
    return *code;
  std::unique_ptr<TerminalBackend> backend = OpenTerminalBackend();
  if (!backend) {
    static const char kMessage[] = "Cannot open the screen.\n";
    if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) return 1;
    return 1;
  }
  return RunOnBackend(*backend, setup, program);
}
