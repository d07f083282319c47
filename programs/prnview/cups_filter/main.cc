// prnviewtopdf: the CUPS filter (see cups_filter.h). A cancelled job ends
// it with SIGTERM, which it tells CUPS as a job's end, not as an error;
// the entry's own word when memory runs out is one of CUPS's error lines.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/tool_main.h"
#include "programs/prnview/cups_filter/cups_filter.h"

int main(int argc, char** argv) {
  return RunTool(argc, argv, "ERROR: prnviewtopdf",
                 [argc, argv](ToolHost& host, const std::vector<std::string>&) {
                   TerminationNote cancelled("INFO: the job was cancelled\n");
                   return RunCupsFilter(std::vector<std::string>(argv, argv + argc),
                                        host.Variable("PPD"), host, std::cerr);
                 });
}
