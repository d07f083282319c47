#ifndef PROGRAMS_VEMTAL_DIR_SCAN_H_
#define PROGRAMS_VEMTAL_DIR_SCAN_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "listing/list_settings.h"
#include "platform/machine.h"
#include "programs/vemtal/dir_entry.h"

// The directory scan and the sorted list of its entries.

// The entries of one directory, in the order the listing prints them once
// OrderEntries has run.
using DirList = std::vector<DirEntry>;

// Adds one search result to the list, in the order the search found it.
void AppendEntry(const SearchRec& found, DirList& list);

// Puts the list, which holds the entries in directory order, into the order
// of sort key `sort_key`:
//   "N" by display name, "E" by extension then display name, "S" by size
//   then display name, "D" by date and time (oldest first), any other letter
//   unsorted.
// An entry that compares equal to earlier ones goes before them, so equal
// keys come out in the reverse of directory order, and the unsorted list is
// the directory order reversed. This is the order that inserting each entry
// into a linked list in front of the first entry not smaller than it gives,
// reached with one stable sort instead of a walk per entry.
// `check_break` runs every few thousand comparisons, so that Ctrl-C ends
// the sort of a huge directory at once; it may end the program.
void OrderEntries(DirList& list, char sort_key,
                  const std::function<void()>& check_break = {});

// A place in the list and a number that orders as the start of its
// entry's sort key does: the first eight characters of the display name or
// of the extension, the size, or the date and time.
// Packed to 12 bytes: a million of them, twice, are held beside the list.
struct [[gnu::packed]] SortPlace {
  uint64_t prefix;
  uint32_t place;
};
static_assert(sizeof(SortPlace) == 12);
uint64_t SortPrefix(const DirEntry& entry, char sort_key);

// Puts the places into the order of their prefixes, keeping the order of
// those with equal ones; `check_break` runs between the passes.
void SortByPrefix(std::vector<SortPlace>& order,
                  const std::function<void()>& check_break = {});

// Reads every entry of Path (files only, or every entry when Selection is
// "A") into `list`, sorted by SortKey, and returns how many it found. When
// it found none, shows the DOS error text of the search's start and waits
// for a key. A start that failed for another reason than "no more files"
// (Access denied, Path not found) is the error of the result (its count
// is 0); its text is a line that tells why the run fails.
DosResult<int64_t> ScanDirectory(Machine& m, const ListSettings& settings,
                                 DirList& list);

// "Path not found (3).", "Unknown error (19)." and so on.
std::string DosErrorText(int code);

// A line end, the error text and "Press any key to proceed." (centred for
// mode "C", either case), a key wait and a line end. With `run_fails` the
// text also goes where the lines go that tell why a run fails.
void ShowDosError(Machine& m, char mode, uint8_t code, bool run_fails = false);

#endif  // PROGRAMS_VEMTAL_DIR_SCAN_H_
