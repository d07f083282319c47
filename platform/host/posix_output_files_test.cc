#include "platform/host/posix_output_files.h"

#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), old);
  DosResult<std::unique_ptr<OutputFile>> opened = files.Open(dir.Path("colors.dos"));
  ASSERT_TRUE(opened.Ok());
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), old);
  opened.value->ReplaceAndClose("new\r\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("colors.dos")), "new\r\n");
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
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Sub/gr\xc3\xbcn.dos")));
}

TEST(PosixOutputFilesTest, NamesThatCannotBeCreatedGiveTheHostsReason) {
  ScratchDir dir;
  dir.MakeDir("adir.dos");
  ScopedCurrentDir here(dir.Root());
  PosixOutputFiles files;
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
  EXPECT_EQ(opened.reason, "No such device or address");
}

TEST(PosixOutputFilesTest, FailedWriteIsARuntimeError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  DosResult<std::unique_ptr<OutputFile>> opened = PosixOutputFiles().Open("C:\\dev\\full");
  ASSERT_TRUE(opened.Ok()) << opened.reason;
  try {
    opened.value->ReplaceAndClose("line\r\n");
    FAIL() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, kDiskWriteError);
    EXPECT_EQ(error.place, "writing C:\\dev\\full");
  }
}

}  // namespace
