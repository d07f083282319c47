/*
 * Tests the option parser and the command-line reader at two levels. Table cases apply one option
 * token or one group to a copy of a program's defaults and compare the whole settings with a
 * second copy that the case itself has changed, so a stray change to another field fails as well.
 * The later tests run complete parameter lists on a test machine. Because reading may end the
 * program, those calls go through ExitCodeOf, and settings, screen and bells are examined
 * afterwards.
 */
#include "listing/command_line.h"

#include <functional>
#include <gtest/gtest.h>

#include "platform/testing/case_names.h"
#include "platform/testing/test_machine.h"

namespace {

// Two programs that differ in their option letters, as the listing
// programs do: the first takes "S", the second "V".
ListingProgram DirectoryLike() {
  ListingProgram program;
  program.SyntaxName = "LISTER";
  program.InfoFile = "Lister.Txt";
  // ParseOption looks a letter up here before it looks at any value, so "V" is rejected for this
  // program although the parser knows it.
  program.OptionLetters = "BCDHLMNPQSTU";
  return program;
}

ListingProgram ExtractLike() {
  ListingProgram program = DirectoryLike();
  program.OptionLetters = "BCDHLMNPQTUV";
  program.Defaults.SortKey = 0;
  // A SaveSpec that is already filled leaves no place for a second plain parameter, since
  // ReadCommandLine stores one only while the field is empty.
  program.Defaults.SaveSpec = "NIL";
  return program;
}

using Change = std::function<void(ListSettings&)>;
// Serves rejected options and also accepted ones without effect: "M:11" is accepted, but 11 lies
// outside 0 to 10 and the margin stays.
const Change kNothing = [](ListSettings&) {};

// The result and the change are independent of each other: "S:XN" is rejected and still stores N
// as the sort key.
struct OptionCase {
  const char* text;  // a token for ParseOption, a group for ParseOptions
  bool accepted;
  Change expected;   // applied to the defaults gives the expected settings
};

// GoogleTest finds this overload by argument-dependent lookup and shows the option text in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseOptionTest : public testing::TestWithParam<OptionCase> {};

// A text that starts with "/" is a group for ParseOptions, any other a
// token for ParseOption.
TEST_P(ParseOptionTest, ChangesOnlyWhatTheOptionsSay) {
  const OptionCase& c = GetParam();
  ListingProgram program = DirectoryLike();
  ListSettings settings = program.Defaults;
  ListSettings expected = program.Defaults;
  c.expected(expected);
  // For the empty text this reads the terminating zero, so the case goes to ParseOption as an
  // empty token.
  bool group = c.text[0] == '/';
  EXPECT_EQ(group ? ParseOptions(c.text, program, settings)
                  : ParseOption(c.text, program, settings),
            c.accepted);
  // Compared after a rejection too, because a rejected option or group may have stored a part of
  // what it says.
  EXPECT_EQ(settings, expected);
}

// Only four characters of a token count: "S:Date" is read as "S:Da", which selects D and sorts by
// A, and "T:Elite" is decided by its E alone. The flag letters ignore what follows them, as in
// "b:x". For "L" any first value character but 4 and 8 gives 6. For "P" a number other than 1 and
// 2 gives port 10, while text that is no number changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Letters, ParseOptionTest,
    testing::Values(
        OptionCase{"B", true, [](ListSettings& s) { s.MonoScreen = true; }},
        OptionCase{"b:x", true, [](ListSettings& s) { s.MonoScreen = true; }},
        OptionCase{"C", true, [](ListSettings& s) { s.CenterTitles = true; }},
        OptionCase{"d", true, [](ListSettings& s) { s.DateLine = true; }},
        OptionCase{"N", true, [](ListSettings& s) { s.PageNumbers = true; }},
        OptionCase{"V", false, kNothing},  // not one of this program's letters
        OptionCase{"X", false, kNothing},
        OptionCase{"Z:1", false, kNothing},
        OptionCase{"", false, kNothing},  // two "/" in a row
        OptionCase{"H:W", true, [](ListSettings& s) { s.Font = 'W'; }},
        OptionCase{"h:h", true, [](ListSettings& s) { s.Font = 'H'; }},
        OptionCase{"H:Wide", true, [](ListSettings& s) { s.Font = 'W'; }},
        OptionCase{"H:X", false, kNothing},
        OptionCase{"H", false, kNothing},
        OptionCase{"H:", false, kNothing},
        OptionCase{"HW", false, kNothing},  // no ":", so no value
        OptionCase{"l:8", true, [](ListSettings& s) { s.LineSpacing = 8; }},
        OptionCase{"L:4", true, [](ListSettings& s) { s.LineSpacing = 4; }},
        OptionCase{"L:48", true, [](ListSettings& s) { s.LineSpacing = 4; }},
        OptionCase{"L", false, kNothing},
        OptionCase{"M:7", true, [](ListSettings& s) { s.LeftMargin = 7; }},
        OptionCase{"M:10", true, [](ListSettings& s) { s.LeftMargin = 10; }},
        OptionCase{"M:11", true, kNothing},
        OptionCase{"M:-1", true, kNothing},
        OptionCase{"M:x", true, kNothing},
        OptionCase{"M:1x", true, kNothing},
        OptionCase{"M:+5", true, [](ListSettings& s) { s.LeftMargin = 5; }},
        OptionCase{"M:-", true, kNothing},
        OptionCase{"M", false, kNothing},
        OptionCase{"P:2", true, [](ListSettings& s) { s.Port = 2; }},
        OptionCase{"P:3", true, [](ListSettings& s) { s.Port = 10; }},
        OptionCase{"P:-1", true, [](ListSettings& s) { s.Port = 10; }},
        OptionCase{"P:1", true, kNothing},
        OptionCase{"P:x", true, kNothing},
        OptionCase{"P", false, kNothing},
        OptionCase{"Q:E", true, [](ListSettings& s) { s.Quality = 'E'; }},
        OptionCase{"q:letter", true, [](ListSettings& s) { s.Quality = 'L'; }},
        OptionCase{"Q:X", false, kNothing},
        OptionCase{"S:E", true, [](ListSettings& s) { s.SortKey = 'E'; }},
        OptionCase{"S:X", true, kNothing},
        OptionCase{"S:AN", true, [](ListSettings& s) { s.Selection = 'A'; s.SortKey = 'N'; }},
        OptionCase{"S:Date", true, [](ListSettings& s) { s.Selection = 'D'; s.SortKey = 'A'; }},
        OptionCase{"s:na", true, [](ListSettings& s) { s.Selection = 'N'; s.SortKey = 'A'; }},
        OptionCase{"S:XN", false, [](ListSettings& s) { s.SortKey = 'N'; }},
        OptionCase{"S:AX", false, [](ListSettings& s) { s.Selection = 'A'; }},
        OptionCase{"S:XY", false, kNothing},
        OptionCase{"T:C", true, [](ListSettings& s) { s.Pitch = 'C'; s.LineWidth = 136; }},
        OptionCase{"T:Elite", true, [](ListSettings& s) { s.Pitch = 'E'; s.LineWidth = 96; }},
        OptionCase{"t:p", true, kNothing},
        OptionCase{"T:X", false, kNothing},
        OptionCase{"U:I", true, [](ListSettings& s) { s.Kind = Proprinter; }},
        OptionCase{"U:IBM", true, [](ListSettings& s) { s.Kind = Proprinter; }},
        OptionCase{"u:d", true, [](ListSettings& s) { s.Kind = PrinterD; }},
        OptionCase{"U:E", true, kNothing},
        OptionCase{"U:X", false, kNothing},
        OptionCase{"U:R", false, kNothing}),  // the Riteman prints no listings
    [](const auto& info) { return CaseNameFromText(info.index, info.param.text); });

