// prnview's PDF of fixed printer streams, page for page the same text as
// kept beside this test: the printouts the listing programs keep for
// their own tests, in every printer kind, pitch, spacing and font they
// use, so that work on how the pages are made, compressed and written is
// seen to leave every page's text as it was.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "listing/testing/kept_printout.h"
#include "tests/e2e/pty_session.h"

namespace {

TEST(PrnviewKeptText, EveryPageReadsAsKept) {
  const std::string programs = PROGRAMS_DIR;
  const std::string kept = std::string(PRNVIEW_TESTDATA) + "/kept_text/";
  const char* streams[] = {
      "quopel/testdata/printout/headings.prn",
      "quopel/testdata/printout/proprinter-4lpi.prn",
      "quopel/testdata/printout/model-d-8lpi.prn",
      "sandik/testdata/printout/numbered-margin.prn",
      "sandik/testdata/printout/proprinter-8lpi.prn",
      "vemtal/testdata/printout/date-8lpi.prn",
      "vemtal/testdata/printout/all-by-name-proprinter.prn",
  };
  for (const char* stream : streams) {
    ScratchDir dir;
    std::string pdf = dir.Path("out.pdf");
    std::string input = programs + "/" + stream;
    DetachedRun run = RunWithoutTerminal({ProgramPath("prnview"), "-o", pdf, input});
    ASSERT_EQ(run.exit_code, 0) << stream << "\n" << run.output << run.errors;
    // pdftotext ends each page with a form feed.
    std::string text = Shell("pdftotext -layout '" + pdf + "' -");
    std::string name = std::string(stream);
    name = name.substr(0, name.find('/')) + "-" + name.substr(name.rfind('/') + 1) + ".txt";
    EXPECT_TRUE(SameAsKeptPrintout(text, kept + name)) << stream;
  }
}

}  // namespace
