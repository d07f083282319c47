// The host's file batches, through PosixToolHost::NewFileBatch.
#include "platform/host/hidden_batch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/host/host_test_support.h"
#include "platform/host/posix_tool_host.h"
#include "platform/host/terminal_signals.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(HiddenBatchTest, ABatchTakesItsNamesOnlyAtCommit) {
  ScratchDir dir;
  std::string old = dir.MakeFile("old.png", "old bytes");
  chmod(old.c_str(), 0640);
  std::ostringstream errors;
  PosixToolHost host(errors);
  {
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    for (const char* name : {"old.png", "new.png"}) {
      DosResult<ByteOutput*> file = batch->Add(dir.Path(name));
      ASSERT_TRUE(file.Ok()) << file.reason;
      EXPECT_TRUE(file.value->Write(std::string("new ") + name).Ok());
    }
    EXPECT_EQ(ReadWholeFile(old), "old bytes");
    ASSERT_TRUE(batch->Commit().Ok());
  }
  EXPECT_EQ(Listing(dir.Root()), "new.png\nold.png\n");
  EXPECT_EQ(ReadWholeFile(old), "new old.png");
  EXPECT_EQ(ReadWholeFile(dir.Path("new.png")), "new new.png");
  EXPECT_EQ(ModeOf(old), 0640u) << "a replaced file keeps its permissions";
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(dir.Path("new.png")), 0666u & ~mask);
}

