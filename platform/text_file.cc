#include "platform/text_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/line_blocks.h"
#include "platform/program_end.h"

namespace {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return {kDosOk, count, {}};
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

constexpr std::uint64_t kTopBits = 0x8080808080808080;

// The first `ch` in [from, end), or `end`.
std::size_t FindByte(const char* bytes, std::size_t from, std::size_t end, char ch) {
  const void* found = std::memchr(bytes + from, ch, end - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes)
               : end;
}

// The first byte of 128 or more in [from, end), or `end`. A block of 64
// bytes whose words, ORed together, have no top bit set holds none.
std::size_t FindHighByte(const char* bytes, std::size_t from, std::size_t end) {
  constexpr std::size_t kWords = 8;
  constexpr std::size_t kBlock = kWords * sizeof(std::uint64_t);
  while (from + kBlock <= end) {
    std::uint64_t words[kWords];
    std::memcpy(words, bytes + from, kBlock);
    std::uint64_t any = (words[0] | words[1] | words[2] | words[3]) |
                        (words[4] | words[5] | words[6] | words[7]);
    if ((any & kTopBits) != 0) break;
    from += kBlock;
  }
  while (from < end && static_cast<unsigned char>(bytes[from]) < 128) ++from;
  return from;
}

// How far ahead the slow way looks for each kind of byte that needs care.
constexpr std::size_t kStopWindow = 1024;

}  // namespace

bool TextFile::Fill() {
  if (ended_) return false;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  std::size_t kept = size_ - position_;
  std::memmove(buffer_.get(), buffer_.get() + position_, kept);
  position_ = 0;
  size_ = kept;
  stops_known_ = false;
  ends_ = 0;
  scan_ = 0;
  DosResult<std::size_t> count = source_->Read(buffer_.get() + kept, kBufferSize - kept);
  if (!count.Ok()) {
    ended_ = true;
    RaiseRuntimeError(kDiskReadError, "reading " + name_);
  }
  if (count.value == 0) {
    ended_ = true;
    return false;
  }
  size_ = kept + count.value;
  return true;
}

int TextFile::Peek() {
  if (position_ >= size_ && !Fill()) return -1;
  unsigned char ch = static_cast<unsigned char>(buffer_[position_]);
  return ch == 26 ? -1 : ch;
}

// Lines are found by fast searches for the few bytes that matter. Each
// kind of stop is looked for once and looked for again only when the
// reading has passed it, so that no byte is searched twice for it.
std::size_t TextFile::PlainRunEnd(std::size_t from) {
  const char* bytes = buffer_.get();
  if (!stops_known_ || next_stop_ < from) {
    // NextLine takes most lines itself: the lines left to this search are
    // few, and each kind is looked for only a window ahead. Where none is
    // found, the window's end stands for it, and the run ends there.
    std::size_t window = std::min(size_, from + kStopWindow);
    if (!stops_known_ || next_cr_ < from) next_cr_ = FindByte(bytes, from, window, 13);
    if (!stops_known_ || next_eof_ < from) next_eof_ = FindByte(bytes, from, window, 26);
    if (!stops_known_ || next_high_ < from) next_high_ = FindHighByte(bytes, from, window);
    next_stop_ = std::min({next_cr_, next_eof_, next_high_});
    stops_known_ = true;
  }
  return FindByte(bytes, from, next_stop_, 10);
}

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
  // The line ends NextLine was to take, and what it knew of the bytes
  // ahead, go with this line.
  ends_ = 0;
  scan_ = 0;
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
    std::size_t end = PlainRunEnd(position_ + 1);
    std::size_t kept = std::min(end - position_, room);
    line.append(buffer_.get() + position_, kept);
    room -= kept;
    position_ = end;
    // Most runs end at the line feed that ends the line.
    if (end < size_ && buffer_[end] == '\n') {
      ++position_;
      return;
    }
  }
}

// Each block is looked at whole and with a byte behind it, so that
// NextLine can tell a carriage return's line feed.
bool TextFile::ScanForLineEnds() {
  if (scan_ < position_) scan_ = position_;
  const char* bytes = buffer_.get();
  const bool avx2 = HasAvx2();
  while (scan_ + kBlock < size_) {
    BlockBits bits = avx2 ? LookAtBlockAvx2(bytes + scan_) : LookAtBlockSse2(bytes + scan_);
    std::uint64_t ends = bits.ends;
    std::size_t plain = kBlock;  // the block's bytes before its first stop
    if (bits.stops != 0) {
      plain = static_cast<std::size_t>(std::countr_zero(bits.stops));
      ends &= (std::uint64_t{1} << plain) - 1;
    }
    if (ends != 0) {
      block_ = scan_;
      ends_ = ends;
      // A 13 that ends the block has its byte behind it in what was read.
      pairs_ = bits.pairs;
      if ((ends >> 63) != 0 && bytes[scan_ + kBlock - 1] == '\r' && bytes[scan_ + kBlock] == '\n')
        pairs_ |= std::uint64_t{1} << 63;
      scan_ += plain;
      return true;
    }
    if (plain < kBlock) return false;
    scan_ += kBlock;  // a line longer than the block goes on
  }
  return false;
}

std::string_view TextFile::SearchedLine(std::size_t max_length) {
  if (ScanForLineEnds()) return NextLine(max_length);
  if (position_ < size_) {
    std::size_t end = PlainRunEnd(position_);
    if (end < size_ && buffer_[end] == '\n') {
      std::string_view line(buffer_.get() + position_, std::min(end - position_, max_length));
      position_ = end + 1;
      return line;
    }
  }
  line_.clear();
  AppendLine(line_, max_length);
  return line_;
}
