/*
 * Runs the DOS services against real files in a scratch tree, with names written the way a DOS
 * program gives them. Searches and opens are mostly tables of a name and the expected entries,
 * lines or error code. Tests with relative names change the current directory for their own scope,
 * and the standard input is swapped and put back by hand. The later tests work on the byte source
 * itself: the hook before a read, a read cut short by signals, and a failing read.
 */
#include "platform/host/posix_dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/host/host_test_support.h"
#include "platform/program_end.h"

namespace {

// Expects an absolute host path, whose first slash becomes the root of the drive: "/tmp/x" gives
// "C:\tmp\x".
std::string DosForm(std::string host_path) {
  std::replace(host_path.begin(), host_path.end(), '/', '\\');
  return "C:" + host_path;
}

TEST(CommandWordsTest, ArgumentsSplitAtControlCharactersAndBlanks) {
  // The cases cover runs of blanks, an empty argument, the codes 1, 31 and 32 as separators, and
  // 127 and 0xFC as parts of a word.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> words;
  } cases[] = {
      {{}, {}},
      {{"c:\\dos", "/s:d/n"}, {"c:\\dos", "/s:d/n"}},
      {{"two words"}, {"two", "words"}},
      {{"  lead", "trail\t", ""}, {"lead", "trail"}},
      {{"a\x01" "b\x1f" "c\x20" "d"}, {"a", "b", "c", "d"}},
      {{"\xfc" "ber\x7f"}, {"\xfc" "ber\x7f"}},  // codes above 32 stay
  };
  for (const Case& c : cases) {
    // All strings are in place before their pointers are taken, since a growing vector would move
    // them. "prog" stands for argv[0], which must not show up among the words.
    std::vector<std::string> storage = {"prog"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    EXPECT_EQ(CommandWords(static_cast<int>(storage.size()), argv.data()), c.words);
  }
}

TEST(DosDateTest, LocalDateWithDayOfWeek) {
  // A fixed zone makes the expected dates independent of the host's own.
  ScopedTimeZone utc("UTC");
  struct Case {
    // Days of the week count from Sunday as 0. The second and third times are one second apart, so
    // day, month and year all turn over between them; the last is the leap day of 2000.
    time_t when;
    DosDate date;
  } cases[] = {
      {591451200, {3, 1988, 9, 28}},   // Wednesday 28 September 1988, 12:00
      {946684799, {5, 1999, 12, 31}},  // Friday, the last second of 1999
      {946684800, {6, 2000, 1, 1}},
      {951782400, {2, 2000, 2, 29}},
  };
  for (const Case& c : cases) {
    DosDate date = DosDateOf(c.when);
    EXPECT_EQ(date.day_of_week, c.date.day_of_week) << c.when;
    EXPECT_EQ(date.year, c.date.year) << c.when;
    EXPECT_EQ(date.month, c.date.month) << c.when;
    EXPECT_EQ(date.day, c.date.day) << c.when;
  }
}

class PosixDosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFile("src/Prog.pas", "program x;\r\nbegin\r\nend.\r\n");
    tree.MakeFile("src/notes.txt", "n");
    tree.MakeDir("src/Units");
    tree.MakeFile("info/Quopel.Txt", "help\r\n");
  }
  // Runs one search to its end. The names go into a set because the order of directory entries is
  // not fixed, which also means that an entry reported twice would go unnoticed.
  std::set<std::string> Found(const std::string& pattern, uint8_t mask, int* first = nullptr) {
    std::set<std::string> names;
    DosResult<SearchRec> match = dos.FindFirst(pattern, mask);
    // Taken before the loop, which overwrites `match` and leaves it holding the error that ended
    // the search.
    if (first) *first = match.error;
    for (; match.Ok(); match = dos.FindNext()) names.insert(match.value.name);
    return names;
  }
  // Must be declared before `dos`, whose initializer asks it for the path of "info".
  ScratchDir tree;
  PosixDos dos{{"one", "two"}, tree.Path("info")};
};

