#ifndef PROGRAMS_PRNVIEW_TESTING_RECORDED_COMMANDS_H_
#define PROGRAMS_PRNVIEW_TESTING_RECORDED_COMMANDS_H_

#include <string>
#include <vector>

#include "programs/prnview/printer_language.h"

// The commands a stream reader gave, kept past the call.
struct SeenCommand {
  Op op;
  int value;
  double amount;
  uint64_t offset;
  std::string bytes;
  std::string data;

  bool operator==(const SeenCommand&) const = default;
};

// Keeps `c` at the end of `seen`: text cut by the end of a piece comes as
// two runs, kept here as one (characters a sequence prints stay apart).
inline void Record(std::vector<SeenCommand>& seen, const Command& c) {
  if (c.op == Op::kPrint && c.data.empty() && !seen.empty() && seen.back().op == Op::kPrint &&
      seen.back().data.empty() && seen.back().offset + seen.back().bytes.size() == c.offset) {
    seen.back().bytes += c.bytes;
    return;
  }
  seen.push_back({c.op, c.value, c.amount, c.offset, std::string(c.bytes), std::string(c.data)});
}

#endif  // PROGRAMS_PRNVIEW_TESTING_RECORDED_COMMANDS_H_
