#include "programs/vemtal/dir_scan.h"

#include <algorithm>
#include <forward_list>
#include <gtest/gtest.h>
#include <random>

#include "platform/testing/test_machine.h"

namespace {

// The list as the insertion rules build it, literally: each entry walks a
// linked list from its head and goes in front of the first entry where the
// rule for its sort key stops holding.
bool Advance(const DirEntry& fresh, const DirEntry& current, char key, int stage) {
  // The comparisons are strict, so under 'N' and 'D' a fresh entry stops in front of its equals:
  // of two ties the one found later comes first. Any other key never advances, which puts each
  // entry at the head and reverses the found order.
  switch (key) {
    case 'N':
      return fresh.Name > current.Name;
    case 'E':
      return stage == 1 ? fresh.Ext() > current.Ext()
                        : fresh.Ext() == current.Ext() && fresh.Name > current.Name;
    case 'S':
      return stage == 1 ? fresh.Size > current.Size
                        : fresh.Size == current.Size && fresh.Name > current.Name;
    case 'D':
      return fresh.Time > current.Time;
  }
  return false;
}

DirList InsertedOneByOne(const std::vector<SearchRec>& found, char key) {
  std::forward_list<DirEntry> list;  // before_begin() is the head node
  for (const SearchRec& rec : found) {
    DirEntry fresh = MakeDirEntry(rec);
    auto previous = list.before_begin();
    auto current = list.begin();
    int stages = (key == 'E' || key == 'S') ? 2 : 1;
    // Stage 2 goes on from where stage 1 stopped. With sizes and names (100,A) (100,C) (200,B) and
    // a fresh (100,B), stage 1 stops at A, stage 2 passes A and stops at C, and the entry goes
    // between them.
    for (int stage = 1; stage <= stages; ++stage) {
      while (current != list.end() && Advance(fresh, *current, key, stage)) {
        previous = current;
        ++current;
      }
    }
    list.insert_after(previous, fresh);
  }
  return DirList(list.begin(), list.end());
}

// Entries with many equal sizes, times, extensions and names (a host that
// keeps case may show "a.c" and "A.C" apart, but two long names can still
// share a base, and equal display names test the tie rule).
std::vector<SearchRec> RandomEntries(unsigned seed, int count) {
  std::mt19937 random(seed);
  const char* bases[] = {"A", "B", "README", "READ", "zz", "", "x.y", "LONGERNAME"};
  const char* exts[] = {"", ".C", ".COM", ".c", ".", ".TXT", ".html"};
  std::vector<SearchRec> entries;
  for (int i = 0; i < count; ++i) {
    std::string name = std::string(bases[random() % 8]) + exts[random() % 7];
    if (name.empty()) name = "E";
    // Only four sizes (0 to 300) and six dates (1980, 2020 or 2060, month 1 or 2) for 120 entries,
    // so ties are certain.
    SearchRec rec = FakeFile(name, static_cast<int64_t>(random() % 4) * 100,
                             1980 + static_cast<int>(random() % 3) * 40, 1 + random() % 2, 1);
    rec.attr = static_cast<uint8_t>(i & 0x3F);  // tells equal entries apart
    entries.push_back(rec);
  }
  return entries;
}

// AttrBits is compared too, because it shows which of two entries with the same name, size and
// time stands first.
bool SameEntries(const DirList& a, const DirList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Size != b[i].Size || a[i].Time != b[i].Time ||
        a[i].AttrBits != b[i].AttrBits)
      return false;
  return true;
}

TEST(OrderEntries, MatchesInsertionIntoALinkedListForEveryKey) {
  // 'A' and 'X' have no case in Advance, so they test the reversed order: found 1, 2, 3 must come
  // out as 3, 2, 1.
  for (char key : {'N', 'E', 'S', 'D', 'A', 'X'}) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::vector<SearchRec> found = RandomEntries(seed, 120);
      DirList ordered;
      for (const SearchRec& rec : found) AppendEntry(rec, ordered);
      OrderEntries(ordered, key);
      EXPECT_TRUE(SameEntries(ordered, InsertedOneByOne(found, key)))
          << "key " << key << " seed " << seed;
    }
  }
}

// Prefixes that differ in a few bytes only, the top one among them, with
// many equal ones: the order of a stable sort by prefix.
TEST(SortByPrefix, StableByPrefixWhicheverBytesDiffer) {
  std::mt19937_64 random(3);
  for (uint64_t lanes : {0x00000000000000FFull, 0xFF00000000FF0000ull, 0xFFFFFFFFFFFFFFFFull,
                         0x0ull}) {
    std::vector<SortPlace> order;
    for (uint32_t i = 0; i < 3000; ++i)
      order.push_back({(random() & lanes & 0x8181818181818181ull) | 0x2020202020202020ull, i});
    std::vector<SortPlace> expected = order;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const SortPlace& a, const SortPlace& b) { return a.prefix < b.prefix; });
    SortByPrefix(order);
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(order[i].prefix, expected[i].prefix) << std::hex << lanes << " at " << i;
      EXPECT_EQ(order[i].place, expected[i].place) << std::hex << lanes << " at " << i;
    }
  }
}

