/*
 * Runs Vemtal against a fake PC and compares the printer bytes, screen rows, exit code and
 * standard-error lines with hand-built expectations. A run starts with a VemtalRun, whose fake
 * DOS, keyboard and printers are filled first; With() then sets the parameters, Run() executes
 * RunVemtal, and only after that do Printed(), EntryNames() and Rows() have something to read. The
 * expected text is put together from small builders such as Entry, Totals, Listing and PageBreak,
 * which mirror the report's columns, so a change of layout has to be made in them too. Two
 * parameterised suites cover the printer sequences and the failures.
 */
#include "programs/vemtal/vemtal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "library/screen.h"
#include "listing/testing/failure_case.h"
#include "listing/testing/info_file_check.h"
#include "listing/testing/printer_bytes.h"
#include "platform/testing/test_machine.h"

namespace {

// The four titles are right-aligned in columns of 12, 8, 10 and 6 characters, the same widths that
// Entry gives name, size, date and attributes.
const std::string kTitles = "        NAME    SIZE      DATE  ATTR\r\n";

// One entry line as the report lays it out.
std::string Entry(const char* name12, long long size, const char* date, const char* attr = "",
                  int margin = 0) {
  // 128 bytes hold any entry used here: with margin 5 and a 20-character size the line is still
  // under 60. A longer one would be cut by snprintf and not overflow.
  char line[128];
  // The widths are minimums: a size of more than 8 digits is not cut but pushes the date and
  // attributes to the right. The name must already be padded inside, as "ANSI    .SYS", because
  // only its end is filled here.
  std::snprintf(line, sizeof line, "%*s%-12s%8lld%10s%6s\r\n", margin, "", name12, size, date, attr);
  return line;
}

// Takes signed 64-bit values, so a total above 2^63 - 1 cannot be built with it and has to be
// written out as text.
std::string Totals(long long files, long long size, int margin = 0) {
  char line[128];
  std::snprintf(line, sizeof line, "%*sTOTALS     Files:%3lld   Size:%8lld\r\n", margin, "", files, size);
  return line;
}

// One run on its own machine. Tests that loop over cases create a new one each time, so that
// printed bytes, searches and key waits do not carry over.
struct VemtalRun {
  TestMachine pc;
  int code = 0;

  // C:\WORK is the current directory but gets no entries here, so a test that leaves out the path
  // sets current_directory itself. COMMAND.COM is added before ANSI.SYS, against name order, so a
  // listing in the expected order shows that sorting took place. The two sizes add up to 26954.
  VemtalRun() {
    pc.dos.current_directory = "C:\\WORK";
    pc.dos.AddDirectory("C:\\DOS", {FakeFile("COMMAND.COM", 25307, 1988, 3, 5),
                                    FakeFile("ANSI.SYS", 1647, 1988, 12, 31, 8, 0, 0x01)});
    pc.dos.AddDirectory("C:\\EMPTY");
  }
  // Replaces the whole parameter list, one string per command-line word, and returns the run so
  // that Run() can be chained.
  VemtalRun& With(std::vector<std::string> parameters) {
    pc.dos.parameters = std::move(parameters);
    return *this;
  }
  // ExitCodeOf turns the way RunVemtal ends into a number. The tests expect -1 after a listing, 0
  // after the information file, 1 after a failure and 130 after Ctrl-Break.
  int Run() {
    code = ExitCodeOf([&] { RunVemtal(pc.machine); });
    return code;
  }
  // Port numbers given to Bytes count from 1 as in LPT1, while the ports array counts from 0.
  std::string Printed() const { return pc.printers.Bytes(1); }
  // The printed lines between the column titles and the empty line.
  std::vector<std::string> EntryNames() const {
    std::string bytes = Printed();
    std::vector<std::string> names;
    // Searching for the last title together with its line end puts the start of the first entry 6
    // characters further on. Without titles the result is an empty list.
    std::size_t at = bytes.find("ATTR\r\n");
    if (at == std::string::npos) return names;
    at += 6;
    // Stops at the empty line before the totals, where the next CR LF lies at the start position
    // itself. The name is the first 12 characters, which holds only without a left margin and for
    // a listing of one page.
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos && end > at; at = end + 2)
      names.push_back(bytes.substr(at, 12));
    return names;
  }
  // Each row, the last one included, is followed by "|", so an empty row shows as a lone bar and
  // the bars in an expected text count its rows.
  std::string Rows(int from, int to) const {
    std::string text;
    for (int row = from; row <= to; ++row) text += pc.Row(row) + "|";
    return text;
  }
};

// The two files of C:\DOS in the default order, by name. Attribute 0x01 appears as R, and
// one-digit months and days are filled with a blank.
const std::string kDosEntries = Entry("ANSI    .SYS", 1647, "12-31-88", "R") +
                                Entry("COMMAND .COM", 25307, " 3- 5-88");

