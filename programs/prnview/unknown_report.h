#ifndef PROGRAMS_PRNVIEW_UNKNOWN_REPORT_H_
#define PROGRAMS_PRNVIEW_UNKNOWN_REPORT_H_

#include <cstddef>
#include <set>
#include <string>

#include "programs/prnview/message_log.h"
#include "programs/prnview/printer_language.h"

// Each unknown sequence is told once, where it first comes, with its
// offset and its bytes as the printer manuals write them ("ESC "q" (27
// 113)"); the last line counts all that was not drawn.
class UnknownReport {
 public:
  explicit UnknownReport(MessageLog& log) : log_(log) {}
  // A sequence that `kind` does not know, or one the stream's end cut.
  void Note(const Command& c, PrinterKind kind);
  // The last line, when anything was not drawn.
  void Finish();

 private:
  static constexpr std::size_t kShownBytes = 24;
  static constexpr std::size_t kMostTold = 1000;

  MessageLog& log_;
  std::set<std::string> seen_;
  long count_ = 0;
  long bytes_ = 0;
  long repeats_ = 0;
};

#endif  // PROGRAMS_PRNVIEW_UNKNOWN_REPORT_H_
