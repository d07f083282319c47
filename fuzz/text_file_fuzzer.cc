// The text-file reader against a model of its line rules: the text ends at
// the first 26; a line ends at CR LF, CR or LF; well-formed UTF-8 of two
// or more bytes becomes its code-page-437 code ("?" below 128), every
// other byte stays; a line keeps its first `max` characters, also when it
// is appended behind text that the string holds already. The bytes come in
// pieces of a size the input picks, so that every boundary falls
// everywhere.

#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/reference_utf8.h"
#include "platform/cp437.h"
#include "platform/text_file.h"

namespace {

class PieceSource : public ByteSource {
 public:
  PieceSource(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    Require(size > 0, "a read of nothing");
    std::size_t count = std::min({size, piece_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return {kDosOk, count, {}};
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

std::string ModelCharacters(std::string_view raw) {
  std::string out;
  std::size_t i = 0;
  while (i < raw.size()) {
    ReferenceChar ch = ReferenceDecode(raw.substr(i));
    if (ch.valid && ch.length >= 2) {
      int code = UnicodeToCp437(ch.code_point);
      out.push_back(code < 128 ? '?' : static_cast<char>(code));
      i += ch.length;
    } else {
      out.push_back(raw[i]);
      ++i;
    }
  }
  return out;
}

std::vector<std::string> ModelLines(std::string_view bytes, std::size_t max) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> raw;
  std::string line;
  bool open = false;  // some byte of the current line was seen
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char ch = bytes[i];
    if (ch == '\r' || ch == '\n') {
      raw.push_back(line);
      line.clear();
      open = false;
      if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(ch);
      open = true;
    }
  }
  if (open) raw.push_back(line);
  std::vector<std::string> lines;
  for (const std::string& r : raw)
    lines.push_back(ModelCharacters(r).substr(0, max));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  uint8_t how = in.Byte();
  std::size_t max = in.Byte() % 100;
  std::size_t piece = (how & 0x0F) == 0 ? 64 * 1024 : (how & 0x0F);
  bool append = (how & 0x20) != 0;  // behind what a kept string holds
  std::string bytes = in.Rest();

  std::vector<std::string> want = ModelLines(bytes, max);
  TextFile file(std::make_unique<PieceSource>(bytes, piece), "F");
  std::vector<std::string> got;
  while (!file.AtEnd()) {
    Require(got.size() <= bytes.size(), "more lines than bytes");
    if (!append) {
      got.push_back(file.ReadLine(max));
      continue;
    }
    const std::string held = "held text";
    std::string line = held;
    file.AppendLine(line, max);
    Require(line.compare(0, held.size(), held) == 0, "the held text changed");
    got.push_back(line.substr(held.size()));
  }
  Require(file.AtEnd(), "the end did not stay");
  Require(file.ReadLine(max).empty(), "a line after the end");
  Require(got == want, "lines differ from the model");
  return 0;
}
