/*
 * Checks the CUPS patterns at three levels: those of the real printer kinds, those of single
 * hand-made starts, and the layout of the whole type file. StartsOf picks the real starts by kind,
 * so the first test depends on the records behind JobStarts, while the other two bring their own
 * bytes.
 */
#include "packaging/mime_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The job starts of the kinds whose codes are `codes`, in the records' order.
std::vector<JobStart> StartsOf(const std::vector<int>& codes) {
  std::vector<JobStart> starts;
  // With the records in the outer loop, the order of `codes` has no effect, but a code given twice
  // would add its starts twice.
  for (const JobStart& start : JobStarts())
    for (int code : codes)
      if (start.kind == code) starts.push_back(start);
  return starts;
}

// Today's kinds give the patterns that CUPS has always been given.
TEST(MimeTypesTest, KindsGiveTheirPatterns) {
  const struct {
    int code;
    std::vector<std::string> patterns;
  } cases[] = {
      {EpsonFX, {"string(0,<1B>2<1B>A<0C>)", "string(0,<1B>2<1B>F<1B>H)"}},
      {Proprinter, {"string(0,<1B>2<1B>A<0C>)", "string(0,<1B>2<1B>F<1B>H)"}},
      {PrinterD, {"string(0,<1D><1B>c)"}},
      {Riteman, {"string(0,<1B>2<1B>F<1B>H)"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> patterns;
    for (const JobStart& start : StartsOf({c.code}))
      patterns.push_back(MimeStartPattern(start.bytes.Bytes()));
    EXPECT_EQ(patterns, c.patterns) << "kind " << c.code;
  }
  // The four kinds have six starts between them but only three different patterns, so the third
  // one opens a second line.
  const std::vector<JobStart> starts = StartsOf({EpsonFX, Proprinter, PrinterD, Riteman});
  const std::string text = MimeTypes(starts);
  // The line break at the front proves that the type begins a line of its own after the header.
  EXPECT_NE(text.find("\napplication/vnd.printsuite-prn\t"
                      "string(0,<1B>2<1B>A<0C>) string(0,<1B>2<1B>F<1B>H) \\\n"
                      "\t\t\t\tstring(0,<1D><1B>c)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.rfind("# The byte stream", 0), 0u) << text;
}

TEST(MimeTypesTest, PatternOfAStart) {
  struct Case {
    std::string start;
    std::string pattern;
  };
  // The literals are split after \x1b because a hex escape takes in every hex digit that follows,
  // such as 2, A, C or F. The start with a zero byte needs its length given, or the string would
  // end there.
  const std::vector<Case> cases = {
      // Six bytes at most, no ESC left without its command.
      {"\x1b" "2\x1b" "A\x0c\x1b" "C", "string(0,<1B>2<1B>A<0C>)"},
      {"\x1b" "2\x1b" "F\x1b" "H\x1b" "P", "string(0,<1B>2<1B>F<1B>H)"},
      {"\x1d\x1b" "c", "string(0,<1D><1B>c)"},
      {"\x1b@", "string(0,<1B>@)"},
      {"AB\x1b", "string(0,AB<1B>)"},
      // What CUPS reads as syntax, blanks and bytes above ASCII in hex.
      {"<>()", "string(0,<3C><3E><28><29>)"},
      {" \t\"'\\", "string(0,<20><09><22><27><5C>)"},
      {std::string("\x00\x7f\xff", 3), "string(0,<00><7F><FF>)"},
      {"azAZ09", "string(0,azAZ09)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MimeStartPattern(c.start), c.pattern) << c.pattern;
}

TEST(MimeTypesTest, EachPatternOnceTwoALine) {
  // Esc('@') comes twice, under two kinds, so six starts make five patterns: two full lines joined
  // by backslashes and a last line with one pattern and no backslash.
  const JobStart starts[] = {
      {Esc('@'), EpsonFX}, {Esc('@'), Proprinter}, {Esc('1'), Riteman}, {Code(29), PrinterD},
      {Esc('3'), EpsonFX}, {Esc('4'), EpsonFX},
  };
  const std::string text = MimeTypes(starts);
  EXPECT_NE(text.find("application/vnd.printsuite-prn\t"
                      "string(0,<1B>@) string(0,<1B>1) \\\n"
                      "\t\t\t\tstring(0,<1D>) string(0,<1B>3) \\\n"
                      "\t\t\t\tstring(0,<1B>4)\n"),
            std::string::npos)
      << text;
}

}  // namespace
