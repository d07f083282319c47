#ifndef PROGRAMS_VEMTAL_DIR_ENTRY_H_
#define PROGRAMS_VEMTAL_DIR_ENTRY_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos.h"

std::string AttrLetters(uint8_t attr);
// At most four letters: what AttrLetters gives, into `letters`; returns
// how many.
constexpr std::size_t kMostAttrLetters = 4;
std::size_t AttrLettersInto(uint8_t attr, char (&letters)[kMostAttrLetters]);

// One directory entry as the listing shows it. A directory of a million
// entries is held whole, so the extension is kept as the length of the
// display name's tail and the attributes as their bits: 48 bytes an entry.
struct DirEntry {
  // The display name: for a name that fits 8.3 exactly 12 characters, the
  // base name padded to 8 and Ext; a longer host name is shown whole, so it
  // is longer than 12.
  std::string Name;
  int64_t Size = 0;         // bytes; never wraps
  uint32_t Time = 0;        // packed DOS date (high 16 bits) and time
  uint16_t ExtLength = 0;   // Ext is the last ExtLength characters of Name
  uint8_t AttrBits = 0;     // the DOS attribute byte

  // "." and up to three extension characters, padded to 4 characters; four
  // blanks without an extension. A longer host name keeps its whole
  // extension.
  std::string_view Ext() const {
    return std::string_view(Name).substr(Name.size() - ExtLength);
  }
  // The attribute letters, at most four.
  std::string Attr() const { return AttrLetters(AttrBits); }
};

// The display forms of one search result. The host name is shown in code
// page 437, so the 8.3 form and the widths count characters; control
// characters, which on the printer would be commands (ESC ...) or break the
// page (CR, LF, FF), and what the code page lacks are shown as "?".
DirEntry MakeDirEntry(const SearchRec& found);

// The letters R H S L D A for the attribute bits 1 2 4 8 16 32, in that
// order, at most the first four (declared above DirEntry, which uses it).

// Whether a host name fits the DOS 8.3 form: "." or "..", or a base name of
// 1 to 8 characters with at most one "." and up to three characters after it.
bool FitsEightDotThree(std::string_view name);

// The date of a packed DOS date and time as month-day-year, month and day
// two wide, the year less 1900: " 3- 5-88", "12-31-88", " 1- 1-100".
std::string EntryDate(uint32_t time);
// The same text into `text` (at most 9 characters); returns its length.
std::size_t EntryDateInto(uint32_t time, char* text);

#endif  // PROGRAMS_VEMTAL_DIR_ENTRY_H_
