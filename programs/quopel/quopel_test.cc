#include "programs/quopel/quopel.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "library/screen.h"
#include "listing/testing/info_file_check.h"
#include "listing/testing/printer_bytes.h"
#include "platform/testing/piece_source.h"
#include "platform/testing/test_machine.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A source with every way a line can begin and every consequence of the
// line rules: directives with one and two "{$", comments of "(*" and "{"
// over several lines with an empty line inside, headings on one line and
// over several, a blank line inside a heading, an indented heading and one
// behind a tab, a heading that ends in a blank, a comment that opens inside
// a parameter list, a variable that starts like a keyword, a line cut at 80
// characters, a comment after code, and a byte 26 before the physical end.
const std::string kLongLine = "procedure Long(A: Integer);" + std::string(60, ' ') + "{ cut }";
const std::string kFixture =
    Lines({"program Fixture;", "{$R+,S-}", "{$I-}{$R-}", "uses Crt;", "(* A comment of", "",
           "   three lines *)", "{ A brace comment", "  over two lines }", "", "procedure Beep;",
           "procedure Draw(X, Y: Integer); forward;", "FUNCTION Max(A,", "   ",
           "  B: Integer): Integer;", "   procedure Indented;", "\tprocedure BehindTab;",
           "procedure Open; ", "var I: Integer;", "begin end;", "procedure Scan(Name: string;",
           "  { the comment opens inside the list }", "  Count: Integer);", "Procedures := 0;",
           kLongLine, "  Dummy(1);", "x := 1; { a comment after code", "still after code }", "    ",
           "begin"}) +
    "end.\x1aprocedure Ghost;\r\n";

// The lines of non-empty source outside the two comments and the
// single-directive line.
constexpr int kFixtureNetLines = 23;

const std::vector<std::string> kHeadingLines = {
    "procedure Beep;", "procedure Draw(X, Y: Integer); forward;", "FUNCTION Max(A,", "   ",
    "  B: Integer): Integer;", "   procedure Indented;", "procedure Open; ", "var I: Integer;",
    "procedure Scan(Name: string;", "  { the comment opens inside the list }", "",
    "Procedures := 0;", kLongLine.substr(0, 80), "  Dummy(1);"};
const std::vector<std::string> kCommentLines = {
    "{$R+,S-}", "", "{$I-}{$R-}", "", "(* A comment of", "   three lines *)", "",
    "{ A brace comment", "  over two lines }", ""};

struct QuopelRun {
  TestMachine pc;

  QuopelRun() {
    pc.dos.AddFile("FIXTURE.PAS", kFixture);
  }
  QuopelRun& With(std::vector<std::string> parameters) {
    pc.dos.parameters = std::move(parameters);
    return *this;
  }
  int Run() {
    return ExitCodeOf([&] { RunQuopel(pc.machine); });
  }
  std::string Printed(int port = 1) const { return pc.printers.Bytes(port); }
  std::string Rows(int from, int to) const {
    std::string text;
    for (int row = from; row <= to; ++row) text += pc.Row(row) + "|";
    return text;
  }
};

// The whole extract of the default Epson FX run: set-up, heading, the
// extracted lines, the count, the form feed and the restore sequence.
std::string Extract(const std::string& heading, const std::string& body, int64_t net,
                    const std::string& setup = kEpsonBase, const std::string& count_indent = "") {
  return setup + "\r\n" + heading + "\r\n" + kEpsonCancel + "\r\n" + body + "\r\n" + count_indent +
         "Source lines (net): " + std::to_string(net) + ".\r\n\f" + kEpsonBase;
}

std::string WithMargin(const std::vector<std::string>& lines, int margin) {
  std::string text;
  for (const std::string& line : lines)
    text += (line.empty() ? "" : std::string(margin, ' ')) + line + "\r\n";
  return text;
}