TEST(Vemtal, DefaultRunPrintsTheSortedDirectory) {
  VemtalRun run;
  EXPECT_EQ(run.With({"c:\\dos"}).Run(), -1);
  // The heading stands between the set-up and the cancel sequence, so its print mode does not
  // reach the entries; after the form feed the base sequence is sent again.
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nC:\\DOS\r\n\r\n" + kEpsonCancel + kTitles +
                               kDosEntries + "\r\n" + Totals(2, 26954) + "\f" + kEpsonBase);
  EXPECT_TRUE(run.pc.printers.ports[0].closed);
  EXPECT_EQ(run.Rows(6, 10), "Command line: c:\\dos.||Printing C:\\DOS to LPT1 ..|||");
  // WhereY counts from the top of the area below the banner: its row 1 is screen row 6, so 5 means
  // 6 + 5 - 1 = 10.
  EXPECT_EQ(run.pc.console().WhereY(), 5);  // row 10 of the screen
}

// Host names keep their case: the heading shows the path upper-cased, but
// the directory is read under the name given, which may differ from
// another one only in case.
TEST(Vemtal, ReadsTheDirectoryUnderTheNameGiven) {
  // The heading and the search are checked apart: with any parameter, even an option alone, the
  // heading is upper-cased, while the search keeps the case of the name given or of the current
  // directory.
  struct Case {
    std::vector<std::string> parameters;
    std::string heading, searched;
  } cases[] = {
      {{"c:\\Dos"}, "C:\\DOS", "c:\\Dos\\*.*"},
      {{"/N"}, "C:\\DOS", "C:\\Dos\\*.*"},
      {{}, "C:\\Dos", "C:\\Dos\\*.*"},  // no check: the name as it is
  };
  for (const Case& c : cases) {
    VemtalRun run;
    run.pc.dos.current_directory = "C:\\Dos";
    EXPECT_EQ(run.With(c.parameters).Run(), -1);
    // Has to be an assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(run.pc.dos.searches.empty());
    // The last search is the one that reads the entries; when a path is checked, that search comes
    // before it.
    EXPECT_EQ(run.pc.dos.searches.back().first, c.searched);
    // The line ends on both sides make the match cover the whole heading line, so a longer path or
    // leading blanks would not pass.
    EXPECT_NE(run.Printed().find("\r\n" + c.heading + "\r\n"), std::string::npos) << c.heading;
    EXPECT_NE(run.Printed().find(kDosEntries), std::string::npos);
  }
}

TEST(Vemtal, WithoutParametersListsTheCurrentDirectory) {
  VemtalRun run;
  run.pc.dos.current_directory = "C:\\DOS";
  EXPECT_EQ(run.With({}).Run(), -1);
  // An empty command line is shown as NIL, and the current directory takes the place of the path.
  EXPECT_EQ(run.Rows(6, 8), "Command line: NIL.||Printing C:\\DOS to LPT1 ..|");
  EXPECT_NE(run.Printed().find(kDosEntries), std::string::npos);
}

TEST(Vemtal, BlackAndWhiteBannerWithOptionB) {
  struct Case {
    std::vector<std::string> parameters;
    uint8_t banner_attr;
  } cases[] = {
      {{"C:\\DOS"}, 0x48},        // dark grey on red
      {{"C:\\DOS", "/B"}, 0x70},  // black on light grey
      {{}, 0x48},
  };
  for (const Case& c : cases) {
    VemtalRun run;
    run.pc.dos.current_directory = "C:\\DOS";
    EXPECT_EQ(run.With(c.parameters).Run(), -1);
    // find counts from 0 and the screen's columns from 1. If the title is missing, npos becomes -1
    // as an int and the sum is 0, which the assertion below rejects before AttrAt is asked for
    // column 0.
    int title = static_cast<int>(run.pc.Row(2).find("Vemtal (v1.2)")) + 1;
    ASSERT_GT(title, 0);
    EXPECT_EQ(run.pc.screen.AttrAt(title, 2), c.banner_attr) << testing::PrintToString(c.parameters);
  }
}

// Settings that change only the printer's sequences and the heading.
struct BytesCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> parameters;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BytesCase. Without it a failing case would be described by the raw bytes of the object.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class VemtalBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(VemtalBytesTest, PrinterReceivesExactly) {
  VemtalRun run;
  EXPECT_EQ(run.With(GetParam().parameters).Run(), -1);
  EXPECT_EQ(run.Printed(), GetParam().expected);
}

// The heading is passed with its own line end, and the one added here makes the empty line below
// it. A case with a left margin or a date line does not fit this shape and is written out in full.
std::string Listing(const std::string& setup, const std::string& heading,
                    const std::string& cancel, const std::string& restore) {
  return setup + "\r\n" + heading + "\r\n" + cancel + kTitles + kDosEntries + "\r\n" +
         Totals(2, 26954) + "\f" + restore;
}

