/*
 * Runs all of Sandik on a fake machine and compares exit codes, screen rows and printer bytes with
 * fixed expectations. A test first puts files, typed keys or port states into a SandikRun, then
 * passes the parameters through With and starts the program with Run; screen and printer are read
 * after that. A completed listing is expected as -1, the information file as 0, an error as 1 and
 * a break as 130. The break test builds its own machine, because its file system has to press
 * Ctrl-C in the middle of a read.
 */
#include "programs/sandik/sandik.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/screen.h"
#include "listing/testing/failure_case.h"
#include "listing/testing/info_file_check.h"
#include "listing/testing/printer_bytes.h"
#include "platform/testing/test_machine.h"

namespace {

// What the file holds, kept apart from what the printer must receive. The two are equal here
// because the file already ends its lines with CR LF.
const std::string kText = "Dear all,\r\nthe meeting is on Friday.\r\n";
const std::string kPrintedText = "Dear all,\r\nthe meeting is on Friday.\r\n";
// A completed Epson listing ends with a form feed and the base set-up again, so the settings of
// this listing do not stay in the printer.
const std::string kEnd = "\f" + kEpsonBase;

struct SandikRun {
  TestMachine pc;
  int code = 0;

  // Neither file has a title file, so LETTER.TXT is headed by its bare name unless a test adds
  // LETTER.HDR.
  SandikRun() {
    pc.dos.AddFile("LETTER.TXT", kText);
    pc.dos.AddFile("MEMO.TXT", "memo\r\n");
  }
  // Replaces the whole parameter list and returns the run itself, so that Run can be chained to
  // it.
  SandikRun& With(std::vector<std::string> parameters) {
    pc.dos.parameters = std::move(parameters);
    return *this;
  }
  int Run() {
    code = ExitCodeOf([&] { RunSandik(pc.machine); });
    return code;
  }
  // Port 1 only. Bytes counts ports from 1 but the ports array from 0, so LPT2 is Bytes(2) and
  // ports[1].
  std::string Printed() const { return pc.printers.Bytes(1); }
  // Both ends are included and each row is closed by a bar, so an empty row shows as two bars
  // together: rows 6 to 8 may read "Command line: NIL.||Printing  to LPT1 .|".
  std::string Rows(int from, int to) const {
    std::string text;
    for (int row = from; row <= to; ++row) text += pc.Row(row) + "|";
    return text;
  }
  // Also holds text that has since been cleared from the screen, which Rows can no longer show.
  const std::string& Written() const { return pc.screen.display.Written(); }
};

// The title file is found whatever its case: PROG.PAS, typed in lower case,
// has the title file prog.hdr.
TEST(Sandik, PrintsTheTitleFileInFrontOfTheText) {
  SandikRun run;
  run.pc.dos.AddFile("prog.pas", "program Demo;\r\nbegin\r\nend.\r\n");
  run.pc.dos.AddFile("prog.hdr", "Demo program\r\nversion 2\r\n");
  EXPECT_EQ(run.With({"prog.pas"}).Run(), -1);
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nDemo program\r\nversion 2\r\n" + kEpsonCancel +
                               "\r\nprogram Demo;\r\nbegin\r\nend.\r\n" + kEnd);
  EXPECT_TRUE(run.pc.printers.ports[0].closed);
  EXPECT_NE(run.pc.Row(2).find("Sandik (v1.3): Merges and Prints Text Files"), std::string::npos);
  // The command line is echoed as typed, while the file name is shown in capitals. The three dots
  // match the three text lines; the two title lines add none.
  EXPECT_EQ(run.Rows(5, 10), "|Command line: prog.pas.||Printing PROG.PAS to LPT1 ...|||");
  // WhereY counts from the top of the window, which is row 6: 6 + 5 - 1 = 10.
  EXPECT_EQ(run.pc.console().WhereY(), 5);  // row 10 of the screen
  EXPECT_EQ(run.Written().find("not found"), std::string::npos);
}

TEST(Sandik, WithoutATitleFileTheNoteAndTheBareName) {
  SandikRun run;
  run.pc.dos.AddFile("C:\\SRC\\MAIN.PAS", "x := 1;\r\n");
  // The heading drops the directory and keeps MAIN.PAS, but the progress line shows the full path.
  EXPECT_EQ(run.With({"c:\\src\\main.pas", "/N"}).Run(), -1);
  EXPECT_EQ(run.Printed(), kEpsonBase + "\r\nMAIN.PAS\r\n" + kEpsonCancel + "\r\nx := 1;\r\n" + kEnd);
  // The note is written before the banner clears the screen.
  EXPECT_NE(run.Written().find("MAIN.HDR not found, using filename instead.\r\n"), std::string::npos)
      << run.Written();
  EXPECT_EQ(run.Rows(6, 8), "Command line: c:\\src\\main.pas /N.||Printing C:\\SRC\\MAIN.PAS to LPT1 .|");
}