TEST(Quopel, DefaultRunPrintsTheHeadingsAndTheNetCount) {
  QuopelRun run;
  EXPECT_EQ(run.With({"fixture.pas"}).Run(), -1);
  EXPECT_EQ(run.Printed(), Extract("FIXTURE.PAS", Lines(kHeadingLines), kFixtureNetLines));
  EXPECT_TRUE(run.pc.printers.ports[0].closed);
  // 31 source lines up to the byte 26: one dot each, in yellow.
  std::string progress = "Printing FIXTURE.PAS to LPT1 ";
  EXPECT_EQ(run.Rows(6, 10), "Command line: fixture.pas.||" + progress + std::string(31, '.') + "|||");
  EXPECT_EQ(run.pc.screen.AttrAt(static_cast<int>(progress.size()) + 1, 8), 14);
  EXPECT_EQ(run.pc.screen.AttrAt(1, 8), 7);
  EXPECT_EQ(run.pc.console().WhereY(), 5);  // row 10 of the screen
  // The title file is looked for beside the source.
  EXPECT_NE(run.pc.screen.display.Written().find("FIXTURE.HDR not found, using filename instead.\r\n"),
            std::string::npos);
}

TEST(Quopel, CommentsAndDirectivesWithOptionV) {
  QuopelRun run;
  EXPECT_EQ(run.With({"FIXTURE.PAS", "/V"}).Run(), -1);
  std::vector<std::string> lines = kCommentLines;
  lines.insert(lines.end(), kHeadingLines.begin(), kHeadingLines.end());
  EXPECT_EQ(run.Printed(), Extract("FIXTURE.PAS", Lines(lines), kFixtureNetLines));
}

