// Sandik's printer bytes on fixed text files, option set by option set,
// against the printouts kept beside them: a title file of three lines
// (one longer than 80 characters), and text with empty lines, long lines,
// UTF-8, bytes that are not UTF-8, tabs, form feeds and escapes inside
// lines, lines ended by CR, CR LF and LF, and a character 26 before the
// physical end; and a text without a title file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/kept_printout.h"
#include "tests/e2e/pty_session.h"

namespace {

const std::string kKept = std::string(SANDIK_TESTDATA) + "/printout/";

TEST(SandikPrintout, SameBytesAsTheKeptPrintouts) {
  struct Case {
    const char* text;
    const char* options;
    const char* kept;
  } cases[] = {
      {"TEXT.TXT", "", "text.prn"},
      {"TEXT.TXT", "/N/M:10", "numbered-margin.prn"},
      {"TEXT.TXT", "/L:8/C/H:W/U:I/T:C", "proprinter-8lpi.prn"},
      {"TEXT.TXT", "/L:4/N/H:H/U:D/Q:L", "model-d-4lpi.prn"},
      {"PLAIN.TXT", "/N/C/M:3", "plain-numbered.prn"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::vector<std::string> argv = {ProgramPath("sandik"), "C:" + kKept + c.text};
    if (*c.options) argv.push_back(c.options);
    DetachedRun run = RunWithoutTerminal(argv, {{"LPT1", dir.Path("out.prn")}});
    EXPECT_EQ(run.exit_code, 0) << c.options << "\n" << run.output << run.errors;
    EXPECT_TRUE(SameAsKeptPrintout(ReadFileBytes(dir.Path("out.prn")), kKept + c.kept))
        << c.text << " " << c.options;
  }
}

}  // namespace
