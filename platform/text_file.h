#ifndef PLATFORM_TEXT_FILE_H_
#define PLATFORM_TEXT_FILE_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_result.h"
#include "platform/file_identity.h"

// Where a text file's bytes come from: a host file, standard input, or
// memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`: how many, 0 at the end. A failure
  // is kDiskReadError with the host's reason; an interrupted read is the
  // host's to take up again, never a failure.
  virtual DosResult<std::size_t> Read(char* buffer, std::size_t size) = 0;
  // The host file the bytes come from; none by default.
  virtual FileIdentity Identity() const { return {}; }
};

std::unique_ptr<ByteSource> MemoryByteSource(std::string bytes);

// A text file open for reading. A line ends at a carriage return (13), with
// or without a line feed (10) behind it, or at a line feed alone (the
// host's own text files end their lines so). The character 26 or the
// physical end ends the file. A UTF-8 character of two or more bytes
// becomes its code-page-437 code as the line is read ("?" when the code
// page has none above 127), so that widths and cuts count characters;
// every other byte is kept as it is. A read that fails is a run-time error
// (100) at "reading <name>".
class TextFile {
 public:
  TextFile(std::unique_ptr<ByteSource> source, std::string name);

  // True at the physical end or at a character 26.
  bool AtEnd() {
    if (position_ < size_ && buffer_[position_] != 26) return false;  // the common answer
    return Peek() < 0;
  }
  // The next line; of a longer line the first `max_length` characters are
  // kept and the rest of the line is skipped.
  std::string ReadLine(std::size_t max_length);
  // The same line appended to `line`, whose storage a caller that reads
  // many lines keeps from one line to the next.
  void AppendLine(std::string& line, std::size_t max_length);
  // The same line, valid until the next read of the file: where the line
  // stands whole in what was read, unchanged, it is not copied.
  std::string_view NextLine(std::size_t max_length) {
    // Most lines are found inline, by the line ends that the last look at
    // a block of bytes left: the bytes from `position_` to the next of
    // them are plain.
    if (ends_ != 0) return LineToNextEnd(max_length);
    return SearchedLine(max_length);
  }
  // NextLine's line when it is found without a read of the file (a line
  // that stands whole in what was read and needs no care); otherwise
  // nothing is taken, the answer is empty and NextLine is to be asked. For
  // a caller that holds its output until the file is read again.
  std::optional<std::string_view> HeldLine(std::size_t max_length) {
    if (ends_ != 0 || ScanForLineEnds()) return LineToNextEnd(max_length);
    return std::nullopt;
  }
  const std::string& Name() const { return name_; }
  FileIdentity Identity() const { return source_->Identity(); }

 private:
  // The line up to the next of `ends_`, which is not 0.
  std::string_view LineToNextEnd(std::size_t max_length) {
    const char* at = buffer_.get() + position_;
    const int bit = std::countr_zero(ends_);
    std::size_t end = block_ + static_cast<std::size_t>(bit);
    ends_ &= ends_ - 1;
    std::size_t length = end - position_;
    // The line feed behind a carriage return belongs to its line end.
    position_ = end + 1 + ((pairs_ >> bit) & 1);
    return std::string_view(at, length < max_length ? length : max_length);
  }
  // NextLine where the next line ends are to be looked for first, or the
  // line is to be made.
  std::string_view SearchedLine(std::size_t max_length);
  // Looks at the blocks of bytes from `scan_` on for the next line ends
  // that NextLine can take inline; false when a byte that needs care, or
  // the end of what was read, comes first.
  bool ScanForLineEnds();
  int Peek();  // next byte, or -1 at the end (26 counts as the end)
  // Keeps the unread bytes and reads more behind them; false when nothing
  // more came (the physical end).
  bool Fill();
  // The code of the character at `position_` of the bytes 128-255 and how
  // many bytes it takes.
  std::pair<char, std::size_t> HighCharacter();
  // The first byte at or after `from` that is not plain (13, 10, 26, or
  // 128 and above), or the end of the bytes read; or where a run of plain
  // bytes that goes on further stops being looked at.
  std::size_t PlainRunEnd(std::size_t from);

  std::unique_ptr<ByteSource> source_;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;      // bytes in buffer_
  std::size_t position_ = 0;  // the next byte to read
  bool ended_ = false;
  // Where the next 13, 26 and byte of 128 or more stand in buffer_, or
  // how far none does; not known after a read.
  std::size_t next_cr_ = 0;
  std::size_t next_eof_ = 0;
  std::size_t next_high_ = 0;
  std::size_t next_stop_ = 0;  // the nearest of the three
  bool stops_known_ = false;
  // The line ends (13, or 10 not behind a 13) of the block of bytes from
  // `block_` on that are still to be taken, bit i for block_ + i; every
  // byte from `position_` to the last of them is plain or a line end.
  std::uint64_t ends_ = 0;
  std::uint64_t pairs_ = 0;  // the ends that are a 13 with a 10 behind it
  std::size_t block_ = 0;
  // The bytes from `position_` to `scan_` are plain: the next block looked
  // at begins there.
  std::size_t scan_ = 0;
  std::string line_;  // NextLine's line when it had to be made
};

#endif  // PLATFORM_TEXT_FILE_H_
