/*
 * Checks the name translation against real files in a scratch directory, since case matching
 * depends on what the directories hold. The fixture builds a small tree with mixed-case names, and
 * most tests feed tables of DOS names through ToHostPath or MatchNameCase and compare the exact
 * host path. The opposite direction is tested without the fixture, partly on plain strings and
 * partly from a changed current directory.
 */
#include "platform/host/dos_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/dos.h"
#include "platform/host/host_test_support.h"

namespace {

// "/tmp/x/y" as the DOS user types it: "C:\TMP\X\Y" (upper case, "\").
std::string DosUpper(const std::string& host_path) {
  // `host_path` must be absolute for the result to be absolute too; a relative one would give a
  // drive-relative name such as "C:DOCS".
  std::string dos = "C:" + host_path;
  for (char& ch : dos) {
    if (ch == '/') ch = '\\';
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return dos;
}

struct PathCase {
  std::string dos;
  std::string host;
};

// Passes an empty information directory, so "\Print" has no special meaning in these cases. Each
// failure prints the DOS name that caused it.
void ExpectHostPaths(const std::vector<PathCase>& cases) {
  for (const PathCase& c : cases) {
    DosResult<std::string> path = ToHostPath(c.dos, "");
    EXPECT_EQ(path.error, kDosOk) << c.dos;
    EXPECT_EQ(path.value, c.host) << c.dos;
  }
}

class DosPathsTest : public ::testing::Test {
 protected:
  // "MiXed" and "mixed" side by side need a host file system that tells case apart.
  void SetUp() override {
    tree.MakeFile("Docs/Report.TXT", "r");
    tree.MakeFile("Docs/prog.hdr", "h");
    tree.MakeDir("MiXed");
    tree.MakeDir("mixed");
    tree.MakeFile("info/Vemtal.Txt", "i");
  }
  ScratchDir tree;
};

// The upper-case rows also change the scratch root itself, so every component from "/" down has to
// be matched, not just the last two. Where "NoDir" is missing, the rest of the name comes back as
// typed.
TEST_F(DosPathsTest, DriveFormsAndSeparatorsNameTheSameHostPath) {
  const std::string& root = tree.Root();
  std::string backslashed = root;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ExpectHostPaths({
      {"C:" + backslashed + "\\Docs\\Report.TXT", root + "/Docs/Report.TXT"},
      {"c:" + root + "/Docs/Report.TXT", root + "/Docs/Report.TXT"},
      {root + "/Docs\\Report.TXT", root + "/Docs/Report.TXT"},
      {DosUpper(root + "/docs/report.txt"), root + "/Docs/Report.TXT"},
      {DosUpper(root + "/DOCS/PROG.HDR"), root + "/Docs/prog.hdr"},
      {root + "//Docs\\\\Report.TXT", root + "/Docs/Report.TXT"},
      {root + "/Docs/", root + "/Docs/"},  // a trailing separator stays
      {root + "/Docs/none.txt", root + "/Docs/none.txt"},
      {root + "/NoDir/x.txt", root + "/NoDir/x.txt"},
      {"C:\\", "/"},
      {"c:/", "/"},
  });
}

TEST_F(DosPathsTest, CaseMatchingPrefersTheExactNameThenTheFirstInByteOrder) {
  struct Case {
    std::string name;
    std::string match;
  } cases[] = {
      {"mixed", "mixed"},   // exact wins over the earlier "MiXed"
      {"MiXed", "MiXed"},
      {"MIXED", "MiXed"},   // "M" (77) sorts before "m" (109)
      {"mIxEd", "MiXed"},
      {"Missing", "Missing"},
      {"..", ".."},
  };
  // "Missing" has no match in any case and returns unchanged, which lets a caller create a new
  // file under the name given.
  for (const Case& c : cases)
    EXPECT_EQ(MatchNameCase(tree.Root(), c.name), c.match) << c.name;
}

TEST_F(DosPathsTest, RelativeNamesStayRelativeToTheCurrentDirectory) {
  // From inside Docs, "..\DOCS\prog.HDR" first steps up, then finds "Docs" in the parent and
  // "prog.hdr" in that, so matching follows the walk and not the starting directory.
  ScopedCurrentDir here(tree.Path("Docs"));
  ExpectHostPaths({
      {"REPORT.TXT", "Report.TXT"},
      {"c:report.txt", "Report.TXT"},  // C: alone is the current directory
      {"..\\DOCS\\prog.HDR", "../Docs/prog.hdr"},
      {"..\\mixed", "../mixed"},
      {"", "."},
      {"C:", "."},
  });
}

TEST_F(DosPathsTest, NamesThatCannotBeHostPathsAreErrors) {
  // The last row gives its length explicitly because a string built from the bare literal would
  // end at the embedded NUL and the case would test nothing.
  struct Case {
    std::string dos;
    int error;
  } cases[] = {
      {"D:\\DOS", kDosInvalidDrive},
      {"a:list.pas", kDosInvalidDrive},
      {"z:", kDosInvalidDrive},
      {std::string("C:\\tmp\\a\0b", 11), kDosPathNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.dos, "").error, c.error) << c.dos;
}

TEST_F(DosPathsTest, PrintOfTheDriveIsTheInformationDirectory) {
  // The information directory replaces the first component as it stands: with "\Print" alone the
  // result is exactly `info`, with no slash added. "\Printer" shows that the whole component is
  // compared, not a prefix.
  std::string info = tree.Path("info");
  struct Case {
    std::string dos;
    std::string info_dir;
    std::string host;
  } cases[] = {
      {"\\Print\\Vemtal.Txt", info, info + "/Vemtal.Txt"},
      {"C:\\PRINT\\VEMTAL.TXT", info, info + "/Vemtal.Txt"},
      {"c:/print/vemtal.txt", info, info + "/Vemtal.Txt"},
      {"\\Print", info, info},
      {"Print\\Vemtal.Txt", info, "Print/Vemtal.Txt"},     // relative: not it
      {"\\Printer\\Vemtal.Txt", info, "/Printer/Vemtal.Txt"},
      {"\\Print\\Vemtal.Txt", "", "/Print/Vemtal.Txt"},    // none configured
  };
  for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.dos, c.info_dir).value, c.host) << c.dos;
}

