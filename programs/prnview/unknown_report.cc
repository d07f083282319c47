/*
 * Turns sequences the printer does not know into warnings, without repeating itself. Note adds
 * each one to the totals before it looks in the set of those already told, so repeats still count
 * in the line that Finish writes. Finish therefore belongs after the last Note.
 */
#include "programs/prnview/unknown_report.h"

#include <string_view>

namespace {

// "ESC "q" (27 113)": the bytes as the printer manuals write them.
std::string Spelled(std::string_view bytes) {
  std::string named, codes;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (!named.empty()) named += ' ';
    if (byte == 27) {
      // A blank has no quoted form and is named by its number, 32, as control bytes and those from
      // 127 up are.
      named += "ESC";
    } else if (byte > 32 && byte < 127) {
      named += '"';
      named += c;
      named += '"';
    } else {
      named += std::to_string(byte);
    }
    if (!codes.empty()) codes += ' ';
    codes += std::to_string(byte);
  }
  return named + " (" + codes + ")";
}

}  // namespace

void UnknownReport::Note(const Command& c, PrinterKind kind) {
  ++count_;
  bytes_ += static_cast<long>(c.bytes.size());
  // A long sequence (a counted command of thousands of bytes) is known
  // and shown by its first bytes and its length; so many different ones
  // are told, and the rest counted.
  std::string_view shown = c.bytes.substr(0, kShownBytes);
  // The full length is part of the key, so sequences that start alike but differ in length are
  // told apart; those of equal length that differ only past the shown bytes count as repeats.
  std::string key = std::string(KindName(kind)) + '\0' + std::to_string(c.bytes.size()) + '\0' +
                    std::string(shown);
  auto found = seen_.find(key);
  if (found != seen_.end() || seen_.size() >= kMostTold) {
    ++repeats_;
    return;
  }
  seen_.insert(key);
  std::string spelled = Spelled(shown);
  // Of 3000 bytes, 24 are spelled and "and 2976 bytes more" follows.
  if (shown.size() < c.bytes.size())
    spelled += " and " + std::to_string(c.bytes.size() - shown.size()) + " bytes more";
  if (c.cut) {
    log_.Tell(MessageLevel::kWarning, "offset " + std::to_string(c.offset) +
                                          ": the stream ends inside " + spelled +
                                          "; it is left out");
    return;
  }
  log_.Tell(MessageLevel::kWarning, "offset " + std::to_string(c.offset) + ": the " +
                                        std::string(KindName(kind)) + " does not know " +
                                        spelled + "; it is left out");
}

void UnknownReport::Finish() {
  if (count_ == 0) return;
  std::string line = std::to_string(count_) + (count_ == 1 ? " sequence (" : " sequences (") +
                     std::to_string(bytes_) + (bytes_ == 1 ? " byte)" : " bytes)") +
                     (count_ == 1 ? " was" : " were") + " not drawn";
  // Three equal sequences of 2 bytes give "3 sequences (6 bytes) were not drawn, 2 of them not
  // told above".
  if (repeats_ > 0) line += ", " + std::to_string(repeats_) + " of them not told above";
  log_.Tell(MessageLevel::kWarning, line);
}
