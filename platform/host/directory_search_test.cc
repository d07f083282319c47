/*
 * Checks the directory search against real files in a scratch directory, and the small functions
 * beside it (time packing, attribute bits, mask and name tests) against tables of cases. Start
 * gives the first match or an error and Next the one after it, so many tests collect a whole
 * search through FindAll and compare names, order, attributes or sizes with what was put on the
 * host. Tests of failing or counted reads hand the search a read function of their own. Tests of
 * denied access run the search through AsUnprivileged, since root passes over mode bits.
 */
#include "platform/host/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <map>
#include <vector>

#include "platform/host/host_test_support.h"
#include "platform/program_end.h"

namespace {

// timegm reads the fields as UTC whatever zone a test has set, so the expected instants do not
// move with it. struct tm counts years from 1900 and months from 0: March 1988 goes in as 88 and
// 2.
time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}

// The packed value holds year - 1980 from bit 25, month from bit 21, day from 16, hour from 11,
// minute from 5 and seconds / 2 below that. 5 March 1988, 12:00 is 8 << 25 | 3 << 21 | 5 << 16 |
// 12 << 11 = 0x10656000. The LLONG rows lie in years too large for an int tm_year, so they must
// clamp although no calendar date can be made of them.
TEST(PackDosTimeTest, LocalTimePackedAndClampedToTheFatRange) {
  ScopedTimeZone utc("UTC");
  struct Case {
    time_t when;
    uint32_t packed;
  } cases[] = {
      {Utc(1988, 3, 5, 12, 0, 0), 0x10656000},
      {Utc(1988, 3, 5, 12, 0, 1), 0x10656000},    // seconds count in twos
      {Utc(2000, 1, 1, 23, 59, 59), 0x2821BF7D},
      {Utc(1980, 1, 1, 0, 0, 0), 0x00210000},
      {Utc(1979, 12, 31, 23, 59, 59), 0x00210000},  // before 1980: its start
      {0, 0x00210000},
      {-5000000000LL, 0x00210000},
      {Utc(2107, 12, 31, 23, 59, 59), 0xFF9FBF7D},
      {Utc(2108, 1, 1, 0, 0, 0), 0xFF9FBF7D},     // after 2107: its last moment
      {LLONG_MAX, 0xFF9FBF7D},
      {LLONG_MIN, 0x00210000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackDosTime(c.when), c.packed) << c.when;
}

// The instant that packs as 0x10656000 in UTC differs here only in its hour: 7 << 11 is 0x3800
// where 12 << 11 is 0x6000.
TEST(PackDosTimeTest, UsesLocalTime) {
  ScopedTimeZone zone("EST5");  // five hours behind UTC, no summer time
  EXPECT_EQ(PackDosTime(Utc(1988, 3, 5, 12, 0, 0)), 0x10653800u);  // 07:00
}

// The expected values are sums of 0x01 for read-only, 0x02 for a leading dot, 0x04 for what is
// neither regular file nor directory, and 0x10 for a directory. The directory .hidden with mode
// 0555 is 0x10 + 0x02 + 0x01 = 0x13, while "." and ".." begin with a dot yet do not count as
// hidden.
TEST(HostAttributesTest, BitsFromHostFacts) {
  struct Case {
    const char* name;
    mode_t mode;
    uint8_t attr;
  } cases[] = {
      {"file.txt", S_IFREG | 0644, 0x00},
      {"file.txt", S_IFREG | 0444, 0x01},       // owner may not write: R
      {"file.txt", S_IFREG | 0466, 0x01},       // others' bits do not count
      {".profile", S_IFREG | 0644, 0x02},
      {".hidden", S_IFDIR | 0555, 0x13},
      {".", S_IFDIR | 0755, 0x10},
      {"..", S_IFDIR | 0755, 0x10},
      {"sub", S_IFDIR | 0755, 0x10},
      {"null", S_IFCHR | 0666, 0x04},
      {"fifo", S_IFIFO | 0644, 0x04},
      {"sock", S_IFSOCK | 0755, 0x04},
      {".link", S_IFLNK | 0777, 0x06},
  };
  for (const Case& c : cases) {
    struct stat st {};
    st.st_mode = c.mode;
    EXPECT_EQ(HostAttributes(c.name, st), c.attr) << c.name << " " << std::oct << c.mode;
  }
}

// An entry is left out when its hidden, system or directory bit (0x02, 0x04, 0x10) is missing from
// the mask. So 0x12 fails under mask 0x10 for its 0x02 bit, though directories are asked for, and
// 0x16 passes under 0x3F.
TEST(MaskAdmitsTest, FilesAlwaysOthersByTheirBits) {
  struct Case {
    uint8_t attr;
    uint8_t mask;
    bool admitted;
  } cases[] = {
      {0x00, 0x00, true},  {0x01, 0x00, true},   // read-only is no filter
      {0x20, 0x00, true},  {0x02, 0x00, false},
      {0x02, 0x07, true},  {0x04, 0x07, true},
      {0x10, 0x07, false}, {0x12, 0x07, false},
      {0x10, 0x3F, true},  {0x16, 0x3F, true},
      {0x10, 0x10, true},  {0x12, 0x10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaskAdmits(c.attr, c.mask), c.admitted)
        << int(c.attr) << " " << int(c.mask);
}

// "*.*" takes names without a dot too; otherwise the pattern must cover the name to its end, so
// "*.PAS" refuses prog.pas.bak. "?" needs a character to stand for, hence P?OG.PAS refuses
// pog.pas. In "a*b*c" a star may run over a further "b", but the name must still end in "c".
TEST(DosNameMatchesTest, DosWildcardsWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README", true},
      {"*.*", "prog.pas", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.*", ".bashrc", true},
      {"*", "a.b.c", true},
      {"*.PAS", "prog.pas", true},
      {"*.PAS", "prog.pas.bak", false},
      {"*.pas", "prog.PAS", true},
      {"PROG.*", "prog", true},  // no extension matches ".*"
      {"PROG.*", "program", false},
      {"P?OG.PAS", "prog.pas", true},
      {"P?OG.PAS", "pog.pas", false},
      {"*OG*", "prog.pas", true},
      {"*x*", "prog.pas", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"exact.txt", "EXACT.TXT", true},
      {"exact.txt", "exact.txt2", false},
      {"", "", true},
      {"", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosNameMatches(c.pattern, c.name), c.matches)
        << c.pattern << " " << c.name;
}

// Runs one search until a result is not Ok and keys the matches by name; a search that fails in
// Start gives an empty map. `order`, when given, also gets the names in the sequence the search
// gave them, which the sorted map loses.
std::map<std::string, SearchRec> FindAll(const std::string& dir, const std::string& pattern,
                                         uint8_t mask, std::vector<std::string>* order = nullptr) {
  std::map<std::string, SearchRec> found;
  DirectorySearch search;
  for (DosResult<SearchRec> match = search.Start(dir, pattern, mask); match.Ok();
       match = search.Next()) {
    found[match.value.name] = match.value;
    if (order) order->push_back(match.value.name);
  }
  return found;
}

// Gives each test a fresh tree. With "." and "..", "dir" offers nine entries of differing kinds,
// while "empty" and "dirsonly" hold no file, so that a files-only search there must come back with
// nothing.
class DirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFile("dir/plain.txt", "12345");
    tree.MakeFile("dir/.hidden", "");
    tree.MakeFile("dir/readonly.dat", "abc");
    chmod(tree.Path("dir/readonly.dat").c_str(), 0444);
    tree.MakeDir("dir/Sub");
    mkfifo(tree.Path("dir/pipe").c_str(), 0644);
    // A link's target is relative to the directory that holds the link, so this one leads to
    // dir/plain.txt.
    symlink("plain.txt", tree.Path("dir/link").c_str());
    symlink("nowhere", tree.Path("dir/dangling").c_str());
    tree.MakeDir("empty");
    tree.MakeDir("dirsonly/a");
  }
  ScratchDir tree;
};

// A link is described by what it leads to, hence the 5 bytes and no bits of plain.txt; one whose
// target is missing is still listed, as 0x04 with size 0. Directories show size 0 whatever the
// host's status says.
TEST_F(DirectorySearchTest, EntriesDescribedByHostFacts) {
  auto all = FindAll(tree.Path("dir"), "*.*", kEveryEntry);
  struct Case {
    const char* name;
    uint8_t attr;
    int64_t size;
  } cases[] = {
      {"plain.txt", 0x00, 5}, {".hidden", 0x02, 0},   {"readonly.dat", 0x01, 3},
      {"Sub", 0x10, 0},       {"pipe", 0x04, 0},      {"link", 0x00, 5},
      {"dangling", 0x04, 0},  {".", 0x10, 0},         {"..", 0x10, 0},
  };
  EXPECT_EQ(all.size(), std::size(cases));
  for (const Case& c : cases) {
    // Asserted before the lookups, because all[c.name] would insert an empty record for a missing
    // name.
    ASSERT_TRUE(all.count(c.name)) << c.name;
    EXPECT_EQ(all[c.name].attr, c.attr) << c.name;
    EXPECT_EQ(all[c.name].size, c.size) << c.name;
  }
}

// The files-only mask drops directories but lets hidden and system entries through, so .hidden and
// the pipe stay.
TEST_F(DirectorySearchTest, FilesOnlyMaskLeavesOutDirectories) {
  auto files = FindAll(tree.Path("dir"), "*.*", kFilesOnly);
  for (const char* left_out : {".", "..", "Sub"}) EXPECT_FALSE(files.count(left_out)) << left_out;
  for (const char* kept : {"plain.txt", ".hidden", "readonly.dat", "pipe", "link"})
    EXPECT_TRUE(files.count(kept)) << kept;
}

TEST_F(DirectorySearchTest, EntriesComeInDirectoryOrder) {
  // 97 is prime and does not divide 7919, so the 40 names differ, and they are made out of numeric
  // order: f0, f62, f27 and so on.
  for (int i = 0; i < 40; ++i) tree.MakeFile("many/f" + std::to_string(i * 7919 % 97));
  std::vector<std::string> expected;
  DIR* dir = opendir(tree.Path("many").c_str());
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = readdir(dir)) expected.push_back(entry->d_name);
  closedir(dir);
  std::vector<std::string> order;
  FindAll(tree.Path("many"), "*.*", kEveryEntry, &order);
  EXPECT_EQ(order, expected);
}

