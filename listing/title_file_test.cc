#include "listing/title_file.h"

#include <gtest/gtest.h>

#include "platform/testing/case_names.h"
#include "platform/testing/test_machine.h"

namespace {

TEST(TitleFileName, TheLastComponentsExtensionBecomesHdr) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"C:\\SRC\\MAIN.PAS", "C:\\SRC\\MAIN.HDR"},
      {"NOTES", "NOTES.HDR"},
      {"..\\SRC\\PROG.PAS", "..\\SRC\\PROG.HDR"},  // not the dots of ".."
      {"photo.jpeg", "photo.HDR"},                 // any length of extension
      {"archive.tar.gz", "archive.tar.HDR"},       // the last dot
      {".profile", ".profile.HDR"},                // a leading dot is the name's
      {"~/.config/notes", "~/.config/notes.HDR"},  // a dot in a directory
      {"C:PROG.PAS", "C:PROG.HDR"},
      {"src/v1.2/readme", "src/v1.2/readme.HDR"},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleFileName(c.path), c.title) << c.path;
  std::string deep = std::string(100, 'd') + "\\PROG.PAS";
  EXPECT_EQ(TitleFileName(deep), std::string(100, 'd') + "\\PROG.HDR");  // never cut
}

struct LookUpCase {
  std::string path;        // Path as the command line left it
  std::string typed;       // the answer to "Enter complete filespec: "
  std::vector<std::string> files;
  int exit_code;           // -1: the lookup returns
  std::string final_path;  // Path afterwards
  std::string host_path;   // the name that is opened
  std::string save_spec;
  std::string note;        // the screen's row after any question
};

class LookUpTitleFileTest : public testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpTitleFileTest, OpensTheFileAndLooksForItsTitle) {
  const LookUpCase& c = GetParam();
  TestMachine pc;
  for (const std::string& name : c.files) pc.dos.AddFile(name, "line\r\n");
  if (c.path.empty()) pc.keys().Type(c.typed + "\r");
  ListingProgram program;
  program.SyntaxName = "LISTER";
  ListSettings settings;
  settings.Path = c.path;
  settings.SaveSpec = "NIL";
  RunErrors errors;
  ListingFiles files;
  EXPECT_EQ(ExitCodeOf([&] { LookUpTitleFile(pc.machine, program, settings, errors, files); }),
            c.exit_code);
  int note_row = c.path.empty() ? 2 : 1;
  if (c.exit_code != -1) {
    EXPECT_TRUE(errors.FilespecError);
    EXPECT_EQ(pc.Row(note_row), "Bad filespec (1).");
    return;
  }
  EXPECT_EQ(settings.Path, c.final_path);
  EXPECT_EQ(PathToOpen(settings), c.host_path);
  EXPECT_EQ(settings.SaveSpec, c.save_spec);
  EXPECT_EQ(pc.Row(note_row), c.note);
  // The files stay open for the print.
  ASSERT_NE(files.text, nullptr);
  EXPECT_EQ(files.text->Name(), c.host_path);
  EXPECT_EQ(files.title != nullptr, !c.save_spec.empty());
  if (files.title) {
    EXPECT_EQ(files.title->Name(), c.save_spec);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookUpTitleFileTest,
    testing::Values(
        LookUpCase{"A:\\PROG.PAS", "", {"A:\\PROG.PAS", "A:\\PROG.HDR"}, -1,
                   "A:\\PROG.PAS", "A:\\PROG.PAS", "A:\\PROG.HDR", ""},
        // Typed in lower case: the heading shows it upper-cased, the title
        // file is found whatever its case.
        LookUpCase{"prog.pas", "", {"prog.pas", "prog.hdr"}, -1, "PROG.PAS",
                   "prog.pas", "prog.HDR", ""},
        LookUpCase{"C:\\SRC\\MAIN.PAS", "", {"C:\\SRC\\MAIN.PAS"}, -1,
                   "C:\\SRC\\MAIN.PAS", "C:\\SRC\\MAIN.PAS", "",
                   "MAIN.HDR not found, using filename instead."},
        LookUpCase{"..\\SRC\\PROG.PAS", "", {"..\\SRC\\PROG.PAS", "..\\SRC\\PROG.HDR"},
                   -1, "..\\SRC\\PROG.PAS", "..\\SRC\\PROG.PAS", "..\\SRC\\PROG.HDR", ""},
        LookUpCase{"FILE", "", {"FILE"}, -1, "FILE", "FILE", "",
                   "FILE.HDR not found, using filename instead."},
        LookUpCase{"C:\\NONE.PAS", "", {}, 1, "", "", "", ""},
        // Only options on the command line: the typed name becomes Path.
        LookUpCase{"", "main.pas", {"main.pas", "MAIN.HDR"}, -1, "MAIN.PAS",
                   "main.pas", "main.HDR", ""},
        LookUpCase{"", "gone.pas", {}, 1, "", "", "", ""},
        // An empty answer is the standard input, which has no title file.
        LookUpCase{"", "", {}, -1, "", "", "", ""}),
    [](const auto& info) {
      return CaseNameFromText(info.index, info.param.path + " " + info.param.typed);
    });

}  // namespace