// Centring puts (width + length) / 2 - length blanks before the text. For the 6 characters of
// C:\DOS that is 43 - 6 = 37 in 80 columns and 51 - 6 = 45 in the 96 of elite; the 15 of the date
// line get 47 - 15 = 32. In EpsonHighEight the high font wins over /L:8, so no spacing sequence is
// sent. SecondPort expects nothing on port 1; the test after this table looks at port 2.
INSTANTIATE_TEST_SUITE_P(
    Options, VemtalBytesTest,
    testing::Values(
        BytesCase{"CentredWideMargin", {"C:\\DOS", "/C/H:W/M:5"},
                  kEpsonBase + Bytes({27, 87, 1}) + "\r\n" + std::string(2 + 16, ' ') + "C:\\DOS\r\n\r\n" +
                      kEpsonCancel + "     " + kTitles +
                      Entry("ANSI    .SYS", 1647, "12-31-88", "R", 5) +
                      Entry("COMMAND .COM", 25307, " 3- 5-88", "", 5) + "\r\n" + Totals(2, 26954, 5) +
                      "\f" + kEpsonBase},
        BytesCase{"DateLine", {"C:\\DOS", "/D"},
                  kEpsonBase + "\r\nC:\\DOS\r\n\r\n" + kEpsonCancel + "Wed 28 Sep 1988\r\n\r\n" + kTitles +
                      kDosEntries + "\r\n" + Totals(2, 26954) + "\f" + kEpsonBase},
        BytesCase{"CentredDateLine", {"C:\\DOS", "/D/C"},
                  kEpsonBase + "\r\n" + std::string(37, ' ') + "C:\\DOS\r\n\r\n" + kEpsonCancel +
                      std::string(32, ' ') + "Wed 28 Sep 1988\r\n\r\n" + kTitles + kDosEntries + "\r\n" +
                      Totals(2, 26954) + "\f" + kEpsonBase},
        BytesCase{"Condensed", {"C:\\DOS", "/T:C"},
                  Listing(kEpsonBase + "\x0f", "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"CondensedCentred", {"C:\\DOS", "/T:C/C"},
                  Listing(kEpsonBase + "\x0f", std::string(64, ' ') + "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"EliteCentred", {"C:\\DOS", "/T:E", "/C"},
                  Listing(kEpsonBase + Bytes({27, 77}), std::string(45, ' ') + "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"Emphasized", {"C:\\DOS", "/Q:E"},
                  Listing(kEpsonBase + Bytes({27, 69}), "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"Letter", {"C:\\DOS", "/Q:L"},
                  Listing(kEpsonBase + Bytes({27, 120, 1}), "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"EpsonHighEight", {"C:\\DOS", "/H:H/L:8"},
                  Listing(kEpsonBase + Bytes({27, 119, 1}), "C:\\DOS\r\n", kEpsonCancel, kEpsonBase)},
        BytesCase{"ProprinterFour", {"C:\\DOS", "/U:I/L:4"},
                  Listing(kProStep1 + kProStep2 + Bytes({27, 65, 18, 27, 50}), "C:\\DOS\r\n", kProCancel, kProRestore)},
        BytesCase{"ProprinterEight", {"C:\\DOS", "/U:I/L:8"},
                  Listing(kProStep1 + kProStep2 + Bytes({27, 65, 9, 27, 50}), "C:\\DOS\r\n", kProCancel, kProRestore)},
        BytesCase{"ProprinterHigh", {"C:\\DOS", "/U:I/H:H"},
                  Listing(kProStep1 + kProStep2, "C:\\DOS\r\n", kProCancel, kProRestore)},
        BytesCase{"PrinterDFour", {"C:\\DOS", "/U:D/L:4"},
                  Listing(kDStep1 + Bytes({27, 66, 44, 54, 44, 36}), "C:\\DOS\r\n", "", kDStep1)},
        BytesCase{"PrinterDEight", {"C:\\DOS", "/U:D/L:8"},
                  Listing(kDStep1 + Bytes({27, 66, 44, 54, 44, 36}), "C:\\DOS\r\n", "", kDStep1)},
        BytesCase{"PrinterDHigh", {"C:\\DOS", "/U:D/H:H"}, Listing(kDStep1, "C:\\DOS\r\n", "", kDStep1)},
        BytesCase{"SecondPort", {"C:\\DOS", "/P:2"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vemtal, SecondPortGetsTheListing) {
  VemtalRun run;
  EXPECT_EQ(run.With({"C:\\DOS", "/P:2"}).Run(), -1);
  EXPECT_EQ(run.pc.printers.Bytes(2),
            Listing(kEpsonBase, "C:\\DOS\r\n", kEpsonCancel, kEpsonBase));
  EXPECT_EQ(run.pc.Row(8), "Printing C:\\DOS to LPT2 ..");
}

// A directory of `count` files F0001.TXT, F0002.TXT ... of 10 bytes each.
void AddFiles(VemtalRun& run, int count) {
  // The directory has to exist before entries are added to it. Zero-filled numbers make name order
  // equal to number order up to F9999.
  run.pc.dos.AddDirectory("C:\\MANY");
  for (int i = 1; i <= count; ++i) {
    // Room for more than four digits: %04d is a minimum, and F33000.TXT with its end mark takes 11
    // of the 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.TXT", i);
    run.pc.dos.AddEntry("C:\\MANY", FakeFile(name, 10));
  }
}

// The lines AddFiles leads to, both ends included. When from is greater than to the result is
// empty, which the page test uses for a last page without entries.
std::string Entries(int from, int to) {
  std::string lines;
  for (int i = from; i <= to; ++i) {
    std::string number = std::to_string(i);
    // Numbers may have at most four digits: with five, the unsigned subtraction wraps to a huge
    // length and the string constructor throws.
    std::string name = "F" + std::string(4 - number.size(), '0') + number;
    // Five characters of name and three blanks fill the 8 of the base name, and ".TXT" completes
    // the 12 that Entry expects.
    lines += Entry((name + "   .TXT").c_str(), 10, " 3- 5-88");
  }
  return lines;
}

std::string Fill(int lines) {
  std::string fill;
  for (int i = 0; i < lines; ++i) fill += "\r\n";
  return fill;
}

// Centres in 80 columns after an empty line: "- 1 -" has 5 characters, so 85 / 2 - 5 = 37 blanks
// come before it.
std::string Footer(const char* text) {
  std::string footer(text);
  return "\r\n" + std::string((80 + footer.size()) / 2 - footer.size(), ' ') + footer + "\r\n";
}

// The end of a full page: with page numbers the footer, then a form feed
// and the next page's empty top line.
std::string PageBreak(bool numbers, const char* footer) {
  return (numbers ? Footer(footer) : "") + "\f\r\n";
}

const std::string kDateLine = "Wed 28 Sep 1988\r\n\r\n";

TEST(Vemtal, PagesBreakWhenTheirLinesAreCounted) {
  struct Case {
    std::vector<std::string> options;
    std::string setup;
    std::string date;          // the date line and its empty line, or nothing
    int first, second, last;   // entries on each page
    int fill;                  // empty lines that lift the last number
  } cases[] = {
      // 61 lines a page with /N: the heading and titles take 5 of the
      // first, the empty top line 2 of the others; the last page holds its
      // entries, the empty line and the totals.
      {{"/N", "/L:6"}, kEpsonBase, "", 56, 59, 10, 61 - (2 + 10 + 2)},
      {{"/N", "/L:8"}, kEpsonBase + Bytes({27, 65, 9}), "", 77, 80, 5, 82 - (2 + 5 + 2)},
      {{"/N", "/L:4"}, kEpsonBase + Bytes({27, 65, 18}), "", 35, 38, 1, 40 - (2 + 1 + 2)},
      // The date line and its empty line take two more of the first page.
      {{"/N/D"}, kEpsonBase, kDateLine, 54, 59, 10, 61 - (2 + 10 + 2)},
      // The high font forces 6 lines per inch, and so 61 lines a page.
      {{"/N/H:H/L:8"}, kEpsonBase + Bytes({27, 119, 1}), "", 56, 59, 3, 61 - (2 + 3 + 2)},
      // The second page ends with its last entry: the third holds only the
      // empty line and the totals.
      {{"/N"}, kEpsonBase, "", 56, 59, 0, 61 - (2 + 0 + 2)},
      // Without page numbers 63 lines a page, and no fill at the end.
      {{}, kEpsonBase, "", 58, 61, 4, 0},
  };
  for (const Case& c : cases) {
    VemtalRun run;
    int total = c.first + c.second + c.last;
    AddFiles(run, total);
    std::vector<std::string> parameters = {"C:\\MANY"};
    parameters.insert(parameters.end(), c.options.begin(), c.options.end());
    // Looks only at the start of the first option string, so a new case with page numbers must put
    // /N there.
    bool numbers = !c.options.empty() && c.options[0].substr(0, 2) == "/N";
    EXPECT_EQ(run.With(parameters).Run(), -1);
    // The setup sequence is sent once and not again on later pages, and neither are the titles:
    // after each break the entries go on at once. Every file has 10 bytes, hence the total of 10 *
    // total. The last number is followed by a plain form feed without a new top line.
    std::string expected = c.setup + "\r\nC:\\MANY\r\n\r\n" + kEpsonCancel + c.date + kTitles +
                           Entries(1, c.first) + PageBreak(numbers, "- 1 -") +
                           Entries(c.first + 1, c.first + c.second) + PageBreak(numbers, "- 2 -") +
                           Entries(c.first + c.second + 1, total) + "\r\n" + Totals(total, 10 * total) +
                           (numbers ? Fill(c.fill) + Footer("- 3 -") : "") + "\f" + kEpsonBase;
    EXPECT_EQ(run.Printed(), expected) << testing::PrintToString(c.options);
  }
}

TEST(Vemtal, EmptyLineBeforeTheTotalsCanEndAPage) {
  VemtalRun run;
  AddFiles(run, 55);  // 5 + 55 lines, then the empty line is the 61st
  EXPECT_EQ(run.With({"C:\\MANY", "/N"}).Run(), -1);
  // The break falls between the empty line and the totals, so the second page starts with the
  // totals and the empty line is not repeated. That page counts 2 for its top line and 1 for the
  // totals, which leaves 58 lines to fill.
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nC:\\MANY\r\n\r\n" + kEpsonCancel + kTitles +
                               Entries(1, 55) + "\r\n" + PageBreak(true, "- 1 -") + Totals(55, 550) +
                               Fill(61 - 3) + Footer("- 2 -") + "\f" + kEpsonBase);
}

// Sparse files report any size up to 2^63 - 1; their total never wraps.
TEST(Vemtal, TotalsOfHugeSizesAreExact) {
  VemtalRun run;
  run.pc.dos.AddDirectory("C:\\SPARSE", {FakeFile("MAX.IMG", INT64_MAX, 1988, 3, 5),
                                          FakeFile("QUARTER.IMG", int64_t{1} << 62, 1988, 3, 5),
                                          FakeFile("MAX2.IMG", INT64_MAX, 1988, 3, 5)});
  EXPECT_EQ(run.With({"C:\\SPARSE"}).Run(), -1);
  // Twice 2^63 - 1 plus 2^62 is 23058430092136939518, more than even an unsigned 64-bit number can
  // hold, so the expected line is literal text. Its 20 digits widen the size column.
  EXPECT_NE(run.Printed().find("TOTALS     Files:  3   Size:23058430092136939518\r\n"),
            std::string::npos)
      << run.Printed();
}

TEST(Vemtal, CountsPastSixteenBits) {
  VemtalRun run;
  // More than 32767, the largest signed 16-bit number.
  AddFiles(run, 33000);
  EXPECT_EQ(run.With({"C:\\MANY"}).Run(), -1);  // the count check passes
  EXPECT_NE(run.Printed().find(Totals(33000, 330000)), std::string::npos);
  EXPECT_EQ(run.Rows(1, 25).find("File count error"), std::string::npos);
}

TEST(Vemtal, OnePageWithPageNumbersEndsWithAPlainFormFeed) {
  VemtalRun run;
  EXPECT_EQ(run.With({"C:\\DOS", "/N"}).Run(), -1);
  // The expected bytes are those of a run without /N: a listing that fits on one page gets neither
  // a number nor the empty lines that would lift it.
  EXPECT_EQ(run.Printed(), Listing(kEpsonBase, "C:\\DOS\r\n", kEpsonCancel, kEpsonBase));
}

TEST(Vemtal, EmptyDirectoryPausesThenPrintsAnEmptyListing) {
  VemtalRun run;
  // One key for the one pause that follows the DOS error.
  run.pc.keys().Type(" ");
  EXPECT_EQ(run.With({"C:\\EMPTY"}).Run(), -1);
  EXPECT_EQ(run.pc.keys().KeyWaits(), 1);
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nC:\\EMPTY\r\n\r\n" + kEpsonCancel + kTitles + "\r\n" +
                               Totals(0, 0) + "\f" + kEpsonBase);
  std::string text = "No more files (18).";
  // The error and the prompt take rows 6 to 8 and move the command line down to row 9. Both are
  // centred: the 19 characters of the error get 40 + 9 - 19 = 30 blanks, the 25 of the prompt 40 +
  // 12 - 25 = 27. With no entries the progress line has no dots.
  EXPECT_EQ(run.Rows(6, 11), "|" + std::string(40 + text.size() / 2 - text.size(), ' ') + text + "|" +
                                 std::string(27, ' ') + "Press any key to proceed.|" +
                                 "Command line: C:\\EMPTY.||Printing C:\\EMPTY to LPT1|");
}

// A run without keys (cron, standard input used up): the pause after the
// DOS error goes on, so the printout still ends with its form feed and
// the restore sequence.
TEST(Vemtal, AtTheEndOfTheInputAnEmptyDirectoryIsStillFinished) {
  VemtalRun run;
  EXPECT_EQ(run.With({"C:\\EMPTY"}).Run(), -1);
  // The wait is counted although no key was typed, so the pause was reached and not skipped.
  EXPECT_EQ(run.pc.keys().KeyWaits(), 1);
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nC:\\EMPTY\r\n\r\n" + kEpsonCancel + kTitles + "\r\n" +
                               Totals(0, 0) + "\f" + kEpsonBase);
  // The end of the input must not be taken for Ctrl-Break, which would show ^C and leave the
  // printout unfinished.
  EXPECT_EQ(run.Rows(1, 25).find("^C"), std::string::npos);
  EXPECT_TRUE(run.pc.screen.error_lines.empty());  // exit code 0: no reason
}

// Ties are settled in two ways. By extension and by size, equal entries follow in name order:
// B.TXT before C at 50 bytes. By date they come in reverse directory order: README, A.C and C
// share a time and are listed as C, A.C, README. /S:A and /S:NA list the whole directory in
// reverse.
TEST(Vemtal, EverySortOrderWithTies) {
  struct Case {
    const char* option;
    // Full 12-character names, trailing blanks included, since EntryNames cuts them from the line
    // unchanged.
    std::vector<std::string> names;
  } cases[] = {
      {"/S:N", {"A       .C  ", "B       .TXT", "C           ", "READ    .ME ", "README      ", "README  .1  "}},
      {"/S:E", {"C           ", "README      ", "README  .1  ", "A       .C  ", "READ    .ME ", "B       .TXT"}},
      {"/S:S", {"README  .1  ", "B       .TXT", "C           ", "A       .C  ", "READ    .ME ", "README      "}},
      {"/S:D", {"C           ", "A       .C  ", "README      ", "READ    .ME ", "README  .1  ", "B       .TXT"}},
      {"/S:A", {"READ    .ME ", "C           ", "README  .1  ", "A       .C  ", "B       .TXT", "README      "}},
      {"/S:NA", {"READ    .ME ", "C           ", "README  .1  ", "A       .C  ", "B       .TXT", "README      "}},
  };
  for (const Case& c : cases) {
    VemtalRun run;
    // Equal sizes, equal times, names without extension; in directory order.
    run.pc.dos.AddDirectory("C:\\TIES", {FakeFile("README", 100, 1988, 3, 5, 9),
                                         FakeFile("B.TXT", 50, 1990, 1, 1, 9),
                                         FakeFile("A.C", 100, 1988, 3, 5, 9),
                                         FakeFile("README.1", 0, 1990, 1, 1, 9),
                                         FakeFile("C", 50, 1988, 3, 5, 9),
                                         FakeFile("READ.ME", 100, 1990, 1, 1, 9)});
    EXPECT_EQ(run.With({"C:\\TIES", c.option}).Run(), -1);
    EXPECT_EQ(run.EntryNames(), c.names) << c.option;
  }
}

TEST(Vemtal, EveryEntryListsDotsAndDirectories) {
  VemtalRun run;
  run.pc.dos.AddDirectory("C:\\TREE", {FakeFile(".", 0, 1988, 3, 5, 9, 0, 0x10),
                                       FakeFile("..", 0, 1988, 3, 5, 9, 0, 0x10),
                                       FakeFile("SUB", 0, 1988, 3, 5, 9, 0, 0x10),
                                       FakeFile("FILE.TXT", 3, 1988, 3, 5, 9, 0, 0x20)});
  EXPECT_EQ(run.With({"C:\\TREE", "/S:AN"}).Run(), -1);
  // The dots of "." and ".." stand in the extension column after 8 blanks, which also sorts them
  // first. Directories count as files in the totals, so 4 entries with 3 bytes.
  EXPECT_NE(run.Printed().find(kTitles + Entry("        .   ", 0, " 3- 5-88", "D") +
                               Entry("        ..  ", 0, " 3- 5-88", "D") +
                               Entry("FILE    .TXT", 3, " 3- 5-88", "A") +
                               Entry("SUB         ", 0, " 3- 5-88", "D") + "\r\n" + Totals(4, 3)),
            std::string::npos);
}

// The heading's path may be the current directory, whose name is the
// host's: its control characters would reach the printer as commands.
TEST(Vemtal, ControlCharactersInThePathArePrintedAsQuestionMarks) {
  VemtalRun run;
  // The literals are split because a hex escape takes every hex digit that follows: "\x1bE" and
  // "\x0cB" would each be read as one escape.
  run.pc.dos.AddDirectory("C:\\A\x1b" "E\x0c" "B", {FakeFile("ONE", 1, 1988, 3, 5)});
  run.pc.dos.current_directory = "C:\\A\x1b" "E\x0c" "B";
  EXPECT_EQ(run.With({}).Run(), -1);
  // Each control character becomes one question mark, so the path keeps its length; its letters
  // stay as they are because no parameter was given.
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nC:\\A?E?B\r\n\r\n" + kEpsonCancel + kTitles +
                               Entry("ONE         ", 1, " 3- 5-88") + "\r\n" + Totals(1, 1) + "\f" +
                               kEpsonBase);
}

// Host names are UTF-8: the listing, the heading and the progress line
// show them in code page 437, while the directory is read under the host
// name.
TEST(Vemtal, Utf8NamesArePrintedAndShownInCodePage437) {
  // Split before "cher", as c is a hex digit and would be drawn into the escape.
  const std::string host_dir = "C:\\B\xc3\xbc" "cher";
  for (bool from_command_line : {true, false}) {
    SCOPED_TRACE(from_command_line);
    VemtalRun run;
    // The first letter of the first name has no place in code page 437 and is printed as a
    // question mark; the u with two dots becomes the single byte 0x81. Its two UTF-8 bytes thus
    // fill one column of the name.
    run.pc.dos.AddDirectory(host_dir, {FakeFile("\xc4\x8c" "apek.txt", 1, 1988, 3, 5),
                                       FakeFile("M\xc3\xbcller.txt", 2, 1988, 3, 5)});
    run.pc.dos.current_directory = host_dir;
    EXPECT_EQ(run.With(from_command_line ? std::vector<std::string>{host_dir}
                                         : std::vector<std::string>{})
                  .Run(),
              -1);
    // Upper-casing changes only the ASCII letters: 0x81 is the small letter and stays in both
    // forms.
    std::string shown = from_command_line ? "C:\\B\x81" "CHER" : "C:\\B\x81" "cher";
    EXPECT_EQ(run.Printed(), kEpsonBase + "\r\n" + shown + "\r\n\r\n" + kEpsonCancel + kTitles +
                                 Entry("?apek   .txt", 1, " 3- 5-88") +
                                 Entry("M\x81ller  .txt", 2, " 3- 5-88") + "\r\n" + Totals(2, 3) +
                                 "\f" + kEpsonBase);
    EXPECT_NE(run.Rows(6, 10).find("Printing " + shown + " to LPT1 .."), std::string::npos)
        << run.Rows(6, 10);
    EXPECT_EQ(run.pc.dos.searches.back().first, host_dir + "\\*.*");
  }
}

class VemtalFailureTest : public testing::TestWithParam<FailureCase> {};

// The first bar ends the row of the message, the second stands for an empty row, and the last ends
// the hint, so a message with this hint covers three rows.
const std::string kHint = "||For information and syntax, type VEMTAL ?|";

TEST_P(VemtalFailureTest, MessageHintAndExitCodeOne) {
  const FailureCase& c = GetParam();
  VemtalRun run;
  EXPECT_EQ(run.With(c.parameters).Run(), 1);
  // Rows adds one bar for each row, so the number of bars in the expected text tells how many rows
  // to read from first_row on.
  int rows = static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '|'));
  EXPECT_EQ(run.Rows(c.first_row, c.first_row + rows - 1), c.rows);
  EXPECT_EQ(run.pc.screen.display.Bells(), 2);
  // Each of these failures is found before a byte goes to the port, the set-up sequence included.
  EXPECT_EQ(run.Printed(), "");
  // The message, without the hint, also goes where standard error is.
  EXPECT_EQ(run.pc.screen.error_lines,
            std::vector<std::string>{c.rows.substr(0, c.rows.find('|'))});
}

// The number in a command line error is the position of the parameter at fault, even when the bad
// option sits inside a group. A bad filespec gives 1 for the first name, 2 for the second and
// their sum, 3, for both. These messages stand on row 1, while a missing port is noticed later and
// reported on row 6, below the banner.
INSTANTIATE_TEST_SUITE_P(
    Table, VemtalFailureTest,
    testing::Values(
        FailureCase{"ThirdPositional", {"C:\\DOS", "PRN", "more"}, 1, "Command line error (3)." + kHint},
        FailureCase{"BadGroup", {"C:\\DOS", "/B/X/N"}, 1, "Command line error (2)." + kHint},
        FailureCase{"LineSpacingAlone", {"/L"}, 1, "Command line error (1)." + kHint},
        FailureCase{"SortPair", {"/S:XN"}, 1, "Command line error (1)." + kHint},
        FailureCase{"CommentsLetter", {"/V"}, 1, "Command line error (1)." + kHint},
        FailureCase{"EmptyToken", {"/N//D"}, 1, "Command line error (1)." + kHint},
        FailureCase{"MissingPath", {"c:\\nowhere"}, 1, "Bad filespec (1)." + kHint},
        FailureCase{"ForeignSaveSpec", {"c:\\dos", "lpt1"}, 1, "Bad filespec (2)." + kHint},
        FailureCase{"Both", {"c:\\nowhere", "lpt1"}, 1, "Bad filespec (3)." + kHint},
        FailureCase{"NoSuchPort", {"/P:3"}, 6, "Printer not ready." + kHint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vemtal, PrinterNotReadyAfterTheLibrarysLine) {
  VemtalRun run;
  // Index 1 is LPT2. Both fields get the same value, so the port reports it before and after
  // initialisation.
  run.pc.printers.ports[1].status = run.pc.printers.ports[1].after_init = 0x01;
  EXPECT_EQ(run.With({"C:\\DOS", "/P:2"}).Run(), 1);
  EXPECT_EQ(run.Rows(6, 9), "Printer initiation failure - port(2)/prtr: FALSE/NA.|Printer not ready." + kHint);
  EXPECT_EQ(run.pc.screen.error_lines,
            (std::vector<std::string>{"Printer initiation failure - port(2)/prtr: FALSE/NA.",
                                      "Printer not ready."}));
  // The port is never opened, so nothing can have been sent to it.
  EXPECT_TRUE(run.pc.printers.opened.empty());
}

// The information file is shown on the whole screen: 25 rows, a pause
// after every 23 lines and one at the end.
TEST(Vemtal, InformationFilePageByPage) {
  struct Case {
    int lines;
    // One pause for every 23 lines begun: 30 lines give 2, 47 give 3, and exactly 23 give 1,
    // because the pause at the end is not added to a full page.
    int pauses;
  } cases[] = {{30, 2}, {23, 1}, {47, 3}};
  for (const Case& c : cases) {
    VemtalRun run;
    std::string text;
    for (int i = 1; i <= c.lines; ++i) text += "Line " + std::to_string(i) + "\r\n";
    run.pc.dos.AddFile("Vemtal.Txt", text);
    // Four keys, one more than the longest case needs, so no wait meets the end of the input.
    run.pc.keys().Type("    ");
    // The question mark takes precedence over the unknown option /X, which alone would be a
    // command line error.
    EXPECT_EQ(run.With({"/X", "?"}).Run(), 0);
    EXPECT_EQ(run.pc.keys().KeyWaits(), c.pauses) << c.lines;
    EXPECT_NE(run.Rows(1, 25).find("|Line " + std::to_string(c.lines) + "|"), std::string::npos);
    EXPECT_EQ(run.Printed(), "");
  }
}

// Ctrl-Break pressed while the directory is read for the listing (the
// second search; the first checks the path).
class BreakingDos : public FakeDos {
 public:
  // Keeps a reference, so the keyboard's machine must outlive this object; the test declares it
  // first.
  explicit BreakingDos(FakeKeyboard& keys) : keys_(keys) {}
  DosResult<SearchRec> FindNext() override {
    // The condition lets the search that checks the path finish undisturbed. The break is set
    // before the normal step goes on, so the scan still gets its entry.
    if (searches.size() >= 2) keys_.BreakNow();
    return FakeDos::FindNext();
  }

 private:
  FakeKeyboard& keys_;
};

TEST(Vemtal, BreakDuringTheScanSendsNothingButTheSetUp) {
  TestMachine pc;
  BreakingDos dos(pc.keys());
  dos.AddDirectory("C:\\DOS", {FakeFile("A.COM", 1), FakeFile("B.COM", 2)});
  dos.parameters = {"C:\\DOS"};
  // Built by hand because VemtalRun always uses its machine's own DOS; the console and the
  // printers are still those of pc, where the results are read.
  Machine machine{pc.console(), dos, pc.printers, BiosDataArea{}};
  // 130 is the usual shell code for an interrupt, 128 plus signal number 2.
  EXPECT_EQ(ExitCodeOf([&] { RunVemtal(machine); }), 130);
  // Neither an entry, a form feed nor the restore sequence follows the set-up.
  EXPECT_EQ(pc.printers.Bytes(1), kEpsonBase);
  EXPECT_EQ(pc.Row(6), "^C");
}

TEST(Vemtal, AtTheEndOfTheInputTheInformationFileIsShownWhole) {
  VemtalRun run;
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "Line " + std::to_string(i) + "\r\n";
  run.pc.dos.AddFile("Vemtal.Txt", text);
  EXPECT_EQ(run.With({"?"}).Run(), 0);
  EXPECT_EQ(run.pc.keys().KeyWaits(), 3);
  EXPECT_NE(run.Rows(1, 25).find("|Line 50|"), std::string::npos);
}

TEST(Vemtal, MissingInformationFile) {
  VemtalRun run;
  EXPECT_EQ(run.With({"?"}).Run(), 1);
  // Shown on row 1, the top of the screen, since there is no banner above it; the same text goes
  // to standard error.
  EXPECT_EQ(run.pc.Row(1), "Information file Vemtal.Txt not available, aborting.");
  EXPECT_EQ(run.pc.screen.error_lines,
            std::vector<std::string>{"Information file Vemtal.Txt not available, aborting."});
}

// The information file as it is installed: plain ASCII lines ended by CR LF
// that fit the 80-column screen, naming every option and where the listing
// goes.
TEST(Vemtal, InformationFileIsPlainTextForTheScreen) {
  // Reads the real file, whose path the build supplies. The letters come from the program's own
  // definition, so an option added there has to be described in the file as well.
  ExpectInformationFileForTheScreen(VEMTAL_INFO_FILE, VemtalProgram().OptionLetters,
                                    {"C:\\", "LPT1", "LPT2", "'|", "'?'", "C: alone", "/S:Date",
                                     "standard input", "standard error"});
}

}  // namespace