TEST_F(DirectorySearchTest, NamePatternsSelectEntries) {
  auto found = FindAll(tree.Path("dir"), "*.TXT", kEveryEntry);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.count("plain.txt"));
}

// A path that is missing or is a file answers path not found; a directory that opens but holds no
// match answers no more files. After either failure Next must answer no more files, not repeat the
// first error.
TEST_F(DirectorySearchTest, ErrorCodes) {
  struct Case {
    std::string dir;
    std::string pattern;
    uint8_t mask;
    int result;
  } cases[] = {
      {tree.Path("missing"), "*.*", kEveryEntry, kDosPathNotFound},
      {tree.Path("dir/plain.txt"), "*.*", kEveryEntry, kDosPathNotFound},
      {tree.Path("empty"), "*.*", kFilesOnly, kDosNoMoreFiles},
      {tree.Path("dirsonly"), "*.*", kFilesOnly, kDosNoMoreFiles},
      {tree.Path("dir"), "*.none", kEveryEntry, kDosNoMoreFiles},
      {tree.Path("empty"), "*.*", kEveryEntry, kDosOk},  // "." and ".."
  };
  for (const Case& c : cases) {
    DirectorySearch search;
    EXPECT_EQ(search.Start(c.dir, c.pattern, c.mask).error, c.result) << c.dir;
    if (c.result != kDosOk) {
      EXPECT_EQ(search.Next().error, kDosNoMoreFiles);
    }
  }
}

