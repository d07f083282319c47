#ifndef PROGRAMS_PRNVIEW_MESSAGE_LOG_H_
#define PROGRAMS_PRNVIEW_MESSAGE_LOG_H_

#include <string>
#include <string_view>

// Where prnview's messages go, each with its weight: standard error as
// "prnview: ..." lines when it runs on its own, CUPS's message lines when
// the CUPS filter runs it.
enum class MessageLevel {
  kInfo,     // what was done: the pages written, the kind assumed
  kWarning,  // the stream prints, but not all as its printer would
  kError,    // why the run fails
};

class MessageLog {
 public:
  virtual ~MessageLog() = default;
  // One message, without a line end; the log adds what its reader needs.
  virtual void Tell(MessageLevel level, const std::string& text) = 0;
};

// A file name or a typed value as a message shows it: every control
// character, and every piece that is not a character, as "?".
std::string Shown(std::string_view text);

#endif  // PROGRAMS_PRNVIEW_MESSAGE_LOG_H_