// The prefixes order as their keys do: by name or extension the first
// eight characters unsigned, by size the size, by date the packed time.
TEST(SortPrefix, OrdersAsTheKeyStarts) {
  struct Case {
    char key;
    SearchRec a, b;  // a sorts before b, in the prefix or in the rest
    bool prefixes_equal;
  } cases[] = {
      {'N', FakeFile("A.C", 0), FakeFile("B.C", 0), false},
      {'N', FakeFile("LONGERNAME1", 0), FakeFile("LONGERNAME2", 0), true},
      {'N', FakeFile("AÃ¼.C", 0), FakeFile("Az.C", 0), false},  // 0x81 after 'z'
      {'E', FakeFile("Z.A", 0), FakeFile("A.B", 0), false},
      {'E', FakeFile("A.verylong1", 0), FakeFile("A.verylong2", 0), true},
      {'S', FakeFile("Z", 0), FakeFile("A", 1), false},
      {'S', FakeFile("Z", 5'000'000'000LL), FakeFile("A", 6'000'000'000LL), false},
      {'S', FakeFile("A", 7), FakeFile("B", 7), true},
      {'D', FakeFile("Z", 0, 1988, 3, 5), FakeFile("A", 0, 2044, 1, 1), false},
  };
  for (const Case& c : cases) {
    uint64_t a = SortPrefix(MakeDirEntry(c.a), c.key);
    uint64_t b = SortPrefix(MakeDirEntry(c.b), c.key);
    if (c.prefixes_equal)
      EXPECT_EQ(a, b) << c.key << " " << c.a.name;
    else
      EXPECT_LT(a, b) << c.key << " " << c.a.name;
  }
}

std::vector<std::string> Names(const DirList& list) {
  std::vector<std::string> names;
  for (const DirEntry& e : list) names.push_back(e.Name);
  return names;
}

struct ScanRun {
  TestMachine pc;
  ListSettings settings;
  DirList list;
  int64_t count = 0;
  int error = kDosOk;
  // count and error are set only once the scan has returned; if it ends the program they keep
  // their initial values.
  int Run() {
    return ExitCodeOf([&] {
      DosResult<int64_t> scan = ScanDirectory(pc.machine, settings, list);
      count = scan.value;
      error = scan.error;
    });
  }
};

TEST(ScanDirectory, FilesOnlyUnlessEveryEntryIsSelected) {
  for (char selection : {'\0', 'N', 'A'}) {
    ScanRun run;
    // Added as B, SUB, A, the entries must come back by name. The sizes run the other way, so a
    // sort by size would fail here.
    run.pc.dos.AddDirectory("C:\\DOS", {FakeFile("B.EXE", 1), FakeFile("SUB", 0, 1988, 3, 5, 12, 0, 0x10),
                                        FakeFile("A.COM", 2)});
    run.settings.Path = "C:\\DOS";
    run.settings.Selection = selection;
    EXPECT_EQ(run.Run(), -1);
    // SUB carries the directory bit 0x10, which 0x3F includes and 0x07 does not.
    uint8_t mask = selection == 'A' ? 0x3F : 0x07;
    ASSERT_EQ(run.pc.dos.searches.size(), 1u);
    EXPECT_EQ(run.pc.dos.searches[0], std::make_pair(std::string("C:\\DOS\\*.*"), mask));
    std::vector<std::string> expected = {"A       .COM", "B       .EXE"};
    if (selection == 'A') expected.push_back("SUB         ");
    EXPECT_EQ(Names(run.list), expected);
    EXPECT_EQ(run.count, static_cast<int64_t>(expected.size()));
  }
}

// Ctrl-C while a huge directory is read: the scan ends with the next
// entry, not after the last.
class CountingDos : public FakeDos {
 public:
  explicit CountingDos(FakeKeyboard& keys) : keys_(keys) {}
  DosResult<SearchRec> FindNext() override {
    // The break comes before the tenth entry is handed over, so the scan still receives that entry
    // and must notice the break before asking for an eleventh.
    if (++nexts == 10) keys_.BreakNow();
    return FakeDos::FindNext();
  }
  int nexts = 0;

 private:
  // Not owned: the keyboard must outlive this object.
  FakeKeyboard& keys_;
};

TEST(ScanDirectory, CtrlBreakEndsTheScanAtOnce) {
  ScanRun run;
  CountingDos dos(run.pc.keys());
  for (int i = 0; i < 1000; ++i) dos.AddEntry("C:\\MANY", FakeFile("F" + std::to_string(i), i));
  // Built by hand because ScanRun::Run would scan pc's own DOS. The console stays the one of pc,
  // whose keyboard gets the break.
  Machine machine{run.pc.console(), dos, run.pc.printers, BiosDataArea{}};
  run.settings.Path = "C:\\MANY";
  EXPECT_EQ(ExitCodeOf([&] { ScanDirectory(machine, run.settings, run.list); }), 130);
  EXPECT_EQ(dos.nexts, 10);
}

