#include "platform/host/posix_output_files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/host_test_support.h"
#include "platform/program_end.h"

namespace {

TEST(PosixOutputFilesTest, NewFileIsCreatedEmptyAndFilledAtTheEnd) {
  ScratchDir dir;
  PosixOutputFiles files;
  DosResult<std::unique_ptr<OutputFile>> opened = files.Open(dir.Path("COLORS.dos"));
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  EXPECT_EQ(opened.reason, "");
  EXPECT_TRUE(std::filesystem::exists(dir.Path("COLORS.dos")));
  EXPECT_EQ(ReadWholeFile(dir.Path("COLORS.dos")), "");
  opened.value->ReplaceAndClose("\x1b[37;40m\r\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("COLORS.dos")), "\x1b[37;40m\r\n");
}

// An existing file keeps what it holds until the end; then a longer old
// content is gone entirely, not just overwritten at the front.
TEST(PosixOutputFilesTest, ExistingFileIsKeptUntilReplaced) {
  ScratchDir dir;
  const std::string old = "a much longer line that was here before\r\n";
  dir.MakeFile("colors.dos", old);
  PosixOutputFiles files;
  {
    DosResult<std::unique_ptr<OutputFile>> opened = files.Open(dir.Path("colors.dos"));
    ASSERT_TRUE(opened.Ok());
  }  // dropped without a replace, as when the run is broken off
  // The destructor only closes the descriptor, so giving up an opened file leaves its content
  // alone.
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), old);
  DosResult<std::unique_ptr<OutputFile>> opened = files.Open(dir.Path("colors.dos"));
  ASSERT_TRUE(opened.Ok());
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), old);
  opened.value->ReplaceAndClose("new\r\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), "new\r\n");
}

// A new line that cannot be written whole (past the file-size limit, as
// on a full disk) leaves the old one as it was; one that can replaces it.
TEST(PosixOutputFilesTest, AFailedReplaceKeepsTheOldContent) {
  const std::string kNew = "\x1b[1;33;44m\r\n";  // 12 bytes
  // Overwrite first appends the 12 new bytes behind the old ones, so the limit must cover both
  // lengths. With 5 old bytes and a limit of 8, three bytes fit at offset 5, the next write fails
  // and the file is cut back to 5. With 32 old bytes the append ends at 44, within 64, so the
  // replace goes through and the file is cut to 12.
  struct Case {
    std::string old;
    rlim_t limit;
    std::string after;
  } cases[] = {
      {"\x1b[0;32;40m\r\n", 0, "\x1b[0;32;40m\r\n"},
      {"\x1b[0;32;40m\r\n", 4, "\x1b[0;32;40m\r\n"},  // room for a part only
      {"old\r\n", 8, "old\r\n"},
      {"a longer line than the new one\r\n", 64, kNew},
      {"old\r\n", RLIM_INFINITY, kNew},
  };
  // By default SIGXFSZ kills a process that writes past the limit; when it is ignored, the write
  // fails with EFBIG and ReplaceAndClose can raise its error.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    ScratchDir dir;
    std::string path = dir.MakeFile("colors.dos", c.old);
    DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(path);
    ASSERT_TRUE(opened.Ok()) << opened.reason;
    // The limit comes after MakeFile, which has to write the old content unhindered. Only the soft
    // limit is lowered, so that an ordinary process may raise it again, and it is capped at the
    // hard limit because setrlimit refuses more.
    struct rlimit limit = saved;
    limit.rlim_cur = std::min(c.limit, saved.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
    int number = 0;
    try {
      opened.value->ReplaceAndClose(kNew);
    } catch (const RuntimeError& error) {
      number = error.number;
    }
    // Restored before the next round, whose MakeFile writes under the normal limit again.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(number, c.after == kNew ? 0 : kDiskWriteError);
    EXPECT_EQ(ReadWholeFile(path), c.after);
  }
  signal(SIGXFSZ, previous);
}