TEST_F(DirectorySearchTest, PermissionDeniedIsError5) {
  tree.OpenToOthers();
  std::string locked = tree.MakeDir("locked");
  chmod(locked.c_str(), 0);
  // The readable "dir" is the control: it shows that the unprivileged search can reach the tree,
  // so the refusal of `locked` comes from its mode 0.
  struct Case {
    std::string dir;
    int result;
  } cases[] = {{tree.Path("dir"), kDosOk}, {locked, kDosAccessDenied}};
  for (const Case& c : cases) {
    int result = AsUnprivileged([&] {
      DirectorySearch search;
      return search.Start(c.dir, "*.*", kEveryEntry).error;
    });
    EXPECT_EQ(result, c.result) << c.dir;
  }
}

// A directory that may be read but not searched names its entries but
// gives none of their facts: the search says so instead of finding none.
TEST_F(DirectorySearchTest, EntriesWhoseFactsCannotBeReadAreAccessDenied) {
  // Listing names takes a directory's read bit, and reading an entry's status takes its search
  // bit: 0444 has the first without the second. The 0755 row shows the same search succeeding.
  tree.OpenToOthers();
  std::string listed = tree.MakeDir("readonly");
  tree.MakeFile("readonly/a.txt", "a");
  chmod(listed.c_str(), 0755);
  struct Case {
    mode_t mode;
    uint8_t mask;
    int result;
  } cases[] = {
      {0755, kFilesOnly, kDosOk},
      {0444, kFilesOnly, kDosAccessDenied},
      {0444, kEveryEntry, kDosAccessDenied},
  };
  for (const Case& c : cases) {
    chmod(listed.c_str(), c.mode);
    int result = AsUnprivileged([&] {
      DirectorySearch search;
      return search.Start(listed, "*.*", c.mask).error;
    });
    EXPECT_EQ(result, c.result) << std::oct << c.mode;
  }
  // Without the search bit an ordinary owner could not unlink a.txt, so the mode is put back
  // before the tree is removed.
  chmod(listed.c_str(), 0755);
}

