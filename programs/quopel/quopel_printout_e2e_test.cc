// Quopel's printer bytes on one fixed source, option set by option set,
// against the printouts kept beside it: every kind of line the extract
// judges (headings on one line and on several, comments and directives,
// empty and blank lines, tabs, lines of more than 80 characters, UTF-8,
// lines ended by CR, CR LF and LF, and a character 26 before the physical
// end), over several pages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/kept_printout.h"
#include "tests/e2e/pty_session.h"

namespace {

const std::string kKept = std::string(QUOPEL_TESTDATA) + "/printout/";

TEST(QuopelPrintout, SameBytesAsTheKeptPrintouts) {
  struct Case {
    const char* options;
    const char* kept;
  } cases[] = {
      {"", "headings.prn"},
      {"/V", "comments.prn"},
      {"/V/N/M:5", "numbered-margin.prn"},
      {"/L:4/N/T:C/U:I/Q:L/H:W", "proprinter-4lpi.prn"},
      {"/V/L:8/U:D/H:H/C/M:10/T:E/Q:E", "model-d-8lpi.prn"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::vector<std::string> argv = {ProgramPath("quopel"), "C:" + kKept + "SOURCE.PAS"};
    if (*c.options) argv.push_back(c.options);
    DetachedRun run = RunWithoutTerminal(argv, {{"LPT1", dir.Path("out.prn")}});
    EXPECT_EQ(run.exit_code, 0) << c.options << "\n" << run.output << run.errors;
    EXPECT_TRUE(SameAsKeptPrintout(ReadFileBytes(dir.Path("out.prn")), kKept + c.kept))
        << c.options;
  }
}

}  // namespace