// The file is written in place: its other names still show the new line.
TEST(PosixOutputFilesTest, AReplacedFileKeepsItsLinksAndMode) {
  ScratchDir dir;
  std::string path = dir.MakeFile("colors.dos", "old line here\r\n");
  chmod(path.c_str(), 0640);
  ASSERT_EQ(link(path.c_str(), dir.Path("other.dos").c_str()), 0);
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(path);
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  opened.value->ReplaceAndClose("new\r\n");
  // Both names lead to one inode, so this fails if the new content is put into a fresh file and
  // renamed over the old one.
  EXPECT_EQ(ReadWholeFile(dir.Path("other.dos")), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The host's calls, but the `nth` call of one kind fails with EIO, as on
// a failing disk, having done nothing.
class FailingCalls : public FileCalls {
 public:
  enum Kind { kNone, kPwrite, kFtruncate, kFsync, kClose, kRename };
  FailingCalls(Kind kind, int nth) : kind_(kind), nth_(nth) {}
  ssize_t Pwrite(int fd, const char* bytes, std::size_t size, off_t offset) override {
    return Fails(kPwrite) ? -1 : FileCalls::Pwrite(fd, bytes, size, offset);
  }
  int Ftruncate(int fd, off_t length) override {
    return Fails(kFtruncate) ? -1 : FileCalls::Ftruncate(fd, length);
  }
  int Fsync(int fd) override { return Fails(kFsync) ? -1 : FileCalls::Fsync(fd); }
  int Close(int fd) override {
    if (!Fails(kClose)) return FileCalls::Close(fd);
    FileCalls::Close(fd);  // the handle is gone all the same, as close(2) leaves it
    return -1;
  }
  int Rename(const char* from, const char* to) override {
    return Fails(kRename) ? -1 : FileCalls::Rename(from, to);
  }

 private:
  bool Fails(Kind kind) {
    if (kind != kind_ || ++calls_ != nth_) return false;
    errno = EIO;
    return true;
  }
  Kind kind_;
  int nth_;
  int calls_ = 0;
};

// An EIO at any step of the replace leaves the file with its old line or
// its new one, never a mix of them, and no other file beside it. A file of
// one name gets the new line through a file made beside it; one with
// another name (a hard link) is written in place.
TEST(PosixOutputFilesTest, AnEioAtAnyStepLeavesTheOldOrTheNewLine) {
  const std::string kOld = "a much longer line that was here before\r\n";
  const std::string kNew = "\x1b[1;33;44m\r\n";
  using K = FailingCalls;
  struct Case {
    const char* name;
    bool linked;  // the file has a second name
    FailingCalls::Kind kind;
    int nth;
    bool fails;  // the run ends with the disk write error
    std::string after;
  } cases[] = {
      {"Beside", false, K::kNone, 0, false, kNew},
      {"WriteBeside", false, K::kPwrite, 1, true, kOld},
      {"FlushBeside", false, K::kFsync, 1, true, kOld},
      {"CloseBeside", false, K::kClose, 1, true, kOld},
      {"RenameOverTheOld", false, K::kRename, 1, true, kOld},
      {"InPlace", true, K::kNone, 0, false, kNew},
      {"WriteBehindTheOld", true, K::kPwrite, 1, true, kOld},
      {"WriteOverTheOld", true, K::kPwrite, 2, true, kOld},
      {"CutToTheNew", true, K::kFtruncate, 1, true, kOld},
      {"CloseInPlace", true, K::kClose, 1, true, kNew},  // the line was whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::string path = dir.MakeFile("colors.dos", kOld);
    if (c.linked) {
      ASSERT_EQ(link(path.c_str(), dir.Path("other.dos").c_str()), 0);
    }
    FailingCalls calls(c.kind, c.nth);
    DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles(calls).Open(path);
    ASSERT_TRUE(opened.Ok()) << opened.reason;
    int number = 0;
    try {
      opened.value->ReplaceAndClose(kNew);
    } catch (const RuntimeError& error) {
      number = error.number;
    }
    EXPECT_EQ(number, c.fails ? kDiskWriteError : 0);
    EXPECT_EQ(ReadWholeFile(path), c.after);
    if (c.linked) {
      EXPECT_EQ(ReadWholeFile(dir.Path("other.dos")), c.after);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Root()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"colors.dos"};
    if (c.linked) expected.push_back("other.dos");
    EXPECT_EQ(names, expected);
  }
}

// A file of one name is replaced by a file with its mode and owner.
TEST(PosixOutputFilesTest, AFileReplacedBesideKeepsItsMode) {
  ScratchDir dir;
  std::string path = dir.MakeFile("colors.dos", "old line here\r\n");
  chmod(path.c_str(), 0604);
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(path);
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  opened.value->ReplaceAndClose("new\r\n");
  EXPECT_EQ(ReadWholeFile(path), "new\r\n");
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// Where no file can be made beside it, the file gets its new line in
// place; a name that is a symbolic link stays one, and its file gets the
// line.
TEST(PosixOutputFilesTest, WhereNothingCanBeMadeBesideItTheFileIsWrittenInPlace) {
  ScratchDir dir;
  dir.OpenToOthers();
  std::string locked = dir.MakeDir("locked");
  std::string in_locked = dir.MakeFile("locked/colors.dos", "a longer old line\r\n");
  chmod(in_locked.c_str(), 0666);
  chmod(locked.c_str(), geteuid() == 0 ? 0755 : 0555);  // root's: closed to "nobody"
  int replaced = AsUnprivileged([&] {
    DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(in_locked);
    if (!opened.Ok()) return 1;
    try {
      opened.value->ReplaceAndClose("new\r\n");
    } catch (const RuntimeError&) {
      return 2;
    }
    return 0;
  });
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(ReadWholeFile(in_locked), "new\r\n");

  std::string real = dir.MakeFile("real.dos", "old line\r\n");
  ASSERT_EQ(symlink("real.dos", dir.Path("link.dos").c_str()), 0);
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(dir.Path("link.dos"));
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  opened.value->ReplaceAndClose("new\r\n");
  EXPECT_EQ(ReadWholeFile(real), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.dos")));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Root()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.dos", "locked", "real.dos"}));
}

TEST(PosixOutputFilesTest, DosNamesFindTheirDirectoriesAndFiles) {
  ScratchDir dir;
  dir.MakeDir("Sub");
  dir.MakeFile("Sub/Old.dos", "old");
  ScopedCurrentDir here(dir.Root());
  PosixOutputFiles files;
  DosResult<std::unique_ptr<OutputFile>> opened = files.Open("SUB\\OLD.DOS");  // case as typed
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  opened.value->ReplaceAndClose("x");
  EXPECT_EQ(ReadWholeFile(dir.Path("Sub/Old.dos")), "x");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("Sub/OLD.DOS")));

  // A code-page-437 name becomes its UTF-8 form on the host.
  opened = files.Open("sub/gr\x81n.dos");
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  // Byte 0x81 is a small u with diaeresis in code page 437, U+00FC, which is C3 BC in UTF-8.
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Sub/gr\xc3\xbcn.dos")));
}