// A directory of more names than one batch holds, whose status several
// threads read: every entry, in readdir order, each with its own facts.
TEST_F(DirectorySearchTest, ALargeDirectoryIsSearchedWholeInDirectoryOrder) {
  std::string listed = tree.MakeDir("large");
  // Sizes run through 0 to 6 bytes (f8999 has 8999 % 7 = 4), so a status attached to a
  // neighbouring name shows up as a wrong size.
  constexpr int kFiles = 9000;
  for (int i = 0; i < kFiles; ++i)
    tree.MakeFile("large/f" + std::to_string(i), std::string(i % 7, 'x'));
  std::vector<std::string> readdir_order;
  DIR* dir = opendir(listed.c_str());
  // Names with a leading dot are skipped to match the files-only search, which leaves out "." and
  // "..".
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') readdir_order.push_back(entry->d_name);
  closedir(dir);
  std::vector<std::string> order;
  std::map<std::string, SearchRec> found = FindAll(listed, "*.*", kFilesOnly, &order);
  EXPECT_EQ(order, readdir_order);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i)
    EXPECT_EQ(found["f" + std::to_string(i)].size, i % 7) << i;
}

// A search for the first match alone (does the path exist?) reads a few
// names of a large directory, not a batch of them.
TEST_F(DirectorySearchTest, TheFirstMatchReadsFewNames) {
  for (int i = 0; i < 3000; ++i) tree.MakeFile("first/f" + std::to_string(i));
  int reads = 0;
  // The counter sees each read the search makes, "." and ".." included, so the bound of 64 leaves
  // room for names that are read but do not match.
  DirectorySearch search([&reads](DIR* dir) {
    ++reads;
    return readdir(dir);
  });
  ASSERT_EQ(search.Start(tree.Path("first"), "*.*", kFilesOnly).error, kDosOk);
  EXPECT_LE(reads, 64);
}

