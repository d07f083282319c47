/*
 * Pins which of the two information directories is chosen, using real directories in a scratch
 * tree because the comparison resolves links on disk, and looks for the test binary itself in the
 * reported executable directory.
 */
#include "platform/host/info_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/host_test_support.h"

namespace {

TEST(InfoDirectoryTest, TheBuildTreeUsesTheSourceDirectory) {
  ScratchDir tree;
  std::string bin = tree.MakeDir("build/bin");
  std::string other = tree.MakeDir("usr/bin");
  std::filesystem::create_directory_symlink(bin, tree.Path("link"));
  InfoFileDirs dirs{bin.c_str(), "/src/vemtal", "/usr/share/printsuite"};
  struct Case {
    std::string exe_dir;
    std::string expected;
  } cases[] = {
      {bin, "/src/vemtal"},
      {bin + "/", "/src/vemtal"},
      {tree.Path("link"), "/src/vemtal"},  // the same directory by another name
      {other, "/usr/share/printsuite"},
      {"", "/usr/share/printsuite"},
  };
  for (const Case& c : cases) EXPECT_EQ(InfoDirectory(dirs, c.exe_dir), c.expected) << c.exe_dir;
  // With no build tree named, exe_dir plays no part in the choice, even though it is an existing
  // directory.
  InfoFileDirs installed{nullptr, nullptr, "/usr/share/printsuite"};
  EXPECT_EQ(InfoDirectory(installed, bin), "/usr/share/printsuite");
  InfoFileDirs relative{bin.c_str(), "/src/vemtal", "../share/printsuite"};
  // The parts are joined as text, so the ".." stays in the answer and /opt/suite/bin need not
  // exist.
  EXPECT_EQ(InfoDirectory(relative, "/opt/suite/bin"),
            "/opt/suite/bin/../share/printsuite");
  EXPECT_EQ(InfoDirectory(relative, bin), "/src/vemtal");
}

TEST(InfoDirectoryTest, TheRunningExecutableDirectoryHoldsThisTest) {
  std::string dir = RunningExecutableDir();
  ASSERT_FALSE(dir.empty());
  // This ties the test to a binary of exactly this name.
  EXPECT_TRUE(std::filesystem::exists(dir + "/platform_host_tests")) << dir;
}

}  // namespace
