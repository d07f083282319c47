#include "platform/text_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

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

void TextFile::Fill() {
  buffer_.resize(64 * 1024);
  position_ = 0;
  for (;;) {
    std::ptrdiff_t count = source_->Read(buffer_.data(), buffer_.size());
    if (count > 0) {
      buffer_.resize(static_cast<std::size_t>(count));
      return;
    }
    if (count == 0) {
      buffer_.clear();
      ended_ = true;
      return;
    }
    if (errno != EINTR) {
      buffer_.clear();
      ended_ = true;
      RaiseRuntimeError(kDiskReadError,
                        "reading " + name_);
    }
  }
}

int TextFile::Peek() {
  if (position_ >= buffer_.size()) {
    if (ended_) return -1;
    Fill();
    if (buffer_.empty()) return -1;
  }
  unsigned char ch = static_cast<unsigned char>(buffer_[position_]);
  return ch == 26 ? -1 : ch;
}

bool TextFile::AtEnd() { return Peek() < 0; }

std::string TextFile::ReadLine(std::size_t max_length) {
  std::string line;
  for (;;) {
    int ch = Peek();
    if (ch < 0) return line;
    ++position_;
    if (ch == 13) {
      if (Peek() == 10) ++position_;
      return line;
    }
    if (line.size() < max_length) line.push_back(static_cast<char>(ch));
  }
}
