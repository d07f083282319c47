/*
 * Turns a raw search result into the padded name, extension, attribute letters and date text that
 * a listing line shows. MakeDirEntry converts the name to code page 437 before anything else,
 * because the 8.3 test and the padding count bytes and so need one byte per character.
 * FitsEightDotThree then decides which of the two splitters runs. Attributes and time stay packed
 * in the entry until AttrLetters and EntryDate decode them for printing.
 */
#include "programs/vemtal/dir_entry.h"

#include "platform/text_fields.h"
#include "platform/cp437.h"

namespace {

constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtWidth = 4;  // the "." and three characters
constexpr std::size_t kMostAttrLetters = 4;

std::string PaddedRight(std::string text, std::size_t width) {
  // Text already at or over the width comes back whole, which is how longer host names keep all
  // their characters.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A DOS name splits at its first "."; the extension field keeps the "."
// and up to three characters.
void SplitDosName(const std::string& name, std::string& base, std::string& ext) {
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    base = name;
    ext.clear();
    return;
  }
  // For ".." the dot is at 0, so the base is empty and both dots land in the extension.
  base = name.substr(0, dot);
  ext = name.substr(dot, kExtWidth);
}

// A longer host name splits at its last ".", a leading dot being part of
// the name (".profile" has no extension).
void SplitHostName(const std::string& name, std::string& base, std::string& ext) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    base = name;
    ext.clear();
    return;
  }
  base = name.substr(0, dot);
  ext = name.substr(dot);
}

}  // namespace

bool FitsEightDotThree(const std::string& name) {
  if (name == "." || name == "..") return true;
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) return !name.empty() && name.size() <= kBaseWidth;
  if (dot == 0 || dot > kBaseWidth) return false;
  if (name.find('.', dot + 1) != std::string::npos) return false;
  // "page.html" has 9 - 4 - 1 = 4 characters after its dot and fails; "a." has none and fits.
  return name.size() - dot - 1 <= kExtWidth - 1;
}

std::string AttrLetters(uint8_t attr) {
  static constexpr char kLetters[] = "RHSLDA";
  std::string letters;
  // Bits are taken from the lowest up, so with 0x3F the loop stops after "RHSL" and drops D and A.
  for (int bit = 0; bit < 6 && letters.size() < kMostAttrLetters; ++bit)
    if (attr & (1u << bit)) letters += kLetters[bit];
  return letters;
}

DirEntry MakeDirEntry(const SearchRec& found) {
  std::string name = HostTextToCp437(found.name);
  std::string base;
  std::string ext;
  if (FitsEightDotThree(name))
    SplitDosName(name, base, ext);
  else
    SplitHostName(name, base, ext);
  DirEntry entry;
  // Padding must come before ExtLength is taken: ".C" becomes ".C  " with length 4, and Ext() then
  // returns the blanks too.
  ext = PaddedRight(ext, kExtWidth);
  entry.Name = PaddedRight(base, kBaseWidth) + ext;
  entry.ExtLength = static_cast<uint16_t>(ext.size());
  entry.AttrBits = found.attr;
  entry.Size = found.size;
  entry.Time = found.time;
  return entry;
}

std::string EntryDate(uint32_t time) {
  unsigned date = time >> 16;
  // 5 March 1988 packs as 8 * 512 + 3 * 32 + 5 = 4197; shifting by 9 gives back 8, hence 1988.
  unsigned year = (date >> 9) + 1980;
  unsigned month = (date >> 5) & 0x0F;
  unsigned day = date & 0x1F;
  return RightAligned(month, 2) + "-" + RightAligned(day, 2) + "-" +
         std::to_string(year - 1900);
}
static_assert(sizeof(DirEntry) <= 48, "a million entries are held at once");
