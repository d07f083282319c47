#ifndef PLATFORM_HOST_HOST_MAIN_H_
#define PLATFORM_HOST_HOST_MAIN_H_

#include <functional>

#include "platform/host/info_dirs.h"
#include "platform/host/standard_options.h"
#include "platform/machine.h"

// The entry of every program: builds the host PC (terminal, DOS services,
// printer ports), runs `program`, and turns its end into an exit code:
// a normal return gives 0, EndProgram its code, a run-time error the
// one-line report and its number, Ctrl-Break 130. Screen and printer are
// brought up to date and the terminal is restored on every way out.
// `--help` or `--version` alone is answered from `about` on standard
// output before anything of the PC is built.
int RunDosProgram(int argc, char** argv, const InfoFileDirs& info_dirs,
                  const ProgramAbout& about,
                  const std::function<void(Machine&)>& program);

// The InfoFileDirs of a program built by suite_program() in CMake.
#define SUITE_INFO_FILE_DIRS \
  InfoFileDirs { SUITE_BUILD_BIN_DIR, SUITE_SOURCE_INFO_DIR, SUITE_DATA_DIR }

#endif  // PLATFORM_HOST_HOST_MAIN_H_