TEST_F(DosPathsTest, LongPathsAreNeverCut) {
  std::string deep = "a_directory_name_of_some_length/another_directory_name_too/"
                     "and_a_third_one_to_pass_sixty_four/File.Txt";
  std::string host = tree.MakeFile(deep, "x");
  // Stops the test if the path is too short to prove anything about long names.
  ASSERT_GT(host.size(), 64u);
  EXPECT_EQ(ToHostPath(DosUpper(host), "").value, host);
}

TEST(DosFormTest, HostPathsInDosForm) {
  struct Case {
    std::string host;
    std::string dos;
  } cases[] = {
      {"/", "C:\\"},
      {"/home/me", "C:\\home\\me"},
      {"/home/Me/", "C:\\home\\Me"},
      {"//srv", "C:\\srv"},
  };
  // Leading slashes collapse into the one after the drive, so "//srv" gives "C:\srv". A trailing
  // slash is dropped, except that "/" keeps its backslash as "C:\".
  for (const Case& c : cases) EXPECT_EQ(DosFormOfHostPath(c.host), c.dos) << c.host;
}

TEST(DosFormTest, CurrentDirectoryIsReportedDosStyleWithHostCase) {
  ScratchDir tree;
  std::string dir = tree.MakeDir("Work Dir/Sub");
  ScopedCurrentDir here(dir);
  // The expected text keeps the host's case and the space in "Work Dir"; only the separators
  // change.
  std::string expected = "C:" + dir;
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(DosCurrentDirectory(), expected);
}

}  // namespace
