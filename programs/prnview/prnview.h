#ifndef PROGRAMS_PRNVIEW_PRNVIEW_H_
#define PROGRAMS_PRNVIEW_PRNVIEW_H_

#include <string>
#include <vector>

#include "platform/tool_host.h"
#include "programs/prnview/message_log.h"
#include "programs/prnview/options.h"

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

// The work of a run whose options are read: the input opened, its pages
// played and written, every message told to `log`. 0, or 1 when it
// failed (the last message, an error, says why).
int ConvertStream(ToolHost& host, const Options& options, MessageLog& log);

#endif  // PROGRAMS_PRNVIEW_PRNVIEW_H_