TEST(OrderEntries, TheBreakCheckRunsAllThroughALongSort) {
  std::vector<SearchRec> found = RandomEntries(7, 50000);
  for (char key : {'N', 'E', 'S', 'D'}) {
    // Filled anew for each key, as OrderEntries works in place and the last round was cut short.
    DirList list;
    for (const SearchRec& rec : found) AppendEntry(rec, list);
    int checks = 0;
    // Ends the sort at its second check: the sort is long enough for more.
    EXPECT_EQ(ExitCodeOf([&] {
                // The first check passes, so the end comes from a later one; a sort that checked
                // only once would run to its end and fail the test.
                OrderEntries(list, key, [&checks] {
                  if (++checks == 2) EndProgram(kBreakExitCode);
                });
              }),
              kBreakExitCode)
        << key;
    EXPECT_EQ(list.size(), found.size()) << key;  // nothing lost or doubled
  }
}

TEST(ScanDirectory, NoMatchShowsTheErrorCentredAndWaitsForAKey) {
  ScanRun run;
  run.pc.dos.AddDirectory("C:\\EMPTY", {FakeFile("SUB", 0, 1988, 3, 5, 12, 0, 0x10)});
  // The closing backslash must not be doubled in the search pattern.
  run.settings.Path = "C:\\EMPTY\\";
  run.pc.keys().Type("x");
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.pc.dos.searches[0].first, "C:\\EMPTY\\*.*");
  EXPECT_EQ(run.count, 0);
  EXPECT_EQ(run.pc.keys().KeysLeft(), 0u);
  std::string text = "No more files (18).";
  // The text has 19 characters, so 40 + 9 - 19 = 30 spaces go before it.
  EXPECT_EQ(run.pc.Row(2), std::string(40 + text.size() / 2 - text.size(), ' ') + text);
  EXPECT_EQ(run.pc.Row(3), std::string(27, ' ') + "Press any key to proceed.");
  EXPECT_EQ(run.pc.console().WhereY(), 4);
}

// Only a search that found no match is an empty directory; one that could
// not start is the scan's failure, and its text a line of the error report.
TEST(ScanDirectory, ASearchThatCannotStartIsAFailure) {
  struct Case {
    const char* path;
    int error;
    std::string reported;
  } cases[] = {
      {"C:\\EMPTY", kDosOk, ""},
      {"C:\\GONE", kDosPathNotFound, "Path not found (3)."},
      {"D:\\", kDosInvalidDrive, "Invalid drive (15)."},
  };
  for (const Case& c : cases) {
    ScanRun run;
    run.pc.dos.AddDirectory("C:\\EMPTY");
    std::string reported;
    // Collects what goes to the error report, apart from the screen: an empty directory shows its
    // message but must report nothing.
    run.pc.console().SetErrorSink([&](std::string_view line) { reported += line; });
    run.settings.Path = c.path;
    run.pc.keys().Type("x");
    // Even a failed search returns to the caller, which learns of it from the error in the result.
    EXPECT_EQ(run.Run(), -1) << c.path;
    EXPECT_EQ(run.count, 0) << c.path;
    EXPECT_EQ(run.error, c.error) << c.path;
    EXPECT_EQ(reported, c.reported) << c.path;
    std::string shown = c.error == kDosOk ? "No more files (18)." : c.reported;
    EXPECT_EQ(run.pc.Row(2), std::string(40 + shown.size() / 2 - shown.size(), ' ') + shown)
        << c.path;
  }
}

// Codes without a text of their own still show their number; 19 lies between known codes, so a
// check of the range alone would not do.
TEST(DosErrorText, KnownCodesAndUnknownOnes) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{0, "Successful function call (0)."},
               {2, "File(s) not found (2)."},
               {3, "Path not found (3)."},
               {5, "Access denied (5)."},
               {16, "Can't remove current directory (16)."},
               {18, "No more files (18)."},
               {19, "Unknown error (19)."},
               {21, "Disk drive not ready (21)."},
               {80, "File already exists (80)."},
               {255, "Unknown error (255)."}};
  for (const Case& c : cases) EXPECT_EQ(DosErrorText(c.code), c.text);
}

TEST(ShowDosError, CentredInModeCEitherCaseElseFromTheLeft) {
  // "Path not found (3)." has 19 characters: a field of 49; the prompt's
  // 25 a field of 52.
  const std::string centred = "\r\n" + std::string(30, ' ') + "Path not found (3).\r\n" +
                              std::string(27, ' ') + "Press any key to proceed.\r\n";
  const std::string left = "\r\nPath not found (3).\r\nPress any key to proceed.\r\n";
  struct Case {
    char mode;
    // Refers to centred or left above, which outlive the table.
    const std::string& written;
  } cases[] = {{'C', centred}, {'c', centred}, {'L', left}, {'x', left}};
  for (const Case& c : cases) {
    TestMachine pc;
    pc.keys().Type("k");
    EXPECT_EQ(ExitCodeOf([&] { ShowDosError(pc.machine, c.mode, 3); }), -1);
    EXPECT_EQ(pc.screen.display.Written(), c.written) << c.mode;
    EXPECT_EQ(pc.keys().KeysLeft(), 0u);
  }
}

}  // namespace
