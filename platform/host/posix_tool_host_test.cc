/*
 * Checks the host against the real file system and real processes: first the reasons given for
 * failed opens, then, in a forked child, that death by a signal waits until the pager has
 * finished.
 */
#include "platform/host/posix_tool_host.h"

#include "platform/host/posix_pager.h"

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
#include "platform/host/posix_pager.h"
#include "platform/host/terminal_signals.h"

namespace {

TEST(PosixToolHostTest, FailuresCarryTheHostsReason) {
  ScratchDir dir;
  dir.MakeDir("sub");
  std::ostringstream errors;
  PosixToolHost host(errors);
  const struct {
    std::string path;
    const char* reason;
  } inputs[] = {
      {dir.Path("missing.prn"), "No such file or directory"},
      {dir.Path("sub"), "Is a directory"},
  };
  for (const auto& c : inputs) EXPECT_EQ(host.OpenInput(c.path).reason, c.reason) << c.path;
  std::unique_ptr<FileBatch> batch = host.NewFileBatch();
  EXPECT_EQ(batch->Add(dir.Path("no/such/dir.pdf")).reason, "No such file or directory");
  EXPECT_EQ(batch->Add(dir.Path("sub")).reason, "Is a directory");
  // The refused Adds must leave only the directory made above.
  EXPECT_EQ(Listing(dir.Root()), "sub\n");
}

// A signal that ends the program takes the hidden files with it.
TEST(PosixToolHostTest, AnEndingSignalWaitsForThePager) {
  ScratchDir dir;
  std::string marker = dir.Path("pager-done");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallRestoreOnSignals(nullptr);
    // The marker is written only once cat has seen its input end, so it shows that the pager ran
    // to completion.
    setenv("PAGER", ("cat >/dev/null; echo done >" + marker).c_str(), 1);
    std::ostringstream errors;
    PosixToolHost host(errors, StartPager);
    std::unique_ptr<ByteOutput> pager = host.OpenPager();
    if (!pager || !pager->Write("a page\n").Ok()) _exit(3);
    raise(SIGTERM);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child's own exits fail here: _exit(3) gives status 768, which is no death by signal.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // Read straight after waitpid, without polling: the marker must exist before the child dies.
  EXPECT_EQ(ReadWholeFile(marker), "done\n");
}

}  // namespace