TEST(HiddenBatchTest, ABatchDroppedUncommittedLeavesNothing) {
  ScratchDir dir;
  dir.MakeFile("keep.pdf", "kept");
  std::ostringstream errors;
  PosixToolHost host(errors);
  {
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    for (const char* name : {"keep.pdf", "other.pdf"})
      ASSERT_TRUE(batch->Add(dir.Path(name)).value->Write("half").Ok());
    EXPECT_NE(Listing(dir.Root()), "keep.pdf\n") << "the hidden directory is there meanwhile";
  }
  EXPECT_EQ(Listing(dir.Root()), "keep.pdf\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("keep.pdf")), "kept");
}

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

// The protected file is refused under each of its names; another file of
// the same bytes is not.
TEST(HiddenBatchTest, ABatchRefusesEveryNameOfTheProtectedFile) {
  ScratchDir dir;
  std::string input = dir.MakeFile("in.prn", "stream");
  ASSERT_EQ(link(input.c_str(), dir.Path("hard.pdf").c_str()), 0);
  ASSERT_EQ(symlink("in.prn", dir.Path("soft.pdf").c_str()), 0);
  dir.MakeFile("copy.pdf", "stream");
  std::ostringstream errors;
  PosixToolHost host(errors);
  std::unique_ptr<FileBatch> batch = host.NewFileBatch();
  batch->Protect(IdentityOfPath(input));
  for (const char* name : {"in.prn", "hard.pdf", "soft.pdf"}) {
    DosResult<ByteOutput*> refused = batch->Add(dir.Path(name));
    EXPECT_FALSE(refused.Ok()) << name;
    EXPECT_EQ(refused.reason, "it is the input file") << name;
  }
  DosResult<ByteOutput*> copy = batch->Add(dir.Path("copy.pdf"));
  ASSERT_TRUE(copy.Ok()) << copy.reason;
  ASSERT_TRUE(copy.value->Write("new").Ok());
  ASSERT_TRUE(batch->Commit().Ok());
  EXPECT_EQ(ReadWholeFile(input), "stream");
  EXPECT_EQ(ReadWholeFile(dir.Path("copy.pdf")), "new");
}

// What RemoveAtCommit picks goes at Commit, after the new files have
// their names: regular files only, never one the batch wrote, nor the
// protected file; nothing goes from a batch that is not committed.
TEST(HiddenBatchTest, ACommitRemovesTheStaleFilesItIsGiven) {
  ScratchDir dir;
  for (const char* name : {"o-1.png", "o-2.png", "o-3.png", "o-4.png", "keep.png"})
    dir.MakeFile(name, "old");
  dir.MakeDir("o-5.png");
  ASSERT_EQ(symlink("keep.png", dir.Path("o-6.png").c_str()), 0);
  std::string input = dir.MakeFile("o-7.png", "stream");
  auto stale = [](const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.starts_with("o-") && name.ends_with(".png");
  };
  std::ostringstream errors;
  PosixToolHost host(errors);
  {
    std::unique_ptr<FileBatch> dropped = host.NewFileBatch();
    dropped->RemoveAtCommit(dir.Path("o.png"), stale);
    ASSERT_TRUE(dropped->Add(dir.Path("o-1.png")).Ok());
  }
  EXPECT_EQ(Listing(dir.Root()), "keep.png\no-1.png\no-2.png\no-3.png\no-4.png\no-5.png\no-6.png\no-7.png\n");
  {
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    batch->Protect(IdentityOfPath(input));
    batch->RemoveAtCommit(dir.Path("o.png"), stale);
    DosResult<ByteOutput*> page = batch->Add(dir.Path("o-1.png"));
    ASSERT_TRUE(page.Ok()) << page.reason;
    ASSERT_TRUE(page.value->Write("new").Ok());
    ASSERT_TRUE(batch->Commit().Ok());
  }
  EXPECT_EQ(Listing(dir.Root()), "keep.png\no-1.png\no-5.png\no-6.png\no-7.png\n");
  EXPECT_EQ(ReadWholeFile(dir.Path("o-1.png")), "new");
  EXPECT_EQ(ReadWholeFile(input), "stream");
}

// A child that holds a batch for `path` with one file written, until it
// is killed; its number once the batch is there, or -1. `numbered_after`:
// the name given to RemoveAtCommit first, or "".
pid_t HoldABatch(const std::string& path, const std::string& numbered_after = "") {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    std::ostringstream errors;
    PosixToolHost host(errors);
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    if (!numbered_after.empty())
      batch->RemoveAtCommit(numbered_after, [](const std::string&) { return false; });
    DosResult<ByteOutput*> file = batch->Add(path);
    if (!file.Ok() || !file.value->Write("half").Ok()) _exit(3);
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(4);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  bool held = child > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (child > 0 && !held) waitpid(child, nullptr, 0);
  return held ? child : -1;
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// SIGKILL leaves a hidden directory behind, which no handler can remove;
// the next batch for the name removes it, and never one whose batch is
// alive (it holds the directory's lock), whatever its age.
TEST(HiddenBatchTest, TheNextBatchRemovesWhatAKilledOneLeft) {
  ScratchDir dir;
  dir.MakeFile("other.pdf", "other");
  std::string out = dir.Path("out.pdf");
  pid_t killed = HoldABatch(out);
  ASSERT_GT(killed, 0);
  Kill(killed);
  std::string left = Listing(dir.Root());
  ASSERT_TRUE(left.starts_with(".out.pdf.")) << left;

  pid_t alive = HoldABatch(out);
  ASSERT_GT(alive, 0);
  std::string held = Listing(dir.Root());
  EXPECT_EQ(held.find(left.substr(0, left.find('\n'))), std::string::npos)
      << "the killed batch's directory is gone: " << held;
  ASSERT_TRUE(held.starts_with(".out.pdf.")) << held;
  std::ostringstream errors;
  PosixToolHost host(errors);
  {
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    DosResult<ByteOutput*> file = batch->Add(out);
    ASSERT_TRUE(file.Ok()) << file.reason;
    ASSERT_TRUE(file.value->Write("whole").Ok());
    ASSERT_TRUE(batch->Commit().Ok());
  }
  EXPECT_EQ(Listing(dir.Root()), held.substr(0, held.find('\n') + 1) + "other.pdf\nout.pdf\n")
      << "the live batch's directory stays";
  Kill(alive);
  {
    std::unique_ptr<FileBatch> batch = host.NewFileBatch();
    ASSERT_TRUE(batch->Add(out).Ok());
  }
  EXPECT_EQ(Listing(dir.Root()), "other.pdf\nout.pdf\n");
  EXPECT_EQ(ReadWholeFile(out), "whole");
}

// Numbered files take the hidden directory's name from what they are
// numbered after, so that a killed run is cleaned up whichever page the
// next run starts with, also by a run of one page under that name.
TEST(HiddenBatchTest, NumberedFilesAreCleanedUpByTheNameTheyAreNumberedAfter) {
  for (bool numbered_again : {true, false}) {
    ScratchDir dir;
    pid_t killed = HoldABatch(dir.Path("o-3.png"), dir.Path("o.png"));
    ASSERT_GT(killed, 0);
    Kill(killed);
    ASSERT_TRUE(Listing(dir.Root()).starts_with(".o.png.")) << Listing(dir.Root());
    std::ostringstream errors;
    PosixToolHost host(errors);
    {
      std::unique_ptr<FileBatch> batch = host.NewFileBatch();
      if (numbered_again)
        batch->RemoveAtCommit(dir.Path("o.png"), [](const std::string&) { return false; });
      DosResult<ByteOutput*> file = batch->Add(dir.Path(numbered_again ? "o-1.png" : "o.png"));
      ASSERT_TRUE(file.Ok()) << file.reason;
      ASSERT_TRUE(batch->Commit().Ok());
    }
    EXPECT_EQ(Listing(dir.Root()), numbered_again ? "o-1.png\n" : "o.png\n");
  }
}

// The output's directory renamed while the batch is written: the files
// take their names in it where it now is, and a batch dropped there
// leaves nothing.
TEST(HiddenBatchTest, ABatchFollowsItsDirectoryWhenItIsRenamed) {
  for (bool commit : {true, false}) {
    ScratchDir dir;
    dir.MakeDir("before");
    std::ostringstream errors;
    PosixToolHost host(errors);
    {
      std::unique_ptr<FileBatch> batch = host.NewFileBatch();
      for (const char* name : {"before/o-1.png", "before/o-2.png"}) {
        DosResult<ByteOutput*> file = batch->Add(dir.Path(name));
        ASSERT_TRUE(file.Ok()) << file.reason;
        ASSERT_TRUE(file.value->Write(name).Ok());
      }
      ASSERT_EQ(rename(dir.Path("before").c_str(), dir.Path("after").c_str()), 0);
      if (commit) {
        ASSERT_TRUE(batch->Commit().Ok());
      }
    }
    EXPECT_EQ(Listing(dir.Root()), "after\n");
    EXPECT_EQ(Listing(dir.Path("after")), commit ? "o-1.png\no-2.png\n" : "") << commit;
    if (commit) {
      EXPECT_EQ(ReadWholeFile(dir.Path("after/o-2.png")), "before/o-2.png");
    }
  }
}

// A name that is a device is written to, not replaced.
TEST(HiddenBatchTest, ADeviceIsWrittenToDirectly) {
  std::ostringstream errors;
  PosixToolHost host(errors);
  std::unique_ptr<FileBatch> batch = host.NewFileBatch();
  DosResult<ByteOutput*> null = batch->Add("/dev/null");
  ASSERT_TRUE(null.Ok()) << null.reason;
  EXPECT_TRUE(null.value->Write("bytes").Ok());
  EXPECT_TRUE(batch->Commit().Ok());
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  DosResult<ByteOutput*> full = batch->Add("/dev/full");
  ASSERT_TRUE(full.Ok());
  DosResult<Done> written = full.value->Write("bytes");
  EXPECT_EQ(written.reason, "No space left on device");
  EXPECT_EQ(full.value->Write("more").reason, "No space left on device");
}

TEST(HiddenBatchTest, AnEndingSignalRemovesTheHiddenFiles) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    ScratchDir dir;
    dir.MakeFile("keep.png", "kept");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would leave one
      InstallRestoreOnSignals(nullptr);
      InstallEndOnInterrupt();
      std::ostringstream errors;
      PosixToolHost host(errors);
      std::unique_ptr<FileBatch> batch = host.NewFileBatch();
      for (int page = 1; page <= 12; ++page) {
        DosResult<ByteOutput*> file = batch->Add(dir.Path("keep-" + std::to_string(page) + ".png"));
        if (!file.Ok() || !file.value->Write("page").Ok()) _exit(3);
      }
      raise(signal);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Listing(dir.Root()), "keep.png\n") << signal;
  }
}

// The pager still shows the text when a signal ends the program: the end
// waits for it, so that the shell does not take the terminal back first.
}  // namespace
