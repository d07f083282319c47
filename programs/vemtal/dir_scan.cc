#include "programs/vemtal/dir_scan.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "library/screen.h"
#include "library/line_strings.h"
#include "listing/list_paths.h"

namespace {

constexpr std::string_view kKeyPrompt = "Press any key to proceed.";

// Comparisons between two Ctrl-Break checks in the sort: a few hundred
// microseconds of work, so the check costs nothing measurable.
constexpr unsigned kComparisonsPerBreakCheck = 4096;

// Whether entry a sorts before entry b under the sort key. Strings compare
// by character code, a prefix before the longer string.
bool SortsBefore(const DirEntry& a, const DirEntry& b, char sort_key) {
  switch (sort_key) {
    case 'N': return a.Name < b.Name;
    case 'E': {
      std::string_view a_ext = a.Ext(), b_ext = b.Ext();
      return a_ext < b_ext || (a_ext == b_ext && a.Name < b.Name);
    }
    case 'S': return std::tie(a.Size, a.Name) < std::tie(b.Size, b.Name);
    // The packed date is in the high bits, so the packed value orders by
    // date and time; compared unsigned, years from 2044 on stay last.
    case 'D': return a.Time < b.Time;
  }
  return false;
}

bool IsSortKey(char sort_key) {
  return sort_key == 'N' || sort_key == 'E' || sort_key == 'S' || sort_key == 'D';
}

}  // namespace

void AppendEntry(const SearchRec& found, DirList& list) {
  list.push_back(MakeDirEntry(found));
}

void OrderEntries(DirList& list, char sort_key,
                  const std::function<void()>& check_break) {
  // Reversing first makes the stable sort keep equal entries latest-found
  // first, as insertion in front of equal ones does.
  std::reverse(list.begin(), list.end());
  if (!IsSortKey(sort_key)) return;
  // The sort orders the entries' places, so that it moves numbers instead
  // of entries; the entries then move once, into their order. By name, each
  // place carries the name's first eight characters as a number, and only
  // names that agree in them are compared whole; by date, the time.
  struct Place {
    uint64_t first;  // a number that orders as the key's start does
    uint32_t place;
  };
  std::vector<Place> order(list.size());
  for (uint32_t i = 0; i < order.size(); ++i) {
    uint64_t first = 0;
    if (sort_key == 'N') {
      const std::string& name = list[i].Name;
      for (std::size_t k = 0; k < sizeof first; ++k)
        first = (first << 8) | (k < name.size() ? static_cast<uint8_t>(name[k]) : 0);
    } else if (sort_key == 'D') {
      first = list[i].Time;
    }
    order[i] = {first, i};
  }
  unsigned comparisons = 0;
  std::stable_sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
    if (++comparisons % kComparisonsPerBreakCheck == 0 && check_break) check_break();
    if (sort_key == 'N' || sort_key == 'D') {
      if (a.first != b.first) return a.first < b.first;
      if (sort_key == 'D') return false;
    }
    return SortsBefore(list[a.place], list[b.place], sort_key);
  });
  // Each entry moves to its place in the list itself, cycle by cycle, so
  // that no second list is held: a place already filled names itself.
  for (uint32_t start = 0; start < order.size(); ++start) {
    if (order[start].place == start) continue;
    DirEntry held = std::move(list[start]);
    uint32_t at = start;
    for (;;) {
      uint32_t from = order[at].place;
      order[at].place = at;
      if (from == start) {
        list[at] = std::move(held);
        break;
      }
      list[at] = std::move(list[from]);
      at = from;
    }
  }
}

DosResult<int64_t> ScanDirectory(Machine& m, const ListSettings& settings,
                                 DirList& list) {
  uint8_t mask = settings.Selection == 'A' ? kEveryEntry : kFilesOnly;
  DosResult<SearchRec> found =
      m.dos.FindFirst(SearchPattern(PathToOpen(settings)), mask);
  int first_error = found.error;
  // An error in the middle of the search simply ends it. Ctrl-C ends the
  // scan of a huge directory at once (a check is cheap beside a search).
  for (; found.Ok(); found = m.dos.FindNext()) {
    AppendEntry(found.value, list);
    m.console.CheckBreak();
  }
  OrderEntries(list, settings.SortKey, [&m] { m.console.CheckBreak(); });
  int64_t count = static_cast<int64_t>(list.size());
  if (count != 0) return {kDosOk, count};
  // An empty directory lists as such; one that cannot be read is a
  // failure even though its (empty) listing is printed.
  bool failed = first_error != kDosOk && first_error != kDosNoMoreFiles;
  ShowDosError(m, 'c', static_cast<uint8_t>(first_error), failed);
  return failed ? DosFailure<int64_t>(first_error) : DosResult<int64_t>{kDosOk, 0};
}

std::string DosErrorText(int code) {
  static const std::pair<int, const char*> kTexts[] = {
      {0, "Successful function call"},
      {1, "Invalid function number"},
      {2, "File(s) not found"},
      {3, "Path not found"},
      {4, "No handle available"},
      {5, "Access denied"},
      {6, "Invalid handle"},
      {7, "Memory control blocks destroyed"},
      {8, "Insufficient memory"},
      {9, "Invalid memory block address"},
      {10, "Invalid environment"},
      {11, "Invalid format"},
      {12, "Invalid access code"},
      {13, "Invalid data"},
      {14, "Not used"},
      {15, "Invalid drive"},
      {16, "Can't remove current directory"},
      {17, "Not same device"},
      {18, "No more files"},
      {21, "Disk drive not ready"},
      {80, "File already exists"},
  };
  std::string text = "Unknown error";
  for (const auto& [known, known_text] : kTexts)
    if (known == code) text = known_text;
  return text + " (" + std::to_string(code) + ").";
}

void ShowDosError(Machine& m, char mode, uint8_t code, bool run_fails) {
  std::string text = DosErrorText(code);
  bool centred = UpperCase(mode) == kCentred;
  Console& console = m.console;
  console.WriteLine();
  // Centred on the 80 columns: right-aligned in half the text plus 40.
  int width = centred ? CentringWidth(text) : 0;
  if (run_fails)
    console.WriteErrorLine(text, width);
  else
    console.WriteLine(text, width);
  console.Write(kKeyPrompt, centred ? CentringWidth(kKeyPrompt) : 0);
  console.PauseForKey();
  console.WriteLine();
}