// A search given up half-way, by a new search or by its end, stops the
// threads that read ahead for it: the next search finds its own entries.
TEST_F(DirectorySearchTest, ASearchGivenUpHalfWayLeavesTheNextWhole) {
  for (int i = 0; i < 5000; ++i) tree.MakeFile("half/f" + std::to_string(i));
  auto all = FindAll(tree.Path("dir"), "*.*", kEveryEntry);
  // Start gives the first match and each Next one more, so 4999 calls of Next reach the last of
  // the 5000 files and the match is still Ok; 0 gives the search up right after Start.
  for (int given_out : {0, 1, 40, 1500, 4999}) {
    SCOPED_TRACE(given_out);
    {
      DirectorySearch search;
      DosResult<SearchRec> match = search.Start(tree.Path("half"), "*.*", kFilesOnly);
      for (int i = 0; i < given_out && match.Ok(); ++i) match = search.Next();
      EXPECT_TRUE(match.Ok());
    }  // given up by its end
    // Here the same object is started again instead of being destroyed. An entry left over from
    // "half" would raise the count above that of `all`.
    DirectorySearch search;
    search.Start(tree.Path("half"), "*.*", kFilesOnly);
    for (int i = 0; i < given_out; ++i) search.Next();
    std::map<std::string, SearchRec> found;
    for (DosResult<SearchRec> match = search.Start(tree.Path("dir"), "*.*", kEveryEntry);
         match.Ok(); match = search.Next())
      found[match.value.name] = match.value;
    EXPECT_EQ(found.size(), all.size());
    EXPECT_EQ(found["plain.txt"].size, 5);
  }
}

// A read of the directory that fails (a failing disk, a stale NFS handle)
// is the disk read error with the host's reason once the entries read
// before it are given out, never the directory's end: in the first batch,
// after it, or at the very first read.
TEST_F(DirectorySearchTest, AFailedReadIsADiskReadErrorNotTheEnd) {
  std::string listed = tree.MakeDir("failing");
  constexpr int kFiles = 4200;  // more than one batch of names
  for (int i = 0; i < kFiles; ++i) tree.MakeFile("failing/f" + std::to_string(i));
  struct Case {
    const char* name;
    int good_reads;  // reads that succeed before the failing one
    int error;       // errno of the failing read; 0 for a plain end
    int result;      // of the search once the good entries are out
    const char* reason;
  } cases[] = {
      {"EioAfterTheFirstBatch", 4096 + 100, EIO, kDiskReadError, "Input/output error"},
      {"EstaleAfterTheFirstBatch", 4096 + 100, ESTALE, kDiskReadError, "Stale file handle"},
      {"EioInTheFirstBatch", 10, EIO, kDiskReadError, "Input/output error"},
      {"EioAtTheFirstRead", 0, EIO, kDiskReadError, "Input/output error"},
      {"EndWithoutAnError", 10, 0, kDosNoMoreFiles, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int reads = 0;
    DirectorySearch search([&](DIR* dir) -> const dirent* {
      // readdir returns null both at the end and on an error, and only errno tells them apart, so
      // the fake sets errno in either case, to 0 for a plain end. `reads` stays at good_reads, so
      // a further read would fail again.
      if (reads == c.good_reads) {
        errno = c.error;
        return nullptr;
      }
      ++reads;
      return readdir(dir);
    });
    int found = 0;
    DosResult<SearchRec> match = search.Start(listed, "*.*", kEveryEntry);
    for (; match.Ok(); match = search.Next()) ++found;
    // The pattern and mask let everything through, "." and ".." too, so matches equal good reads.
    // The directory has 4202 entries, enough for the 4196 reads that precede a late failure.
    EXPECT_EQ(found, c.good_reads);
    EXPECT_EQ(match.error, c.result);
    EXPECT_EQ(match.reason, c.reason);
    EXPECT_EQ(search.Next().error, kDosNoMoreFiles);  // the search is over
  }
}

// Directories nested deeper than the kernel takes in one path (PATH_MAX,
// 4096 bytes) are made, searched and removed one level at a time.
class DeepTree {
 public:
  // Each level is made and opened relative to the descriptor of the one above, so no call gets the
  // long path. The parent's descriptor is closed only once the child is open, which keeps at most
  // two open at a time.
  explicit DeepTree(const std::string& root) : root_(root) {
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    path_ = root;
    for (int level = 0; level < kLevels; ++level) {
      std::string name = Level(level);
      mkdirat(fd, name.c_str(), 0755);
      int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
      close(fd);
      fd = next;
      path_ += "/" + name;
    }
    int file = openat(fd, "Deep.Txt", O_WRONLY | O_CREAT, 0644);
    if (write(file, "deep\r\n", 6) != 6) ADD_FAILURE() << "write";
    close(file);
    close(fd);
  }
  ~DeepTree() {
    // Naming only the top level keeps the argument short; rm goes down from there itself.
    std::string command = "rm -rf '" + root_ + "/" + Level(0) + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }
  const std::string& Path() const { return path_; }

 private:
  // Each name stays under the usual 255-byte limit for one component, yet the sum passes 4096: ten
  // levels of 208 bytes with their slash and fourteen of 209 make 5006.
  static constexpr int kLevels = 24;
  static std::string Level(int level) {
    return "level" + std::to_string(level) + "_" + std::string(200, 'd');
  }
  std::string root_;
  std::string path_;
};

TEST_F(DirectorySearchTest, PathsLongerThanTheKernelTakesAreSearched) {
  // As a local, `deep` is destroyed before the fixture's `tree`, so the deep levels are gone when
  // the scratch directory is cleaned up.
  DeepTree deep(tree.Root());
  ASSERT_GT(deep.Path().size(), 4096u);
  std::map<std::string, SearchRec> found = FindAll(deep.Path(), "*.*", kFilesOnly);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->first, "Deep.Txt");
  EXPECT_EQ(found.begin()->second.size, 6);
}