TEST(Sandik, OptionsAndTheFileNameInAnyOrder) {
  SandikRun first, second;
  EXPECT_EQ(first.With({"/N", "LETTER.TXT", "/M:2"}).Run(), -1);
  EXPECT_EQ(second.With({"LETTER.TXT", "/M:2/N"}).Run(), -1);
  EXPECT_EQ(first.Printed(), second.Printed());
  // The margin of 2 indents the heading name as well as each text line.
  EXPECT_EQ(first.Printed(), kEpsonBase + "\r\n  LETTER.TXT\r\n" + kEpsonCancel +
                                 "\r\n  Dear all,\r\n  the meeting is on Friday.\r\n" + kEnd);
  EXPECT_EQ(first.pc.Row(6), "Command line: /N LETTER.TXT /M:2.");
  EXPECT_EQ(second.pc.Row(6), "Command line: LETTER.TXT /M:2/N.");
}

// The whole run with settings that reach the set-up, the heading and the
// text lines.
TEST(Sandik, PrinterReceivesExactly) {
  // In the first case 15 blanks centre the 10 characters of LETTER.TXT in 40 columns, (40 - 10) /
  // 2, and the text lines stay at the left. In the second the date follows the cancel sequence, so
  // it is printed without the heading's settings but with the margin. The third ends with the
  // Proprinter's own restore bytes, not with kEnd.
  struct Case {
    std::vector<std::string> parameters;
    std::string expected;
  } cases[] = {
      {{"letter.txt", "/H:W/C"},
       kEpsonBase + Bytes({27, 87, 1}) + "\r\n" + std::string(15, ' ') + "LETTER.TXT\r\n" +
           kEpsonCancel + "\r\n" + kPrintedText + kEnd},
      {{"letter.txt", "/D/M:10"},
       kEpsonBase + "\r\n" + std::string(10, ' ') + "LETTER.TXT\r\n" + kEpsonCancel +
           std::string(10, ' ') + "Wed 28 Sep 1988\r\n\r\n" + std::string(10, ' ') + "Dear all,\r\n" +
           std::string(10, ' ') + "the meeting is on Friday.\r\n" + kEnd},
      {{"letter.txt", "/U:I/Q:L/T:E"},
       kProStep1 + kProStep2 + Bytes({27, 71, 27, 58}) + "\r\nLETTER.TXT\r\n" + kProCancel + "\r\n" +
           kPrintedText + "\f" + kProRestore},
  };
  for (const Case& c : cases) {
    SandikRun run;
    EXPECT_EQ(run.With(c.parameters).Run(), -1);
    EXPECT_EQ(run.Printed(), c.expected) << testing::PrintToString(c.parameters);
  }
}

TEST(Sandik, SecondPortGetsTheListing) {
  SandikRun run;
  EXPECT_EQ(run.With({"LETTER.TXT", "/P:2"}).Run(), -1);
  EXPECT_EQ(run.Printed(), "");
  EXPECT_EQ(run.pc.printers.Bytes(2),
            kEpsonBase + "\r\nLETTER.TXT\r\n" + kEpsonCancel + "\r\n" + kPrintedText + kEnd);
  EXPECT_EQ(run.pc.Row(8), "Printing LETTER.TXT to LPT2 ..");
}

