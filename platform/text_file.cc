#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/program_end.h"

namespace {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> MemoryByteSource(std::string bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

TextFile::TextFile(std::unique_ptr<ByteSource> source, std::string name)
    : source_(std::move(source)), name_(std::move(name)) {}

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
constexpr std::size_t kLongestUtf8 = 4;

// Bytes that go into a line as they are, without a closer look.
bool IsPlain(unsigned char ch) {
  return ch < 128 && ch != 13 && ch != 10 && ch != 26;
}

}  // namespace

bool TextFile::Fill() {
  if (ended_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  std::size_t kept = buffer_.size();
  buffer_.resize(kept + kReadSize);
  for (;;) {
    std::ptrdiff_t count = source_->Read(buffer_.data() + kept, kReadSize);
    if (count > 0) {
      buffer_.resize(kept + static_cast<std::size_t>(count));
      return true;
    }
    buffer_.resize(kept);
    if (count == 0) {
      ended_ = true;
      return false;
    }
    if (errno != EINTR) {
      ended_ = true;
      RaiseRuntimeError(kDiskReadError, "reading " + name_);
    }
    buffer_.resize(kept + kReadSize);
  }
}

int TextFile::Peek() {
  if (position_ >= buffer_.size() && !Fill()) return -1;
  unsigned char ch = static_cast<unsigned char>(buffer_[position_]);
  return ch == 26 ? -1 : ch;
}

bool TextFile::AtEnd() { return Peek() < 0; }

std::pair<char, std::size_t> TextFile::HighCharacter() {
  for (;;) {
    std::string_view rest(buffer_.data() + position_,
                          buffer_.size() - position_);
    Utf8Char ch = DecodeUtf8Char(rest.substr(0, kLongestUtf8));
    // A character cut by the end of the bytes read so far may go on in
    // the next read.
    if (ch.status == Utf8Char::kIncomplete && Fill()) continue;
    if (ch.status != Utf8Char::kValid) return {buffer_[position_], 1};
    int code = UnicodeToCp437(ch.code_point);
    if (code < 128) code = '?';
    return {static_cast<char>(code), ch.length};
  }
}

std::string TextFile::ReadLine(std::size_t max_length) {
  std::string line;
  for (;;) {
    int ch = Peek();
    if (ch < 0) return line;
    if (ch == 13 || ch == 10) {
      ++position_;
      if (ch == 13 && Peek() == 10) ++position_;
      return line;
    }
    if (ch >= 128) {
      auto [code, length] = HighCharacter();
      if (line.size() < max_length) line.push_back(code);
      position_ += length;
      continue;
    }
    std::size_t end = position_ + 1;
    while (end < buffer_.size() &&
           IsPlain(static_cast<unsigned char>(buffer_[end])))
      ++end;
    if (line.size() < max_length)
      line.append(buffer_, position_,
                  std::min(end - position_, max_length - line.size()));
    position_ = end;
  }
}
