/*
 * Hands RunTool the program's name, a callback that runs RunPrnview with the version line, and
 * StartPager.
 */
#include "platform/host/posix_pager.h"
#include "platform/host/tool_main.h"
#include "programs/prnview/prnview.h"

int main(int argc, char** argv) {
  return RunTool(
      argc, argv, SUITE_PROGRAM, [](ToolHost& host, const std::vector<std::string>& args) {
        return RunPrnview(host, args, SUITE_PROGRAM " (" SUITE_NAME ") " SUITE_VERSION "\n");
      },
      StartPager);
}