TEST_F(PosixDosTest, ParametersAreTheCommandWords) {
  EXPECT_EQ(dos.Parameters(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(PosixDosTest, CurrentDirectoryIsDosStyle) {
  ScopedCurrentDir here(tree.Path("src"));
  EXPECT_EQ(dos.CurrentDirectory(), DosForm(tree.Path("src")));
}

TEST_F(PosixDosTest, SearchPatternsOfTheListingProgram) {
  const std::set<std::string> files = {"Prog.pas", "notes.txt"};
  // A search with kEveryEntry gives "." and ".." as well as the directory "Units"; kFilesOnly
  // leaves all three out.
  const std::set<std::string> every = {".", "..", "Prog.pas", "notes.txt", "Units"};
  std::string src = DosForm(tree.Path("src"));
  // The whole path in capitals, so the directories above the scratch tree have to be matched
  // without regard to case too.
  std::string upper = src;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  ScopedCurrentDir here(tree.Root());
  struct Case {
    std::string pattern;
    uint8_t mask;
    std::set<std::string> names;
  } cases[] = {
      {src + "\\*.*", kFilesOnly, files},
      {src + "\\*.*", kEveryEntry, every},
      {upper + "\\*.*", kFilesOnly, files},
      {src + "\\" + "*.*", kFilesOnly, files},
      {"c:" + tree.Path("src") + "/*.*", kFilesOnly, files},
      {"SRC\\*.*", kFilesOnly, files},          // relative
      {"src/*.*", kFilesOnly, files},
      {"C:SRC\\*.*", kFilesOnly, files},
      {"src\\*.PAS", kFilesOnly, {"Prog.pas"}},
      {"src\\units", kEveryEntry, {"Units"}},
      {"\\print\\*.*", kFilesOnly, {"Quopel.Txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.pattern, c.mask), c.names) << c.pattern;
}

TEST_F(PosixDosTest, DriveRootAndCurrentDirectoryPatterns) {
  // The listing program searches "C:\*.*" for the path "C:\" and "C:*.*"
  // style patterns name the current directory.
  std::string top = tree.Root().substr(1, tree.Root().find('/', 1) - 1);
  // With a scratch root of "/tmp/x", `top` is "tmp": the one entry of the host's root directory
  // that is known to exist, so just its presence is checked.
  EXPECT_TRUE(Found("C:\\*.*", kEveryEntry).count(top)) << top;
  ScopedCurrentDir here(tree.Path("src"));
  const std::set<std::string> files = {"Prog.pas", "notes.txt"};
  EXPECT_EQ(Found("C:*.*", kFilesOnly), files);
  EXPECT_EQ(Found("*.*", kFilesOnly), files);
}

TEST_F(PosixDosTest, SearchErrors) {
  struct Case {
    // Missing directories, a file used as one and a wildcard in the directory part all give "path
    // not found". "Units" exists but holds no files, so its search starts properly and fails with
    // "no more files".
    std::string pattern;
    uint8_t mask;
    int error;
  } cases[] = {
      {DosForm(tree.Path("nowhere")) + "\\*.*", kEveryEntry, kDosPathNotFound},
      {DosForm(tree.Path("src/notes.txt")) + "\\*.*", kEveryEntry, kDosPathNotFound},
      {"D:\\*.*", kEveryEntry, kDosInvalidDrive},
      {DosForm(tree.Path("src/Units")) + "\\*.*", kFilesOnly, kDosNoMoreFiles},
      {DosForm(tree.Path("s*")) + "\\*.*", kEveryEntry, kDosPathNotFound},
  };
  for (const Case& c : cases) {
    // No expected code is -1, so a value left unset would fail the comparison.
    int first = -1;
    EXPECT_TRUE(Found(c.pattern, c.mask, &first).empty()) << c.pattern;
    EXPECT_EQ(first, c.error) << c.pattern;
  }
  // The last pattern was refused before it reached the search, so this goes on with the one in
  // "Units", which was already at its end.
  EXPECT_EQ(dos.FindNext().error, kDosNoMoreFiles);
}

// AtEnd is asked before the first ReadLine, so an empty file gives no lines instead of one empty
// line.
std::vector<std::string> ReadLines(TextFile& file) {
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine(80));
  return lines;
}

TEST_F(PosixDosTest, OpenTextFindsFilesWithoutRegardToCase) {
  const std::vector<std::string> prog = {"program x;", "begin", "end."};
  ScopedCurrentDir here(tree.Root());
  struct Case {
    std::string name;
    std::vector<std::string> lines;
  } cases[] = {
      {DosForm(tree.Path("src/Prog.pas")), prog},
      {"SRC\\PROG.PAS", prog},
      {"src/prog.pas", prog},
      {"\\PRINT\\QUOPEL.TXT", {"help"}},
  };
  for (const Case& c : cases) {
    auto file = dos.OpenText(c.name);
    // These two must stop the test, because the lines after them use the file.
    ASSERT_EQ(file.error, kDosOk) << c.name;
    ASSERT_NE(file.value, nullptr) << c.name;
    EXPECT_EQ(file.value->Name(), c.name);  // named as given in run-time errors
    EXPECT_EQ(ReadLines(*file.value), c.lines) << c.name;
  }
}

TEST_F(PosixDosTest, OpenTextFailures) {
  ScopedCurrentDir here(tree.Root());
  struct Case {
    // "src\missing.pas" and "nodir\prog.pas" differ in whether the parent exists, and that decides
    // between the two "not found" codes. The wildcard names follow the same split: in the last
    // component it is the file, before it the path.
    std::string name;
    int error;
  } cases[] = {
      {"src\\missing.pas", kDosFileNotFound},
      {"nodir\\prog.pas", kDosPathNotFound},
      {"src\\notes.txt\\x", kDosPathNotFound},
      {"src\\*.pas", kDosFileNotFound},
      {"s?c\\prog.pas", kDosPathNotFound},
      {"src", kDosAccessDenied},  // a directory is not a text file
      {"src\\", kDosAccessDenied},
      {"B:PROG.PAS", kDosInvalidDrive},
  };
  for (const Case& c : cases) {
    auto file = dos.OpenText(c.name);
    EXPECT_EQ(file.value, nullptr) << c.name;
    EXPECT_EQ(file.error, c.error) << c.name;
  }
}

TEST_F(PosixDosTest, OpenTextOfAnUnreadableFileIsAccessDenied) {
  tree.OpenToOthers();
  std::string secret = tree.MakeFile("secret.txt", "s");
  chmod(secret.c_str(), 0);
  // The counterpart: if this one opens, the refusal of the other comes from its own mode and not
  // from a directory on the way.
  std::string readable = tree.MakeFile("open.txt", "o");
  chmod(readable.c_str(), 0644);
  struct Case {
    std::string path;
    int error;
  } cases[] = {{readable, kDosOk}, {secret, kDosAccessDenied}};
  for (const Case& c : cases) {
    // Mode bits do not hold back root, so under root a plain open would succeed and prove nothing.
    int error = AsUnprivileged([&] {
      return dos.OpenText(DosForm(c.path)).error;
    });
    EXPECT_EQ(error, c.error) << c.path;
  }
}

// A file deeper than PATH_MAX (4096 bytes) opens under its DOS name, case
// matched level by level; a missing one there is "file not found".
TEST_F(PosixDosTest, FilesDeeperThanPathMaxOpen) {
  // The tree is built level by level from an open directory, because the kernel refuses a path
  // longer than PATH_MAX in one call.
  int fd = open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY);
  std::string deep = tree.Root();
  // A level adds 208 or 209 bytes with its slash, so 24 of them come to about 5000, while a single
  // name stays below the usual limit of 255.
  for (int level = 0; level < 24; ++level) {
    std::string name = "Level" + std::to_string(level) + "_" + std::string(200, 'd');
    mkdirat(fd, name.c_str(), 0755);
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    // The parent may be closed only now, since the new level was opened relative to it.
    close(fd);
    fd = next;
    deep += "/" + name;
  }
  int file = openat(fd, "Deep.Txt", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(write(file, "deep\r\n", 6), 6);
  close(file);
  close(fd);
  // Makes sure that the path really is past the limit; otherwise the test would pass without
  // testing anything.
  ASSERT_GT(deep.size(), 4096u);
  std::string upper = DosForm(deep) + "\\deep.txt";
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  auto opened = dos.OpenText(upper);
  ASSERT_EQ(opened.error, kDosOk);
  EXPECT_EQ(ReadLines(*opened.value), std::vector<std::string>{"deep"});
  // To tell a missing file from a missing path, OpenErrorOf opens the parent, whose own path is
  // too long as well.
  EXPECT_EQ(dos.OpenText(DosForm(deep) + "\\missing.txt").error, kDosFileNotFound);
  // Only the first level is named, so the path given to rm is short.
  std::string command = "rm -rf '" + tree.Path("Level0_") + std::string(200, 'd') + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(PosixDosTest, EmptyNameIsStandardInput) {
  // Code 0x1A ends a DOS text, so "after" must not be read. The literal is split because "a" and
  // "f" would otherwise count as further hex digits.
  std::string input = tree.MakeFile("stdin.txt", "typed\r\nlines\x1a" "after");
  // Keeps the real standard input so that it can be put back below.
  int saved = dup(STDIN_FILENO);
  int fd = open(input.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  dup2(fd, STDIN_FILENO);
  close(fd);
  std::vector<std::string> lines;
  {
    // The inner scope destroys the file before descriptor 0 is checked.
    auto file = dos.OpenText("");
    ASSERT_EQ(file.error, kDosOk);
    ASSERT_NE(file.value, nullptr);
    lines = ReadLines(*file.value);
  }
  // Standard input stays open after the file is dropped.
  EXPECT_NE(fcntl(STDIN_FILENO, F_GETFD), -1);
  dup2(saved, STDIN_FILENO);
  close(saved);
  // Compared after the standard input is back, so a mismatch cannot leave it replaced.
  EXPECT_EQ(lines, (std::vector<std::string>{"typed", "lines"}));
}

// An endless file (a link to /dev/zero) is one line that never ends: the
// break check before every read lets Ctrl-C end it.
TEST_F(PosixDosTest, EveryReadOfATextFileRunsTheBreakCheckFirst) {
  ScopedCurrentDir here(tree.Root());
  ASSERT_EQ(symlink("/dev/zero", tree.Path("endless.txt").c_str()), 0);
  int reads = 0;
  // The hook counts the reads and ends the program at the 50th, before its bytes are fetched.
  // ReadLine meets no line end in the zeros, so this is its way out.
  PosixDos breaking{{}, "", [&reads] {
                      if (++reads == 50) EndProgram(kBreakExitCode);
                    }};
  auto file = breaking.OpenText("ENDLESS.TXT");
  ASSERT_TRUE(file.Ok());
  int code = 0;
  try {
    file.value->ReadLine(80);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, kBreakExitCode);
  // Exactly 50 also shows that nothing was read once the program had been ended.
  EXPECT_EQ(reads, 50);
}

TEST_F(PosixDosTest, AReadFailureIsARuntimeErrorNamingTheFile) {
  // A directory opened as a byte source fails on read with EISDIR.
  int fd = open(tree.Path("src").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  // Built directly, because OpenText would refuse the directory before a read could fail.
  TextFile file(FdByteSource(fd, true), "C:\\SRC\\PROG.PAS");
  try {
    // Finding out whether the file is at its end takes a read, so the error already comes here.
    file.AtEnd();
    FAIL() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Report(), "Runtime error 100 at reading C:\\SRC\\PROG.PAS.");
  }
}

}  // namespace

namespace {

// A read that a signal interrupts goes on: the reader gets the bytes that
// come after it, not a failure.
TEST(FdByteSourceTest, AnInterruptedReadGoesOn) {
  // The handler is set before the writer starts, because SIGUSR1 would end the process by default.
  struct sigaction quiet = {}, before = {};
  quiet.sa_handler = [](int) {};  // no SA_RESTART: read(2) fails with EINTR
  sigaction(SIGUSR1, &quiet, &before);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::atomic<bool> reading = false;
  std::unique_ptr<ByteSource> source = FdByteSource(ends[0], true, [&reading] { reading = true; });
  // Taken outside the thread: the signals must hit the one that reads, not the writer.
  pthread_t reader = pthread_self();
  std::thread writer([&] {
    while (!reading) std::this_thread::yield();
    // The reader waits in read(2), the pipe being empty: each signal
    // interrupts that wait.
    for (int i = 0; i < 20; ++i) {
      // The first signal may come between the hook and the read; with 20 of them a millisecond
      // apart, later ones find the reader waiting.
      pthread_kill(reader, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(write(ends[1], "late", 4), 4);
    // Closing the write end gives the reader its end of input; without it the loop below would
    // wait for ever.
    close(ends[1]);
  });
  std::string got;
  char buffer[16];
  for (DosResult<std::size_t> read; (read = source->Read(buffer, sizeof buffer)).value > 0;) {
    ASSERT_TRUE(read.Ok()) << read.reason;
    got.append(buffer, read.value);
  }
  // The thread is joined before the old handler returns, so no late signal can meet the default
  // action.
  writer.join();
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(got, "late");
}

TEST(FdByteSourceTest, AFailedReadCarriesTheHostsReason) {
  int fd = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::unique_ptr<ByteSource> source = FdByteSource(fd, true);
  char buffer[16];
  DosResult<std::size_t> read = source->Read(buffer, sizeof buffer);
  EXPECT_EQ(read.error, kDiskReadError);
  // The host's text travels beside the DOS code, which alone would not tell why the read failed.
  EXPECT_EQ(read.reason, "Is a directory");
}

}  // namespace
