#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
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
// A read follows the few bytes of a character cut by the last one.
constexpr std::size_t kBufferSize = kReadSize + kLongestUtf8;

// Bytes that go into a line as they are, without a closer look.
bool IsPlain(unsigned char ch) {
  return ch < 128 && ch != 13 && ch != 10 && ch != 26;
}

// Eight bytes at a time: a word whose bytes are all plain is taken whole.
// A byte that is 13, 10 or 26 becomes 0 after the exclusive or with that
// byte repeated; (v - 0x01..) & ~v & 0x80.. marks the zero bytes, and
// bytes of 128 or more carry their top bit themselves. A borrow can mark a
// byte above a true zero as well, but never one below it, so the lowest
// mark is always the first byte that is not plain.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x8080808080808080;

constexpr std::uint64_t ZeroBytes(std::uint64_t v) {
  return (v - kEveryByte) & ~v & kTopBits;
}

constexpr std::uint64_t NotPlainBytes(std::uint64_t word) {
  return (ZeroBytes(word ^ (kEveryByte * 13)) | ZeroBytes(word ^ (kEveryByte * 10)) |
          ZeroBytes(word ^ (kEveryByte * 26)) | word) &
         kTopBits;
}

// The first byte in [from, end) that is not plain, or `end`.
std::size_t PlainRunEnd(const char* bytes, std::size_t from, std::size_t end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (from + sizeof(std::uint64_t) <= end) {
      std::uint64_t word;
      std::memcpy(&word, bytes + from, sizeof word);
      if (std::uint64_t marks = NotPlainBytes(word); marks != 0)
        return from + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
      from += sizeof word;
    }
  }
  while (from < end && IsPlain(static_cast<unsigned char>(bytes[from]))) ++from;
  return from;
}

}  // namespace

bool TextFile::Fill() {
  if (ended_) return false;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  std::size_t kept = size_ - position_;
  std::memmove(buffer_.get(), buffer_.get() + position_, kept);
  position_ = 0;
  size_ = kept;
  for (;;) {
    std::ptrdiff_t count = source_->Read(buffer_.get() + kept, kBufferSize - kept);
    if (count > 0) {
      size_ = kept + static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      ended_ = true;
      return false;
    }
    if (errno != EINTR) {
      ended_ = true;
      RaiseRuntimeError(kDiskReadError, "reading " + name_);
    }
  }
}

int TextFile::Peek() {
  if (position_ >= size_ && !Fill()) return -1;
  unsigned char ch = static_cast<unsigned char>(buffer_[position_]);
  return ch == 26 ? -1 : ch;
}

bool TextFile::AtEnd() { return Peek() < 0; }

std::pair<char, std::size_t> TextFile::HighCharacter() {
  for (;;) {
    std::string_view rest(buffer_.get() + position_, size_ - position_);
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
  AppendLine(line, max_length);
  return line;
}

void TextFile::AppendLine(std::string& line, std::size_t max_length) {
  std::size_t room = max_length;  // characters of this line still kept
  for (;;) {
    int ch = Peek();
    if (ch < 0) return;
    if (ch == 13 || ch == 10) {
      ++position_;
      if (ch == 13 && Peek() == 10) ++position_;
      return;
    }
    if (ch >= 128) {
      auto [code, length] = HighCharacter();
      if (room > 0) {
        line.push_back(code);
        --room;
      }
      position_ += length;
      continue;
    }
    std::size_t end = PlainRunEnd(buffer_.get(), position_ + 1, size_);
    std::size_t kept = std::min(end - position_, room);
    line.append(buffer_.get() + position_, kept);
    room -= kept;
    position_ = end;
  }
}
