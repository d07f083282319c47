#ifndef PROGRAMS_VEMTAL_DIR_ENTRY_H_
#define PROGRAMS_VEMTAL_DIR_ENTRY_H_

#include <cstdint>
#include <string>

#include "platform/dos.h"

// One directory entry as the listing shows it.
struct DirEntry {
  // The display name: for a name that fits 8.3 exactly 12 characters, the
  // base name padded to 8 and Ext; a longer host name is shown whole, so it
  // is longer than 12.
  std::string Name;
  // "." and up to three extension characters, padded to 4 characters; four
  // blanks without an extension. A longer host name keeps its whole
  // extension.
  std::string Ext;
  std::string Attr;   // attribute letters, at most four
  int64_t Size = 0;   // bytes; never wraps
  uint32_t Time = 0;  // packed DOS date (high 16 bits) and time
};

// The display forms of one search result. The host name is shown in code
// page 437, so the 8.3 form and the widths count characters; control
// characters, which on the printer would be commands (ESC ...) or break the
// page (CR, LF, FF), and what the code page lacks are shown as "?".
DirEntry MakeDirEntry(const SearchRec& found);

// The letters R H S L D A for the attribute bits 1 2 4 8 16 32, in that
// order, at most the first four.
std::string AttrLetters(uint8_t attr);

// Whether a host name fits the DOS 8.3 form: "." or "..", or a base name of
// 1 to 8 characters with at most one "." and up to three characters after it.
bool FitsEightDotThree(const std::string& name);

// The date of a packed DOS date and time as month-day-year, month and day
// two wide, the year less 1900: " 3- 5-88", "12-31-88", " 1- 1-100".
std::string EntryDate(uint32_t time);

#endif  // PROGRAMS_VEMTAL_DIR_ENTRY_H_