// Options that change the heading, the margin and the printer's sequences.
struct BytesCase {
  const char* name;
  std::vector<std::string> parameters;
  std::string expected;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class QuopelBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(QuopelBytesTest, PrinterReceivesExactly) {
  QuopelRun run;
  EXPECT_EQ(run.With(GetParam().parameters).Run(), -1);
  EXPECT_EQ(run.Printed(), GetParam().expected);
}

const std::string kBody = Lines(kHeadingLines);
const std::string kDate = "Wed 28 Sep 1988";

INSTANTIATE_TEST_SUITE_P(
    Options, QuopelBytesTest,
    testing::Values(
        // (80 - 11) / 2 = 34 blanks before the title, (80 - 15) / 2 = 32
        // before the date, (80 - 24) / 2 = 28 before the count; the
        // source lines are never centred.
        BytesCase{"Centred", {"FIXTURE.PAS", "/C"},
                  Extract(std::string(34, ' ') + "FIXTURE.PAS", kBody, kFixtureNetLines, kEpsonBase,
                          std::string(28, ' '))},
        BytesCase{"DateLine", {"FIXTURE.PAS", "/D"},
                  kEpsonBase + "\r\nFIXTURE.PAS\r\n" + kEpsonCancel + "\r\n" + kDate + "\r\n\r\n" + kBody +
                      "\r\nSource lines (net): 23.\r\n\f" + kEpsonBase},
        BytesCase{"CentredDate", {"FIXTURE.PAS", "/D/C"},
                  kEpsonBase + "\r\n" + std::string(34, ' ') + "FIXTURE.PAS\r\n" + kEpsonCancel + "\r\n" +
                      std::string(32, ' ') + kDate + "\r\n\r\n" + kBody + "\r\n" + std::string(28, ' ') +
                      "Source lines (net): 23.\r\n\f" + kEpsonBase},
        // The margin goes before every line but the empty ones.
        BytesCase{"Margin", {"FIXTURE.PAS", "/M:5"},
                  Extract("     FIXTURE.PAS", WithMargin(kHeadingLines, 5), kFixtureNetLines, kEpsonBase,
                          "     ")},
        BytesCase{"MarginWithComments", {"FIXTURE.PAS", "/M:5/V"},
                  Extract("     FIXTURE.PAS", WithMargin(kCommentLines, 5) + WithMargin(kHeadingLines, 5),
                          kFixtureNetLines, kEpsonBase, "     ")},
        // Only the title is wide.
        BytesCase{"Wide", {"FIXTURE.PAS", "/H:W"},
                  Extract("FIXTURE.PAS", kBody, kFixtureNetLines, kEpsonBase + Bytes({27, 87, 1}))},
        BytesCase{"WideCentred", {"FIXTURE.PAS", "/H:Wide/C"},
                  // (80 - 22) / 4 = 14.5, rounded to 15 wide blanks; the
                  // count after the font's end is centred in narrow ones.
                  Extract(std::string(15, ' ') + "FIXTURE.PAS", kBody, kFixtureNetLines,
                          kEpsonBase + Bytes({27, 87, 1}), std::string(28, ' '))},
        BytesCase{"Proprinter", {"FIXTURE.PAS", "/U:I"},
                  kProStep1 + kProStep2 + "\r\nFIXTURE.PAS\r\n" + kProCancel + "\r\n" + kBody +
                      "\r\nSource lines (net): 23.\r\n\f" + kProRestore},
        BytesCase{"PrinterDElite", {"FIXTURE.PAS", "/U:D/T:E"},
                  kDStep1 + "\x1e" + "\r\nFIXTURE.PAS\r\n\r\n" + kBody +
                      "\r\nSource lines (net): 23.\r\n\f" + kDStep1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Quopel, SecondPortGetsTheExtract) {
  QuopelRun run;
  EXPECT_EQ(run.With({"FIXTURE.PAS", "/P:2"}).Run(), -1);
  EXPECT_EQ(run.Printed(1), "");
  EXPECT_EQ(run.Printed(2), Extract("FIXTURE.PAS", kBody, kFixtureNetLines));
  EXPECT_EQ(run.pc.Row(8).substr(0, 30), "Printing FIXTURE.PAS to LPT2 .");
}

TEST(Quopel, EmptySource) {
  QuopelRun run;
  run.pc.dos.AddFile("C:\\SRC\\EMPTY.PAS", "");
  EXPECT_EQ(run.With({"c:\\src\\empty.pas"}).Run(), -1);
  EXPECT_EQ(run.Printed(), Extract("EMPTY.PAS", "", 0));
  EXPECT_EQ(run.Rows(8, 10), "Printing C:\\SRC\\EMPTY.PAS to LPT1|||");  // no dots
}

TEST(Quopel, SourceOfCommentsOnly) {
  const std::string comments = "(* one\r\ntwo *)\r\n{ three }\r\n{$I-}\r\n";
  struct Case {
    std::string option;
    std::string body;
  } cases[] = {
      {"/N", ""},
      {"/V", "(* one\r\ntwo *)\r\n\r\n{ three }\r\n\r\n{$I-}\r\n\r\n"},
  };
  for (const Case& c : cases) {
    QuopelRun run;
    run.pc.dos.AddFile("NOTES.PAS", comments);
    EXPECT_EQ(run.With({"NOTES.PAS", c.option}).Run(), -1);
    EXPECT_EQ(run.Printed(), Extract("NOTES.PAS", c.body, 0)) << c.option;
  }
}

// A source of `count` one-line headings P1; P2; ...
std::string Headings(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "procedure P" + std::to_string(i) + ";\r\n";
  return text;
}

std::string Footer(const std::string& footer) {
  return "\r\n" + std::string((80 + footer.size()) / 2 - footer.size(), ' ') + footer + "\r\n";
}

std::string Fill(int lines) {
  std::string fill;
  for (int i = 0; i < lines; ++i) fill += "\r\n";
  return fill;
}

// Page 1 holds the heading (counted as 4 lines, 6 with the date) and its
// extract lines up to the page's count; every later page an empty line
// (counted as 2) and its lines. The count line is not counted.
TEST(Quopel, PagesBreakWhenTheirLinesAreCounted) {
  struct Case {
    std::vector<std::string> options;
    std::string setup;
    bool numbers, date;
    std::vector<int> pages;  // extract lines on each page
    int fill;                // empty lines that lift the last number
  } cases[] = {
      // 64 lines a page: 60 on the first, 62 on the others.
      {{}, kEpsonBase, false, false, {60, 62, 5}, 0},
      // /N: 62 lines a page, the footer and its empty line below them.
      {{"/N"}, kEpsonBase, true, false, {58, 60, 60, 22}, 62 - (2 + 22 + 1)},
      {{"/N/D"}, kEpsonBase, true, true, {56, 60, 3}, 62 - (2 + 3 + 1)},
      {{"/L:8"}, kEpsonBase + Bytes({27, 65, 9}), false, false, {82, 84, 1}, 0},
      {{"/L:8", "/N"}, kEpsonBase + Bytes({27, 65, 9}), true, false, {80, 10}, 84 - (2 + 10 + 1)},
      {{"/L:4"}, kEpsonBase + Bytes({27, 65, 18}), false, false, {38, 40, 40, 7}, 0},
      {{"/N/L:4"}, kEpsonBase + Bytes({27, 65, 18}), true, false, {36, 38, 2}, 40 - (2 + 2 + 1)},
      // The high font forces 6 lines per inch, and so 64 lines a page.
      {{"/H:H/L:8"}, kEpsonBase + Bytes({27, 119, 1}), false, false, {60, 1}, 0},
  };
  for (const Case& c : cases) {
    QuopelRun run;
    int total = 0;
    for (int lines : c.pages) total += lines;
    run.pc.dos.AddFile("MANY.PAS", Headings(1, total) + "begin\r\nend.\r\n");
    std::vector<std::string> parameters = {"MANY.PAS"};
    parameters.insert(parameters.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(run.With(parameters).Run(), -1);
    std::string expected = c.setup + "\r\nMANY.PAS\r\n" + kEpsonCancel +
                           (c.date ? "\r\n" + kDate + "\r\n" : "") + "\r\n";
    int first = 1;
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      expected += Headings(first, first + c.pages[page] - 1);
      first += c.pages[page];
      if (page + 1 < c.pages.size())
        expected += (c.numbers ? Footer("- " + std::to_string(page + 1) + " -") : "") + "\f\r\n";
    }
    expected += "\r\nSource lines (net): " + std::to_string(total + 2) + ".\r\n";
    if (c.numbers) expected += Fill(c.fill) + Footer("- " + std::to_string(c.pages.size()) + " -");
    expected += "\f" + kEpsonBase;
    EXPECT_EQ(run.Printed(), expected) << testing::PrintToString(c.options);
  }
}

TEST(Quopel, EmptyLineBeforeTheCountCanEndAPage) {
  QuopelRun run;
  run.pc.dos.AddFile("MANY.PAS", Headings(1, 57));  // 4 + 57, the empty line is the 62nd
  EXPECT_EQ(run.With({"MANY.PAS", "/N"}).Run(), -1);
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nMANY.PAS\r\n" + kEpsonCancel + "\r\n" + Headings(1, 57) +
                               "\r\n" + Footer("- 1 -") + "\f\r\n" + "Source lines (net): 57.\r\n" +
                               Fill(62 - 2) + Footer("- 2 -") + "\f" + kEpsonBase);
}

TEST(Quopel, OnePageWithPageNumbersEndsWithAPlainFormFeed) {
  QuopelRun run;
  EXPECT_EQ(run.With({"FIXTURE.PAS", "/N"}).Run(), -1);
  EXPECT_EQ(run.Printed(), Extract("FIXTURE.PAS", kBody, kFixtureNetLines));
}

TEST(Quopel, NetCountPastSixteenBits) {
  QuopelRun run;
  std::string source;
  for (int i = 0; i < 33000; ++i) source += "x := 1;\n";
  run.pc.dos.AddFile("BIG.PAS", source);
  EXPECT_EQ(run.With({"BIG.PAS"}).Run(), -1);
  EXPECT_EQ(run.Printed(), Extract("BIG.PAS", "", 33000));
}

// The title file is looked for under the upper-cased name beside the
// source; it only decides whether the note is shown.
TEST(Quopel, TitleFileNoteOnlyWhenThereIsNone) {
  QuopelRun run;
  run.pc.dos.AddFile("C:\\SRC\\MAIN.PAS", "procedure M;\r\n");
  EXPECT_EQ(run.With({"c:\\src\\main.pas"}).Run(), -1);
  EXPECT_NE(run.pc.screen.display.Written().find("MAIN.HDR not found, using filename instead.\r\n"),
            std::string::npos)
      << run.pc.screen.display.Written();
  QuopelRun found;
  found.pc.dos.AddFile("C:\\SRC\\MAIN.PAS", "procedure M;\r\n");
  found.pc.dos.AddFile("C:\\SRC\\main.hdr", "Title\r\n");
  EXPECT_EQ(found.With({"c:\\src\\main.pas"}).Run(), -1);
  EXPECT_EQ(found.pc.screen.display.Written().find("not found"), std::string::npos);
  // The heading is the source's name either way.
  EXPECT_EQ(found.Printed(), run.Printed());
  EXPECT_EQ(found.Printed(), Extract("MAIN.PAS", "procedure M;\r\n", 1));
}

// Options alone, or no parameters at all: the source is asked for. An
// empty answer reads standard input, with an empty heading.
TEST(Quopel, AsksForTheSource) {
  struct Case {
    std::vector<std::string> parameters;
    std::string typed, echo, heading, progress;
  } cases[] = {
      {{}, "fixture.pas", "NIL", "FIXTURE.PAS", "Printing FIXTURE.PAS to LPT1 ."},
      {{"/N"}, "fixture.pas", "/N", "FIXTURE.PAS", "Printing FIXTURE.PAS to LPT1 ."},
      {{}, "", "NIL", "", "Printing  to LPT1 ."},
      {{"/C"}, "", "/C", std::string(40, ' '), "Printing  to LPT1 ."},
  };
  for (const Case& c : cases) {
    QuopelRun run;
    run.pc.dos.AddFile("", kFixture);  // standard input
    run.pc.keys().Type(c.typed + "\r");
    EXPECT_EQ(run.With(c.parameters).Run(), -1);
    EXPECT_NE(run.pc.screen.display.Written().find("Enter complete filespec: " + c.typed + "\r\n"),
              std::string::npos);
    EXPECT_EQ(run.pc.Row(6), "Command line: " + c.echo + ".");
    EXPECT_EQ(run.pc.Row(8).substr(0, c.progress.size()), c.progress);
    std::string count_indent = c.parameters == std::vector<std::string>{"/C"} ? std::string(28, ' ') : "";
    EXPECT_EQ(run.Printed(), Extract(c.heading, kBody, kFixtureNetLines, kEpsonBase, count_indent))
        << c.echo;
  }
}

struct FailureCase {
  const char* name;
  std::vector<std::string> parameters;
  std::string typed;  // the answer to "Enter complete filespec: "
  int first_row;
  std::string rows;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class QuopelFailureTest : public testing::TestWithParam<FailureCase> {};

const std::string kHint = "||For information and syntax, type QUOPEL ?|";

TEST_P(QuopelFailureTest, MessageHintAndExitCodeOne) {
  const FailureCase& c = GetParam();
  QuopelRun run;
  run.pc.dos.AddDirectory("C:\\SRC");
  run.pc.dos.FailOpen("C:\\LOCKED.PAS", 5);
  if (!c.typed.empty()) run.pc.keys().Type(c.typed + "\r");
  EXPECT_EQ(run.With(c.parameters).Run(), 1);
  int rows = static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '|'));
  EXPECT_EQ(run.Rows(c.first_row, c.first_row + rows - 1), c.rows);
  EXPECT_EQ(run.pc.screen.display.Bells(), 2);
  EXPECT_EQ(run.Printed(), "");
  EXPECT_TRUE(run.pc.printers.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuopelFailureTest,
    testing::Values(
        FailureCase{"TwoFileNames", {"FIXTURE.PAS", "LIST.PAS"}, "", 1, "Command line error (2)." + kHint},
        FailureCase{"SecondNameFirst", {"/V", "FIXTURE.PAS", "PRN"}, "", 1, "Command line error (3)." + kHint},
        FailureCase{"SortOption", {"FIXTURE.PAS", "/S:N"}, "", 1, "Command line error (2)." + kHint},
        FailureCase{"BadGroup", {"/B/X/N", "FIXTURE.PAS"}, "", 1, "Command line error (1)." + kHint},
        FailureCase{"EmptyToken", {"FIXTURE.PAS", "/V//D"}, "", 1, "Command line error (2)." + kHint},
        FailureCase{"MissingFile", {"NONE.PAS"}, "", 1, "Bad filespec (1)." + kHint},
        FailureCase{"Directory", {"C:\\SRC"}, "", 1, "Bad filespec (1)." + kHint},
        FailureCase{"Unreadable", {"c:\\locked.pas"}, "", 1, "Bad filespec (1)." + kHint},
        FailureCase{"TypedNameMissing", {"/V"}, "none.pas", 1,
                    "Enter complete filespec: none.pas|Bad filespec (1)." + kHint},
        FailureCase{"NoParametersTypedNameMissing", {}, "none.pas", 1,
                    "Enter complete filespec: none.pas|Bad filespec (1)." + kHint},
        FailureCase{"NoSuchPort", {"FIXTURE.PAS", "/P:3"}, "", 6, "Printer not ready." + kHint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Quopel, PrinterNotReadyAfterTheLibrarysLine) {
  QuopelRun run;
  run.pc.printers.ports[0].status = run.pc.printers.ports[0].after_init = 0x01;
  EXPECT_EQ(run.With({"FIXTURE.PAS"}).Run(), 1);
  EXPECT_EQ(run.Rows(6, 9),
            "Printer initiation failure - port(1)/prtr: FALSE/NA.|Printer not ready." + kHint);
  EXPECT_TRUE(run.pc.printers.opened.empty());
}

// "?" anywhere shows the information file and ends with exit code 0, also
// after a bad parameter; nothing is printed.
TEST(Quopel, InformationRequest) {
  for (std::vector<std::string> parameters :
       {std::vector<std::string>{"?"}, {"/X", "?"}, {"FIXTURE.PAS", "/?"}, {"A:*.??"}}) {
    QuopelRun run;
    run.pc.dos.AddFile("Quopel.Txt", "QUOPEL help\r\n");
    run.pc.keys().Type(" ");
    EXPECT_EQ(run.With(parameters).Run(), 0) << parameters[0];
    EXPECT_EQ(run.pc.Row(1), "QUOPEL help");
    EXPECT_EQ(run.Printed(), "");
    EXPECT_TRUE(run.pc.printers.opened.empty());
  }
  QuopelRun second;
  second.pc.dos.AddFile("\\Print\\Quopel.Txt", "from Print\r\n");
  second.pc.keys().Type(" ");
  EXPECT_EQ(second.With({"?"}).Run(), 0);
  EXPECT_EQ(second.pc.Row(1), "from Print");
  QuopelRun missing;
  EXPECT_EQ(missing.With({"?"}).Run(), 1);
  EXPECT_EQ(missing.pc.Row(1), "Information file Quopel.Txt not available, aborting.");
}

// Reading the source fails after the heading went out: the run ends with
// the run-time error and no form feed or reset follows.
TEST(Quopel, ReadErrorEndsTheRunAtOnce) {
  // The source opens, but its reads fail.
  class FlakyDos : public FakeDos {
   public:
    DosResult<std::unique_ptr<TextFile>> OpenText(const std::string& name) override {
      if (name != "PROG.PAS") return FakeDos::OpenText(name);
      return {kDosOk, std::make_unique<TextFile>(std::make_unique<PieceSource>("", 1, true), name)};
    }
  };
  TestMachine pc;
  FlakyDos dos;
  dos.AddFile("PROG.PAS", "procedure P;\r\n");
  dos.AddFile("PROG.HDR", "");
  dos.parameters = {"PROG.PAS"};
  Machine machine{pc.console(), dos, pc.printers, BiosDataArea{}};
  EXPECT_EQ(ExitCodeOf([&] { RunQuopel(machine); }), 100);
  EXPECT_EQ(pc.printers.Bytes(1), kEpsonBase + "\r\nPROG.PAS\r\n" + kEpsonCancel + "\r\n");
}

// The information file as it is installed: plain ASCII lines ended by CR LF
// that fit the 80-column screen, naming every option and the host's ways.
TEST(Quopel, InformationFileIsPlainAsciiAndNamesEveryOption) {
  ExpectInformationFileForTheScreen(QUOPEL_INFO_FILE, QuopelProgram().OptionLetters,
                                    {"C:\\", "LPT1", "LPT2", "'|", "'?'", "Enter complete filespec", ".HDR"});
}

}  // namespace