TEST(PosixOutputFilesTest, NamesThatCannotBeCreatedGiveTheHostsReason) {
  ScratchDir dir;
  dir.MakeDir("adir.dos");
  ScopedCurrentDir here(dir.Root());
  PosixOutputFiles files;
  // The first two reasons are strerror texts from the failed open call; the drive is refused
  // earlier, by ToHostPath, and gets its text from ReasonOfDosError.
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {"missing/colors.dos", "No such file or directory"},
      {"adir.dos", "Is a directory"},
      {"D:\\colors.dos", "Invalid drive"},
  };
  for (const Case& c : cases) {
    DosResult<std::unique_ptr<OutputFile>> opened = files.Open(c.name);
    EXPECT_FALSE(opened.Ok()) << c.name;
    EXPECT_EQ(opened.reason, c.reason) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("missing")));
}

TEST(PosixOutputFilesTest, ReadOnlyDirectoryIsRefused) {
  ScratchDir dir;
  dir.MakeDir("locked");
  chmod(dir.Path("locked").c_str(), 0555);
  dir.OpenToOthers();
  std::string name = dir.Path("locked/colors.dos");
  // Root passes over permission bits, so the open has to run without privileges. The body reports
  // through its exit value: 0 only for a refusal with exactly this reason.
  EXPECT_EQ(AsUnprivileged([&] {
              DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(name);
              return !opened.Ok() && opened.reason == "Permission denied" ? 0 : 1;
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(name));
}

// A FIFO that nobody reads is refused at once instead of holding the
// program at the open.
TEST(PosixOutputFilesTest, FifoWithoutReaderDoesNotHang) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.Path("pipe.dos").c_str(), 0600), 0);
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open(dir.Path("pipe.dos"));
  EXPECT_FALSE(opened.Ok());
  // This is the text of ENXIO, which a non-blocking open for writing gives on a FIFO without a
  // reader.
  EXPECT_EQ(opened.reason, "No such device or address");
}

TEST(PosixOutputFilesTest, FailedWriteIsARuntimeError) {
  // /dev/full opens normally but fails writes with ENOSPC. Being a device, it goes through
  // WriteAll, not through the append and cut used for regular files.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open("C:\\dev\\full");
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  try {
    opened.value->ReplaceAndClose("line\r\n");
    FAIL() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, kDiskWriteError);
    // The error names the file as the program typed it, not the host path it was mapped to.
    EXPECT_EQ(error.place, "writing C:\\dev\\full");
  }
}

}  // namespace
