#include "programs/vemtal/dir_scan.h"

#include <algorithm>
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
  unsigned comparisons = 0;
  std::stable_sort(list.begin(), list.end(),
                   [&](const DirEntry& a, const DirEntry& b) {
                     if (++comparisons % kComparisonsPerBreakCheck == 0 && check_break)
                       check_break();
                     return SortsBefore(a, b, sort_key);
                   });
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