// A group of 64 characters: /N and 31 times /C.
std::string FullGroup() {
  // 2 + 31 * 2 = 64 characters, exactly kOptionGroupLength.
  std::string group = "/N";
  for (int i = 0; i < 31; ++i) group += "/C";
  return group;
}
// The "/X" starts at the 65th character and is cut off before parsing, so the group counts as
// accepted. The cases hold only a pointer into this string, which therefore has to outlive them.
const std::string kFullGroupThenBad = FullGroup() + "/X";
// /N and 30 times /C make 62 characters; "/X" fills the places up to 64 and is still examined, so
// the group is rejected.
const std::string kBadInsideGroup = FullGroup().substr(0, 62) + "/X";

// Options apply from left to right, and a later one replaces only what it sets itself: "/T:C/T:P"
// ends with the pitch of P but keeps the width 136 from C. "/L:8/L:5" returns to 6, the default.
// ParseOptions appends a "/" to the group, so "/N/" and a lone "/" each yield an empty token,
// which is rejected.
INSTANTIATE_TEST_SUITE_P(
    Groups, ParseOptionTest,
    testing::Values(
        OptionCase{"/t:e/u:i", true, [](ListSettings& s) { s.Pitch = 'E'; s.LineWidth = 96; s.Kind = Proprinter; }},
        OptionCase{"/T:C/T:P", true, [](ListSettings& s) { s.LineWidth = 136; }},
        OptionCase{"/U:I/U:E", true, [](ListSettings& s) { s.Kind = Proprinter; }},
        OptionCase{"/L:8/L:5", true, kNothing},
        OptionCase{"/M:7/M:11", true, [](ListSettings& s) { s.LeftMargin = 7; }},
        OptionCase{"/P:2/P:1", true, [](ListSettings& s) { s.Port = 2; }},
        OptionCase{"/B/X/N", false, [](ListSettings& s) { s.MonoScreen = true; s.PageNumbers = true; }},
        OptionCase{"/N//D", false, [](ListSettings& s) { s.PageNumbers = true; s.DateLine = true; }},
        OptionCase{"/N/", false, [](ListSettings& s) { s.PageNumbers = true; }},
        OptionCase{"/", false, kNothing},
        OptionCase{kFullGroupThenBad.c_str(), true, [](ListSettings& s) { s.PageNumbers = true; s.CenterTitles = true; }},
        OptionCase{kBadInsideGroup.c_str(), false, [](ListSettings& s) { s.PageNumbers = true; s.CenterTitles = true; }}),
    [](const auto& info) { return CaseNameFromText(info.index, info.param.text); });

