#ifndef PROGRAMS_PRNVIEW_PRNVIEW_H_
#define PROGRAMS_PRNVIEW_PRNVIEW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tool_host.h"

// prnview's run: the command line read, the stream played onto pages and
// written out.

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The exit status: 0; 1 after a failed read or write, or a page asked for
// that the stream does not print (each reported on standard error); 2 for
// a wrong command line. A run that fails leaves every file as it was.
// `version` is the --version line.
int RunPrnview(ToolHost& host, const std::vector<std::string>& args, const std::string& version);

// "out.png" and page 3: "out-3.png".
std::string NumberedName(const std::string& path, int64_t page);

// A file name or a typed value as a message shows it: every control
// character, and every piece that is not a character, as "?".
std::string Shown(std::string_view text);

#endif  // PROGRAMS_PRNVIEW_PRNVIEW_H_