// With no file name on the command line the file is asked for; the typed
// name is the file, an empty answer the standard input (no title file, an
// empty heading name).
TEST(Sandik, AsksForTheFileWhenTheCommandLineNamesNone) {
  struct Case {
    std::vector<std::string> parameters;
    std::string typed;
    std::string echo, progress, printed;
  } cases[] = {
      {{}, "letter.txt", "Command line: NIL.", "Printing LETTER.TXT to LPT1 ..",
       kEpsonBase + "\r\nLETTER.TXT\r\n" + kEpsonCancel + "\r\n" + kPrintedText + kEnd},
      {{"/N"}, "letter.txt", "Command line: /N.", "Printing LETTER.TXT to LPT1 ..",
       kEpsonBase + "\r\nLETTER.TXT\r\n" + kEpsonCancel + "\r\n" + kPrintedText + kEnd},
      {{}, "", "Command line: NIL.", "Printing  to LPT1 .",
       kEpsonBase + "\r\n\r\n" + kEpsonCancel + "\r\npiped\r\n" + kEnd},
  };
  for (const Case& c : cases) {
    SandikRun run;
    // The line ends in a bare LF but is expected on the printer with CR LF, so the printed line
    // end is not a copy of the file's.
    run.pc.dos.AddFile("", "piped\n");
    run.pc.keys().Type(c.typed + "\r");
    EXPECT_EQ(run.With(c.parameters).Run(), -1) << c.typed;
    // Position 0 means the question comes before all other output, the banner included.
    EXPECT_EQ(run.Written().find("Enter complete filespec: " + c.typed + "\r\n"), 0u) << run.Written();
    EXPECT_EQ(run.Rows(6, 8), c.echo + "||" + c.progress + "|");
    EXPECT_EQ(run.Printed(), c.printed) << c.typed;
    bool note = run.Written().find("LETTER.HDR not found, using filename instead.") != std::string::npos;
    EXPECT_EQ(note, !c.typed.empty()) << run.Written();
  }
}

class SandikFailureTest : public testing::TestWithParam<FailureCase> {};

// The first bar closes the message row and the second is an empty row, so a one-row message with
// this hint takes three rows.
const std::string kHint = "||For information and syntax, type SANDIK ?|";

TEST_P(SandikFailureTest, MessageHintAndExitCodeOne) {
  const FailureCase& c = GetParam();
  SandikRun run;
  run.pc.dos.FailOpen("C:\\DOC", 5);  // a directory does not open as a file
  run.pc.printers.ports[1].status = run.pc.printers.ports[1].after_init = 0x01;  // LPT2 is off
  EXPECT_EQ(run.With(c.parameters).Run(), 1);
  // The number of bars is the number of rows to compare. PrinterOff has four, so rows 6 to 9 are
  // read.
  int rows = static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '|'));
  EXPECT_EQ(run.Rows(c.first_row, c.first_row + rows - 1), c.rows);
  EXPECT_EQ(run.pc.screen.display.Bells(), 2);
  EXPECT_EQ(run.Printed(), "");
  EXPECT_EQ(run.pc.printers.Bytes(2), "");
}