TEST(ParseOption, LettersAreTheProgramsOwn) {
  ListingProgram extract = ExtractLike();
  ListSettings settings = extract.Defaults;
  EXPECT_TRUE(ParseOption("V", extract, settings));
  EXPECT_TRUE(settings.ShowComments);
  // "N" would be a valid sort value, but the letter is refused before the value is read, so the
  // sort key keeps its 0.
  EXPECT_FALSE(ParseOption("S:N", extract, settings));
  EXPECT_EQ(settings.SortKey, 0);
}

// --- ReadCommandLine and StopWithError ---

struct CommandLineRun {
  TestMachine pc;
  ListingProgram program = DirectoryLike();
  ListSettings settings;
  RunErrors errors;
  WindowRec window;
  ListingFiles files;
  int checks = 0;
  // Stays empty when the run ends the program, because the assignment in Run is then not reached.
  std::string echo;

  // The follow-up check captures this object's address, so a run must not be copied or moved once
  // it is built.
  explicit CommandLineRun(std::vector<std::string> parameters) {
    pc.dos.parameters = std::move(parameters);
    program.FollowUpCheck = [this](Machine&, const ListingProgram&, ListSettings&,
                                   RunErrors&, ListingFiles&) { ++checks; };
    // ReadCommandLine changes the settings it is given and does not load the program's defaults
    // itself, so they are copied in first.
    settings = program.Defaults;
    window.Y1 = 1;
  }
  // Gives the exit code, or -1 when ReadCommandLine returned normally.
  int Run() {
    return ExitCodeOf([&] {
      echo = ReadCommandLine(pc.machine, program, settings, errors, window, files);
    });
  }
  // The screen's rows as text, with "|" between them, without empty ones.
  std::string Screen() const {
    std::string text;
    // Rows count from 1. Skipping empty ones hides the blank lines that StopWithError writes
    // around the syntax hint.
    for (int row = 1; row <= 25; ++row)
      if (!pc.Row(row).empty()) text += pc.Row(row) + "|";
    return text;
  }
};

TEST(ReadCommandLine, FillsPathAndOptionsAndEchoesTheParameters) {
  CommandLineRun run({"A:\\SRC", "/N"});
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.settings.Path, "A:\\SRC");
  EXPECT_TRUE(run.settings.PageNumbers);
  EXPECT_EQ(run.echo, "A:\\SRC /N");
  EXPECT_EQ(run.checks, 1);
}

// 50 + 1 + 40 = 91 characters; the cut leaves the path, the blank and 29 of the 40 letters.
TEST(ReadCommandLine, EchoIsCutAfterItsEightiethCharacter) {
  std::string path(50, 'p');
  std::string save(40, 's');
  CommandLineRun run({path, save});
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.echo, (path + " " + save).substr(0, 80));
}

// At 103 characters the path exceeds both the echo length and the group length, and neither limit
// may touch it.
TEST(ReadCommandLine, LongPathsAreNotCut) {
  std::string path = "C:\\" + std::string(100, 'd');
  CommandLineRun run({path});
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.settings.Path, path);
}

TEST(ReadCommandLine, ParametersFillPathThenSaveSpecInAnyOrderWithOptions) {
  CommandLineRun run({"/D", "first", "/C", "second"});
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.settings.Path, "first");
  EXPECT_EQ(run.settings.SaveSpec, "second");
  EXPECT_TRUE(run.settings.DateLine && run.settings.CenterTitles);
}