TEST_F(DirectorySearchTest, ModificationTimesArePackedAndClamped) {
  ScopedTimeZone utc("UTC");
  struct Case {
    const char* name;
    time_t mtime;
    uint32_t packed;
  } cases[] = {
      {"old", Utc(1975, 6, 1, 8, 0, 0), 0x00210000},
      {"mid", Utc(1988, 3, 5, 12, 0, 0), 0x10656000},
      {"future", Utc(2200, 1, 1, 0, 0, 0), 0xFF9FBF7D},
  };
  for (const Case& c : cases) {
    std::string path = tree.MakeFile(std::string("times/") + c.name);
    // utimensat takes the access time first and the modification time second; both are set alike.
    struct timespec times[2] = {{c.mtime, 0}, {c.mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  auto found = FindAll(tree.Path("times"), "*.*", kFilesOnly);
  for (const Case& c : cases) {
    struct stat st;
    stat(tree.Path(std::string("times/") + c.name).c_str(), &st);
    if (st.st_mtime != c.mtime) continue;  // the file system cannot hold it
    EXPECT_EQ(found[c.name].time, c.packed) << c.name;
  }
}

TEST_F(DirectorySearchTest, SizesBeyondFourGigabytesAreWhole) {
  std::string path = tree.MakeFile("big/sparse.bin");
  // 5 GiB + 7 is 5368709127. Cut to 32 bits it would read 1073741831, so a narrowed size cannot
  // pass. truncate extends the file without writing its data.
  constexpr int64_t kSize = (int64_t{5} << 30) + 7;
  if (truncate(path.c_str(), kSize) != 0) GTEST_SKIP() << "no sparse files here";
  auto found = FindAll(tree.Path("big"), "*.*", kFilesOnly);
  EXPECT_EQ(found["sparse.bin"].size, kSize);
}

}  // namespace
