/*
 * Presents typed console lines as a byte stream: each is converted from code page 437 to UTF-8,
 * ended with CR LF, and handed out in pieces no larger than the reader's buffer.
 */
#include "platform/console_input.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/cp437.h"

namespace {

class ConsoleSource : public ByteSource {
 public:
  explicit ConsoleSource(Console& console) : console_(console) {}

  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    if (unread_ == pending_.size()) {
      // Keeps the end final: a Read after Ctrl-Z would otherwise wait for another line.
      if (ended_) return {};
      std::optional<std::string> line = console_.ReadInputLine();
      if (!line) {
        ended_ = true;
        return {};
      }
      pending_.clear();
      unread_ = 0;
      for (char ch : *line) pending_ += Cp437Utf8(static_cast<uint8_t>(ch));
      pending_ += "\r\n";
    }
    // Typing "ab" leaves 4 bytes, so reads of size 3 take 3, then 1.
    std::size_t count = std::min(size, pending_.size() - unread_);
    std::memcpy(buffer, pending_.data() + unread_, count);
    unread_ += count;
    return {kDosOk, count, {}};
  }

 private:
  // Not owned; must outlive this source.
  Console& console_;
  std::string pending_;     // the last line typed, with its line end
  std::size_t unread_ = 0;  // how much of it the reader has taken
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> ConsoleByteSource(Console& console) {
  return std::make_unique<ConsoleSource>(console);
}
