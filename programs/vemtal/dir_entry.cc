#include "programs/vemtal/dir_entry.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/cp437.h"

namespace {

constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtWidth = 4;  // the "." and three characters

// A DOS name splits at its first "."; the extension field keeps the "."
// and up to three characters.
void SplitDosName(std::string_view name, std::string_view& base, std::string_view& ext) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    base = name;
    ext = {};
    return;
  }
  base = name.substr(0, dot);
  ext = name.substr(dot, kExtWidth);
}

// A longer host name splits at its last ".", a leading dot being part of
// the name (".profile" has no extension).
void SplitHostName(std::string_view name, std::string_view& base, std::string_view& ext) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    base = name;
    ext = {};
    return;
  }
  base = name.substr(0, dot);
  ext = name.substr(dot);
}

}  // namespace

bool FitsEightDotThree(std::string_view name) {
  if (name == "." || name == "..") return true;
  if (name.empty() || name.size() > kBaseWidth + kExtWidth) return false;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '.') continue;
    if (dot != std::string_view::npos) return false;  // a second "."
    dot = i;
  }
  if (dot == std::string_view::npos) return name.size() <= kBaseWidth;
  return dot != 0 && dot <= kBaseWidth && name.size() - dot - 1 <= kExtWidth - 1;
}

std::string AttrLetters(uint8_t attr) {
  char letters[kMostAttrLetters];
  return std::string(letters, AttrLettersInto(attr, letters));
}

std::size_t AttrLettersInto(uint8_t attr, char (&letters)[kMostAttrLetters]) {
  // The letters of each of the 64 combinations of the six bits, made once.
  struct Letters {
    char text[kMostAttrLetters] = {};
    std::size_t count = 0;
  };
  static constexpr std::array<Letters, 64> kByBits = [] {
    constexpr char kLetters[] = "RHSLDA";
    std::array<Letters, 64> by_bits{};
    for (unsigned bits = 0; bits < by_bits.size(); ++bits)
      for (int bit = 0; bit < 6 && by_bits[bits].count < kMostAttrLetters; ++bit)
        if (bits & (1u << bit)) by_bits[bits].text[by_bits[bits].count++] = kLetters[bit];
    return by_bits;
  }();
  const Letters& found = kByBits[attr & 0x3F];
  std::copy_n(found.text, kMostAttrLetters, letters);
  return found.count;
}

DirEntry MakeDirEntry(const SearchRec& found) {
  // Most names are printable ASCII, which is the same in both.
  std::string converted;
  std::string_view name = found.name;
  if (PrintableAsciiEnd(name, 0) != name.size()) {
    converted = HostTextToCp437(name);
    name = converted;
  }
  std::string_view base;
  std::string_view ext;
  if (FitsEightDotThree(name))
    SplitDosName(name, base, ext);
  else
    SplitHostName(name, base, ext);
  DirEntry entry;
  // The base padded to eight, then the extension padded to four.
  std::size_t base_width = std::max(base.size(), kBaseWidth);
  std::size_t ext_width = std::max(ext.size(), kExtWidth);
  entry.Name.assign(base_width + ext_width, ' ');
  base.copy(entry.Name.data(), base.size());
  ext.copy(entry.Name.data() + base_width, ext.size());
  entry.ExtLength = static_cast<uint16_t>(ext_width);
  entry.AttrBits = found.attr;
  entry.Size = found.size;
  entry.Time = found.time;
  return entry;
}

std::string EntryDate(uint32_t time) {
  char text[16];
  return std::string(text, EntryDateInto(time, text));
}

std::size_t EntryDateInto(uint32_t time, char* text) {
  unsigned date = time >> 16;
  unsigned year = (date >> 9) + 1980;
  unsigned month = (date >> 5) & 0x0F;
  unsigned day = date & 0x1F;
  char* out = text;
  // Month and day two wide (both below 100), the year less 1900 whole.
  for (unsigned part : {month, day}) {
    *out++ = part < 10 ? ' ' : static_cast<char>('0' + part / 10);
    *out++ = static_cast<char>('0' + part % 10);
    *out++ = '-';
  }
  out = std::to_chars(out, out + 3, year - 1900).ptr;
  return static_cast<std::size_t>(out - text);
}
static_assert(sizeof(DirEntry) <= 48, "a million entries are held at once");
