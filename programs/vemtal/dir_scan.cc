#include "programs/vemtal/dir_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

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
  if (!IsSortKey(sort_key)) {
    std::reverse(list.begin(), list.end());
    return;
  }
  // The sort orders the entries' places, so that it moves numbers instead
  // of entries; the entries then move once, into their order. Each place
  // carries a number that orders as the start of its key does, and only
  // entries that agree in it are compared whole. The places start in
  // reverse, latest found first, so that a stable sort keeps equal entries
  // so, as insertion in front of equal ones does.
  std::vector<SortPlace> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    uint32_t place = static_cast<uint32_t>(order.size() - 1 - i);
    order[i] = {SortPrefix(list[place], sort_key), place};
  }
  SortByPrefix(order, check_break);
  // By date the prefix is the whole key; by the others, a run of places
  // that agree in it goes into the order of the whole key.
  if (sort_key != 'D') {
    unsigned comparisons = 0;
    auto before = [&](const SortPlace& a, const SortPlace& b) {
      if (++comparisons % kComparisonsPerBreakCheck == 0 && check_break) check_break();
      return SortsBefore(list[a.place], list[b.place], sort_key);
    };
    for (auto run = order.begin(); run != order.end();) {
      auto end = std::find_if(run + 1, order.end(),
                              [run](const SortPlace& p) { return p.prefix != run->prefix; });
      if (end - run > 1) std::stable_sort(run, end, before);
      run = end;
    }
  }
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

uint64_t SortPrefix(const DirEntry& entry, char sort_key) {
  // The first eight characters of a text as a number: character codes
  // compare unsigned, and a shorter text is padded with the lowest.
  auto first_eight = [](std::string_view text) {
    uint64_t prefix = 0;
    std::memcpy(&prefix, text.data(), std::min(text.size(), sizeof prefix));
    return std::endian::native == std::endian::little ? __builtin_bswap64(prefix) : prefix;
  };
  switch (sort_key) {
    case 'N': return first_eight(entry.Name);
    case 'E': return first_eight(entry.Ext());
    // Sizes are never negative; were one, the flipped sign keeps it first.
    case 'S': return static_cast<uint64_t>(entry.Size) ^ (uint64_t{1} << 63);
    case 'D': return entry.Time;
  }
  return 0;
}

void SortByPrefix(std::vector<SortPlace>& order, const std::function<void()>& check_break) {
  // Least significant byte first, each pass stable; the bytes that every
  // prefix shares need no pass.
  if (order.empty()) return;
  uint64_t varying = 0;
  for (const SortPlace& p : order) varying |= p.prefix ^ order.front().prefix;
  std::vector<SortPlace> moved(order.size());
  for (unsigned shift = 0; shift < 64; shift += 8) {
    if (((varying >> shift) & 0xFF) == 0) continue;
    std::array<std::size_t, 256> count{};
    for (const SortPlace& p : order) ++count[(p.prefix >> shift) & 0xFF];
    std::size_t start = 0;
    for (std::size_t& c : count) start += std::exchange(c, start);
    for (const SortPlace& p : order) moved[count[(p.prefix >> shift) & 0xFF]++] = p;
    order.swap(moved);
    if (check_break) check_break();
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
