// Vemtal's printer bytes on one fixed directory, sort key by sort key and
// option set by option set, against the printouts kept beside this test:
// names that fit 8.3 and longer ones, several dots, hidden names, UTF-8,
// characters the code page lacks and control characters, sizes from 0 to
// nine digits, dates from before 1980 to after 2107, read-only files,
// subdirectories and a FIFO, over several pages.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/kept_printout.h"
#include "tests/e2e/pty_session.h"

namespace {

const std::string kKept = std::string(VEMTAL_TESTDATA) + "/printout/";

// 1 January 1980, 00:00 UTC: the first DOS moment.
constexpr time_t kFirstDosMoment = 315532800;

void SetTime(const std::string& path, time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::string NameOf(int i) {
  switch (i % 10) {
    case 0: return "f" + std::to_string(10000 + i) + ".txt";
    case 1: return "README" + std::to_string(i);
    case 2: return "long file name number " + std::to_string(i) + ".text";
    case 3: return "archive." + std::to_string(i) + ".tar.gz";
    case 4: return ".hidden" + std::to_string(i);
    case 5: return "\xc3\xbcmlaut" + std::to_string(i) + ".doc";
    case 6: return "snow\xe2\x98\x83" + std::to_string(i) + ".c";
    case 7: return "ctl\x01name" + std::to_string(i);
    case 8: return "A" + std::to_string(i) + ".B";
    default: return "x" + std::to_string(i);
  }
}

// "list" under the scratch root, every entry with its own time, the
// directory and the root last, so that "." and ".." keep theirs.
void MakeListedDirectory(const ScratchDir& dir) {
  std::string list = dir.Path("list");
  ASSERT_EQ(mkdir(list.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.Path("printer").c_str(), 0755), 0);
  constexpr int kFiles = 320;
  for (int i = 0; i < kFiles; ++i) {
    std::string path = list + "/" + NameOf(i);
    WriteFileBytes(path, std::string(i % 50 == 0 ? 0 : (i * 7919) % 3000, 'x'));
    if (i % 13 == 0) chmod(path.c_str(), 0444);
    SetTime(path, kFirstDosMoment + (i + 1) * time_t{12345677});
  }
  std::string big = list + "/big.img";
  WriteFileBytes(big, "");
  ASSERT_EQ(truncate(big.c_str(), 123456789), 0);
  SetTime(big, kFirstDosMoment + 7777);
  std::string old = list + "/old.txt", late = list + "/late.txt";
  WriteFileBytes(old, "1970");
  SetTime(old, 86400);
  WriteFileBytes(late, "2112");
  SetTime(late, 4500000000);
  const char* subdirectories[] = {"sub1", "Sub Dir Two", "d.ir"};
  for (int i = 0; i < 3; ++i) {
    std::string path = list + "/" + subdirectories[i];
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    SetTime(path, kFirstDosMoment + 1000000 * (i + 3));
  }
  std::string fifo = list + "/pipe.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  SetTime(fifo, kFirstDosMoment + 555555);
  SetTime(list, kFirstDosMoment + 999999999);
  SetTime(dir.Root(), kFirstDosMoment + 888888888);
}

TEST(VemtalPrintout, SameBytesAsTheKeptPrintouts) {
  struct Case {
    std::vector<std::string> options;
    const char* kept;
  } cases[] = {
      {{}, "name.prn"},
      {{"/S:E/N"}, "extension-numbered.prn"},
      {{"/S:S/M:4"}, "size-margin.prn"},
      {{"/S:D/L:8/C/H:W"}, "date-8lpi.prn"},
      {{"/S:AN/U:I/T:C"}, "all-by-name-proprinter.prn"},
      {{"/S:AD/L:4/N/U:D/Q:L/H:H"}, "all-by-date-model-d.prn"},
  };
  ScratchDir dir;
  MakeListedDirectory(dir);
  for (const Case& c : cases) {
    std::string printer = dir.Path("printer/out.prn");
    unlink(printer.c_str());
    PtySession::Options options;
    options.argv = {ProgramPath("vemtal"), "list"};
    options.argv.insert(options.argv.end(), c.options.begin(), c.options.end());
    options.env["LPT1"] = printer;
    options.env["TZ"] = "UTC";
    options.cwd = dir.Root();
    PtySession pty(options);
    EXPECT_EQ(pty.WaitForExit(), 0) << c.kept << "\n" << pty.ScreenText();
    EXPECT_TRUE(SameAsKeptPrintout(ReadFileBytes(printer), kKept + c.kept)) << c.kept;
  }
}

}  // namespace
