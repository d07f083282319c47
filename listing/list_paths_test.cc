/*
 * Checks how a listing's path is completed, shown and kept for opening. A table of paths and
 * second names runs through CheckListPaths on a test machine with a few directories; a row expects
 * either an exit code with its screen message, or the two resulting forms of the path. Two plain
 * tests cover the search pattern and the change from the host's UTF-8 to code page 437.
 */
#include "listing/list_paths.h"

#include <gtest/gtest.h>

#include "platform/testing/case_names.h"
#include "platform/testing/test_machine.h"

namespace {

TEST(SearchPattern, AddsTheBackslashOnlyWhenMissing) {
  EXPECT_EQ(SearchPattern("C:\\DOS"), "C:\\DOS\\*.*");
  EXPECT_EQ(SearchPattern("C:\\"), "C:\\*.*");
  std::string deep = "C:\\" + std::string(90, 'x');
  EXPECT_EQ(SearchPattern(deep), deep + "\\*.*");  // never cut
}

struct PathCase {
  std::string path, save_spec;
  int exit_code;          // -1: the check passes
  std::string message;    // the screen's first row
  std::string final_path;
  std::string host_path;  // the name that is opened
};

class CheckListPathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(CheckListPathsTest, StopsOnlyForAMissingPathOrAForeignSaveSpec) {
  const PathCase& c = GetParam();
  TestMachine pc;
  // Mixed case on purpose: an empty path must come back upper-cased in Path, yet unchanged in the
  // name to open.
  pc.dos.current_directory = "C:\\work\\Here";
  pc.dos.AddDirectory("C:\\DOS", {FakeFile("COMMAND.COM", 100)});
  pc.dos.AddDirectory("C:\\EMPTY");
  pc.dos.AddDirectory("C:\\M\xc3\xbcller");
  // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
  // "apek" is one.
  pc.dos.AddDirectory("C:\\\xc4\x8c" "apek");
  ListingProgram program;
  program.SyntaxName = "LISTER";
  ListSettings settings;
  settings.Path = c.path;
  settings.SaveSpec = c.save_spec;
  RunErrors errors;
  EXPECT_EQ(ExitCodeOf([&] { CheckListPaths(pc.machine, program, settings, errors); }),
            c.exit_code);
  EXPECT_EQ(pc.Row(1), c.message);
  if (c.exit_code == -1) {
    EXPECT_EQ(settings.Path, c.final_path);
    EXPECT_EQ(PathToOpen(settings), c.host_path);
  }
}

// A missing path counts 1 and a foreign second name adds 2, hence 3 for both. Just one trailing
// colon is dropped, so "prn::" is compared as "PRN:" and refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckListPathsTest,
    testing::Values(
        PathCase{"c:\\dos", "prn", -1, "", "C:\\DOS", "c:\\dos"},
        PathCase{"c:\\Dos", "Prn:", -1, "", "C:\\DOS", "c:\\Dos"},
        PathCase{"c:\\dos\\", "", -1, "", "C:\\DOS\\", "c:\\dos\\"},
        PathCase{"c:\\empty", "", -1, "", "C:\\EMPTY", "c:\\empty"},
        PathCase{"d:\\games", "", -1, "", "D:\\GAMES", "d:\\games"},  // another error passes
        PathCase{"", "", -1, "", "C:\\WORK\\HERE", "C:\\work\\Here"},
        PathCase{"c:\\dos", "lpt1", 1, "Bad filespec (2).", "", ""},
        PathCase{"c:\\dos", "prn::", 1, "Bad filespec (2).", "", ""},
        PathCase{"c:\\nowhere", "", 1, "Bad filespec (1).", "", ""},
        PathCase{"c:\\nowhere", "lpt1", 1, "Bad filespec (3).", "", ""},
        // Host names (UTF-8) are shown in code page 437 and opened as given.
        PathCase{"c:\\M\xc3\xbcller", "", -1, "", "C:\\M\x81LLER", "c:\\M\xc3\xbcller"},
        PathCase{"c:\\\xc4\x8c" "apek", "", -1, "", "C:\\?APEK", "c:\\\xc4\x8c" "apek"}),
    [](const auto& info) {
      return CaseNameFromText(info.index, std::string(info.param.path) + " " +
                                              info.param.save_spec);
    });

TEST(SetPathFromHost, ShowsCodePage437AndKeepsTheHostName) {
  ListSettings settings;
  // The accented capital, the escape byte and the stray FF each show as "?". Nothing is
  // upper-cased here, since CheckListPaths does that as a separate step.
  SetPathFromHost(settings, "C:\\home\\M\xc3\xbcller\\\xc4\x8c" "apek\x1b\xff");
  EXPECT_EQ(settings.Path, "C:\\home\\M\x81ller\\?apek??");
  EXPECT_EQ(PathToOpen(settings), "C:\\home\\M\xc3\xbcller\\\xc4\x8c" "apek\x1b\xff");
}

}  // namespace
