// prnviewtopdf: the CUPS filter (see programs/prnview/cups_filter/cups_filter.h). It
// finds prnview from its own real place, the same way in the build tree
// and once installed (lib/cups/filter beside bin), so no outside input
// chooses the program it runs.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/info_dirs.h"
#include "platform/host/posix_child_process.h"
#include "programs/prnview/cups_filter/cups_filter.h"

int main(int argc, char** argv) {
  std::string prnview = PrnviewBeside(RunningExecutableDir(), PRNVIEW_FROM_FILTER);
  PosixChildProcesses children;
  return RunCupsFilter(std::vector<std::string>(argv, argv + argc), prnview, children,
                       std::cerr);
}