// The number in a command line error is the position of the parameter at fault: /V in front gives
// 1, /S:N after the file name gives 2. Printer errors start at row 6, the others at row 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SandikFailureTest,
    testing::Values(
        FailureCase{"TwoFileNames", {"LETTER.TXT", "MEMO.TXT"}, 1, "Command line error (2)." + kHint},
        // The command line is examined whole before any file is looked at.
        FailureCase{"TwoNamesTheFirstMissing", {"GONE.TXT", "MEMO.TXT"}, 1,
                    "Command line error (2)." + kHint},
        FailureCase{"CommentsLetter", {"/V", "LETTER.TXT"}, 1, "Command line error (1)." + kHint},
        FailureCase{"SortLetter", {"LETTER.TXT", "/S:N"}, 1, "Command line error (2)." + kHint},
        FailureCase{"EmptyToken", {"LETTER.TXT", "/N/"}, 1, "Command line error (2)." + kHint},
        FailureCase{"MissingFile", {"GONE.TXT"}, 1, "Bad filespec (1)." + kHint},
        FailureCase{"Directory", {"C:\\DOC", "/N"}, 1, "Bad filespec (1)." + kHint},
        FailureCase{"NoSuchPort", {"LETTER.TXT", "/P:3"}, 6, "Printer not ready." + kHint},
        FailureCase{"PrinterOff", {"LETTER.TXT", "/P:2"}, 6,
                    "Printer initiation failure - port(2)/prtr: FALSE/NA.|Printer not ready." + kHint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sandik, TypedNameThatDoesNotOpen) {
  SandikRun run;
  run.pc.keys().Type("gone.txt\r");
  EXPECT_EQ(run.With({}).Run(), 1);
  // The question stays on row 1, so the message starts one row lower than for a name from the
  // command line.
  EXPECT_EQ(run.Rows(1, 4), "Enter complete filespec: gone.txt|Bad filespec (1)." + kHint);
  EXPECT_EQ(run.Printed(), "");
}

// "?" anywhere, also inside a file name, shows the information file and
// ends the run; nothing reaches the printer, not even the set-up.
TEST(Sandik, QuestionMarkAnywhereShowsTheInformationFile) {
  // The question mark also wins over an error: the last case names several files, which would
  // otherwise end the run with 1.
  const std::vector<std::string> cases[] = {
      {"?"}, {"/?"}, {"LETTER.TXT", "/N", "?"}, {"LET?ER.TXT"}, {"/X", "?"}, {"A:*.??", "MEMO.TXT", "more"}};
  for (const auto& parameters : cases) {
    SandikRun run;
    run.pc.dos.AddFile("Sandik.Txt", "SANDIK - information\r\n");
    run.pc.keys().Type(" ");
    EXPECT_EQ(run.With(parameters).Run(), 0) << testing::PrintToString(parameters);
    EXPECT_EQ(run.pc.Row(1), "SANDIK - information");
    // Stricter than comparing bytes: no port may even have been opened.
    EXPECT_TRUE(run.pc.printers.opened.empty());
  }
}

TEST(Sandik, InformationFileFromTheSecondPlace) {
  SandikRun run;
  // Only this copy exists, so the search has to go on after the plain name fails.
  run.pc.dos.AddFile("\\Print\\Sandik.Txt", "from print\r\n");
  run.pc.keys().Type(" ");
  EXPECT_EQ(run.With({"?"}).Run(), 0);
  EXPECT_EQ(run.pc.Row(1), "from print");
}

TEST(Sandik, MissingInformationFile) {
  SandikRun run;
  EXPECT_EQ(run.With({"?"}).Run(), 1);
  EXPECT_EQ(run.pc.Row(1), "Information file Sandik.Txt not available, aborting.");
}

// Ctrl-Break pressed while the text file is opened for the listing: the
// next dot ends the run, and the printer gets nothing more.
// Ctrl-C as the listing begins to read the text, after the heading.
class BreakingDos : public FakeDos {
 public:
  explicit BreakingDos(FakeKeyboard& keys) : keys_(keys) {}
  // Only the text file gets the breaking source. The title file goes through FakeDos, so the
  // heading is printed before the break comes.
  DosResult<std::unique_ptr<TextFile>> OpenText(const std::string& name) override {
    if (name != "LETTER.TXT") return FakeDos::OpenText(name);
    return {kDosOk, std::make_unique<TextFile>(std::make_unique<BreakingSource>(keys_), name)};
  }

 private:
  class BreakingSource : public ByteSource {
   public:
    explicit BreakingSource(FakeKeyboard& keys) : keys_(keys), text_(MemoryByteSource(kText)) {}
    DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
      // The key is pressed before the bytes are handed over and the read itself still succeeds, so
      // the program has to notice the break by itself.
      keys_.BreakNow();
      return text_->Read(buffer, size);
    }

   private:
    FakeKeyboard& keys_;
    std::unique_ptr<ByteSource> text_;
  };

  FakeKeyboard& keys_;
};

TEST(Sandik, BreakDuringTheListingSendsNothingMore) {
  TestMachine pc;
  // Must be the keyboard of the same machine whose console runs the program, or the break would go
  // unseen.
  BreakingDos dos(pc.keys());
  dos.AddFile("LETTER.TXT", kText);
  dos.AddFile("LETTER.HDR", "Head\r\n");
  dos.parameters = {"LETTER.TXT"};
  Machine machine{pc.console(), dos, pc.printers, BiosDataArea{}};
  EXPECT_EQ(ExitCodeOf([&] { RunSandik(machine); }), 130);
  // Heading and cancel sequence are out, but no text line, form feed or closing set-up follows.
  EXPECT_EQ(pc.printers.Bytes(1), kEpsonBase + "\r\nHead\r\n" + kEpsonCancel + "\r\n");
  // A completed listing closes its port; a broken one leaves it open.
  EXPECT_FALSE(pc.printers.ports[0].closed);
}

// The information file as it is installed: plain ASCII lines ended by CR LF
// that fit the 80-column screen, naming every option and the host's ways.
TEST(Sandik, InformationFileIsPlainTextForTheScreen) {
  // The option letters come from the program itself, so a letter added there must also be
  // described in the information file.
  ExpectInformationFileForTheScreen(SANDIK_INFO_FILE, SandikProgram().OptionLetters,
                                    {"C:\\", "LPT1", "LPT2", "'|", "'?'", ".HDR", "standard input"});
}

}  // namespace