struct ErrorCase {
  std::vector<std::string> parameters;
  std::string message;
};

class CommandErrorTest : public testing::TestWithParam<ErrorCase> {};

// Reading goes on after an error and each further bad parameter overwrites ErrorNumber, so "/X",
// "a", "/Y", "b" reports 3.
TEST_P(CommandErrorTest, ReportsTheLastBadParameterAndStops) {
  CommandLineRun run(GetParam().parameters);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.Screen(), GetParam().message +
                              "|For information and syntax, type LISTER ?|");
  EXPECT_EQ(run.pc.screen.display.Bells(), 2);
  EXPECT_EQ(run.checks, 0);  // the follow-up check never runs
}

// The number counts all parameters from 1, options included, and a group counts once however many
// of its options are bad. In "a", "b", "c" the third finds Path and SaveSpec both filled.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrorTest,
    testing::Values(
        ErrorCase{{"a", "b", "c"}, "Command line error (3)."},
        ErrorCase{{"a", "/B/X/N"}, "Command line error (2)."},
        ErrorCase{{"/X", "a", "/Y", "b"}, "Command line error (3)."},
        ErrorCase{{"/L"}, "Command line error (1)."},
        ErrorCase{{"/S:XN", "/N"}, "Command line error (1)."},
        ErrorCase{{"a", "/N//D"}, "Command line error (2)."},
        ErrorCase{{"/V"}, "Command line error (1)."}),
    [](const auto& info) {
      std::string words;
      for (const std::string& word : info.param.parameters) words += word + " ";
      return CaseNameFromText(info.index, words);
    });

TEST(ReadCommandLine, BadOptionsStillSetWhatTheyCan) {
  CommandLineRun run({"x", "/B/X/N"});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(run.settings.MonoScreen);
  EXPECT_TRUE(run.settings.PageNumbers);
}

// The "?" is looked for before the "/", anywhere in the parameter, so even a file mask asks for
// information. The error from "/X" is only noted at that point; it would be reported after the
// last parameter, which the request prevents.
TEST(ReadCommandLine, QuestionMarkShowsTheInformationFileEvenAfterErrors) {
  for (const char* request : {"?", "/?", "A:*.??"}) {
    CommandLineRun run({"/X", request, "/Y"});
    run.pc.dos.AddFile("Lister.Txt", "How to list\r\n");
    run.pc.keys().Type(" ");
    EXPECT_EQ(run.Run(), 0) << request;
    EXPECT_EQ(run.pc.Row(1), "How to list") << request;
    EXPECT_EQ(run.pc.screen.display.Bells(), 0) << request;
    EXPECT_EQ(run.checks, 0);
  }
}

TEST(ReadCommandLine, InformationFromTheSecondPlace) {
  CommandLineRun run({"?"});
  run.pc.dos.AddFile("\\Print\\Lister.Txt", "Second place\r\n");
  run.pc.keys().Type(" ");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.pc.Row(1), "Second place");
}

// ReadCommandLine itself would end with 0 after showing the file, so the 1 comes from
// ShowInfoFile. No syntax hint follows the message.
TEST(ReadCommandLine, MissingInformationFileEndsWithOne) {
  CommandLineRun run({"?"});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.Screen(), "Information file Lister.Txt not available, aborting.|");
}

TEST(StopWithError, OneMessageByPrecedence) {
  struct Case {
    // The initializers below give the command, filespec and printer flags in this order, then the
    // error number. The printer error wins over the command error, and that over the filespec
    // error.
    RunErrors errors;
    const char* message;
  } cases[] = {
      {{true, true, true, 4}, "Printer not ready."},
      {{true, true, false, 4}, "Command line error (4)."},
      {{false, true, false, 3}, "Bad filespec (3)."},
      {{false, true, false, 12345}, "Bad filespec (12345)."},
  };
  for (const Case& c : cases) {
    TestMachine pc;
    ListingProgram program = DirectoryLike();
    EXPECT_EQ(ExitCodeOf([&] { StopWithError(pc.machine, program, c.errors); }), 1);
    // Compares the raw output, so the bells and the blank lines that the Screen helper leaves out
    // are checked here.
    EXPECT_EQ(pc.screen.display.Written(),
              std::string("\a\a") + c.message +
                  "\r\n\r\nFor information and syntax, type LISTER ?\r\n\r\n");
    // Only the message itself goes out as an error line; the hint is ordinary output.
    EXPECT_EQ(pc.screen.error_lines, std::vector<std::string>{c.message});
  }
}

}  // namespace
