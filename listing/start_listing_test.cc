/*
 * Drives StartListing, RunListing and the progress line on a simulated machine and checks the exit
 * code, the screen rows and the bytes that reach each printer port. Input is prepared first:
 * parameters, files, typed keys and port states have to be in place before the call, because the
 * start consumes them while it runs. An exit code of -1 means that the call returned, and a value
 * such as 1 that the program was ended. Tests of a stop also check that no printer was opened or
 * that nothing was sent.
 */
#include "listing/start_listing.h"

#include <gtest/gtest.h>

#include "library/screen.h"
#include "listing/testing/printer_bytes.h"
#include "listing/title_file.h"
#include "platform/testing/test_machine.h"

namespace {

// One simulated program start. By default the program's check just counts its calls, so a test can
// tell whether the start reached it; tests that need real files put LookUpTitleFile in its place.
struct StartRun {
  TestMachine pc;
  ListingProgram program;
  ListingRun started;
  int checks = 0;

  StartRun() {
    program.Title = "Lister (v1.0): Lists";
    program.SyntaxName = "LISTER";
    program.OptionLetters = "BCDHLMNPQSTU";
    // The lambda holds `this`, so a StartRun has to stay where it was built: a copy's check would
    // count in the original object.
    program.FollowUpCheck = [this](Machine&, const ListingProgram&, ListSettings&,
                                   RunErrors&, ListingFiles&) { ++checks; };
    pc.dos.current_directory = "C:\\home\\me";
  }
  // `started` is assigned only when StartListing returns. After a stop it still holds its default
  // values, so tests of a stop look at the machine instead.
  int Run() {
    return ExitCodeOf([&] { started = StartListing(pc.machine, program); });
  }
};

TEST(StartListing, WithoutParametersListsTheCurrentDirectoryAsItIs) {
  StartRun run;
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.started.echo, "NIL");
  EXPECT_EQ(run.started.settings.Path, "C:\\home\\me");
  // Without parameters and with the default NoParameters, the program's check is not run at all.
  EXPECT_EQ(run.checks, 0);
  // The whole settings record is compared, so a built-in setting changed on the way fails the test
  // too, not just a wrong path.
  ListSettings defaults;
  defaults.Path = "C:\\home\\me";
  defaults.HostPath = "C:\\home\\me";  // opened under its host name
  EXPECT_EQ(run.started.settings, defaults);
}

// A program that prints one file asks for it, as with options only, and
// checks the answer; the echo still says that there were no parameters.
TEST(StartListing, WithoutParametersAsksWhenTheProgramSaysSo) {
  StartRun run;
  run.program.NoParameters = WithoutParameters::AskForFile;
  // A value that must disappear: there is no prog.hdr, so LookUpTitleFile has to leave SaveSpec
  // empty, and an untouched "NIL" would show that it had not run.
  run.program.Defaults.SaveSpec = "NIL";
  run.program.FollowUpCheck = LookUpTitleFile;
  run.pc.dos.AddFile("prog.pas", "program P;\r\n");
  run.pc.keys().Type("prog.pas\r");
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.started.echo, "NIL");
  EXPECT_EQ(run.started.settings.Path, "PROG.PAS");
  EXPECT_EQ(run.started.settings.SaveSpec, "");
  ASSERT_TRUE(run.started.printer);
  EXPECT_EQ(run.pc.printers.Bytes(1), kEpsonBase);
}

TEST(StartListing, WithoutParametersAFileThatDoesNotOpenStops) {
  StartRun run;
  run.program.NoParameters = WithoutParameters::AskForFile;
  run.program.FollowUpCheck = LookUpTitleFile;
  run.pc.keys().Type("none.pas\r");
  EXPECT_EQ(run.Run(), 1);
  // The question stands on row 1 and the error directly below it, since the file is asked for
  // before the banner is drawn and the window is opened.
  EXPECT_EQ(run.pc.Row(1), "Enter complete filespec: none.pas");
  EXPECT_EQ(run.pc.Row(2), "Bad filespec (1).");
  EXPECT_TRUE(run.pc.printers.opened.empty());
}

TEST(StartListing, ShowsTheBannerOpensTheWindowAndSetsUpThePrinter) {
  StartRun run;
  run.pc.dos.parameters = {"/Q:E", "/P:2"};
  EXPECT_EQ(run.Run(), -1);
  EXPECT_EQ(run.started.echo, "/Q:E /P:2");
  // With parameters the check runs exactly once, unlike the start without any.
  EXPECT_EQ(run.checks, 1);
  EXPECT_NE(run.pc.Row(2).find("Lister (v1.0): Lists"), std::string::npos);
  EXPECT_EQ(run.pc.console().Window(), (Rect{1, 6, 80, 25}));
  EXPECT_EQ(run.started.window.Y1, 6);
  ASSERT_TRUE(run.started.printer);
  // The Epson FX set-up with emphasized print.
  EXPECT_EQ(run.pc.printers.Bytes(2), kEpsonBase + Bytes({27, 69}));
  // The set-up goes to the chosen port alone; port 1 stays silent although it is the default.
  EXPECT_EQ(run.pc.printers.Bytes(1), "");
}

TEST(StartListing, PrinterNotReadyStopsAfterTheLibrarysLine) {
  // Each case pairs a port status with the report expected from it. The third expects no
  // initiation line, only the "not ready" report, so its rows start one message earlier.
  struct Case {
    std::vector<std::string> parameters;
    uint8_t status;
    std::vector<std::string> rows;  // rows 6 on
  } cases[] = {
      {{"/P:2"}, 0x01,
       {"Printer initiation failure - port(2)/prtr: FALSE/NA.", "Printer not ready.", "",
        "For information and syntax, type LISTER ?"}},
      {{}, 0xA0,
       {"Printer initiation failure - port(1)/prtr: TRUE/FALSE.", "Printer not ready.", "",
        "For information and syntax, type LISTER ?"}},
      {{"/P:3"}, 0x90, {"Printer not ready.", "", "For information and syntax, type LISTER ?"}},
  };
  for (const Case& c : cases) {
    StartRun run;
    run.pc.dos.parameters = c.parameters;
    // Every port gets the same status, both as its present state and as its state after
    // initiation, so the result does not depend on which port the parameters choose.
    for (auto& port : run.pc.printers.ports) port.status = port.after_init = c.status;
    EXPECT_EQ(run.Run(), 1);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(run.pc.Row(6 + static_cast<int>(i)), c.rows[i]) << i;
    // The status is judged before the printer is opened, so a refused port leaves no open channel
    // behind.
    EXPECT_TRUE(run.pc.printers.opened.empty());
  }
}

// A printer that writes to the file being listed, or to its title file,
// is refused before anything reaches it; other files are printed to.
TEST(StartListing, APrinterThatIsAnInputFileStops) {
  // The two identities differ only in their second number, and the "another file" case differs
  // from kText only in its first. Together they show that both numbers must agree before a printer
  // counts as an input file.
  const FileIdentity kText{1, 10, true}, kTitle{1, 11, true};
  struct Case {
    const char* what;
    std::vector<std::string> parameters;
    FileIdentity printer;
    std::string refusal;  // row 6; "" when the start goes on
  } cases[] = {
      {"the text", {"notes.txt"}, kText, "NOTES.TXT: input file is output file (LPT1)."},
      {"the title", {"notes.txt"}, kTitle, "NOTES.HDR: input file is output file (LPT1)."},
      {"on LPT2", {"notes.txt", "/P:2"}, kText, "NOTES.TXT: input file is output file (LPT2)."},
      {"another file", {"notes.txt"}, FileIdentity{2, 10, true}, ""},
      {"a device", {"notes.txt"}, FileIdentity{}, ""},
      {"the standard input", {"/N"}, kText, "Standard input: input file is output file (LPT1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun run;
    run.program.NoParameters = WithoutParameters::AskForFile;
    run.program.FollowUpCheck = LookUpTitleFile;
    run.pc.dos.parameters = c.parameters;
    run.pc.dos.AddFile("notes.txt", "text\r\n");
    run.pc.dos.AddFile("notes.hdr", "title\r\n");
    run.pc.dos.AddFile("", "piped\n");
    run.pc.dos.SetIdentity("notes.txt", kText);
    run.pc.dos.SetIdentity("notes.hdr", kTitle);
    run.pc.dos.SetIdentity("", kText);
    // Only the "/N" case reads this key: it names no file, so LookUpTitleFile asks for one. The
    // other cases leave it unread.
    run.pc.keys().Type("\r");  // the standard input, when asked
    for (auto& port : run.pc.printers.ports) port.identity = c.printer;
    std::string reported;
    // Lines are appended, not replaced, so a refusal reported twice, or any report in a case that
    // should go on, fails the comparison below.
    run.pc.console().SetErrorSink([&](std::string_view line) { reported += line; });
    EXPECT_EQ(run.Run(), c.refusal.empty() ? -1 : 1);
    EXPECT_EQ(reported, c.refusal);
    if (!c.refusal.empty()) {
      EXPECT_EQ(run.pc.Row(6), c.refusal);
      // Both ports are joined, so a byte sent to either one fails the test, whichever port the
      // case chose.
      EXPECT_EQ(run.pc.printers.Bytes(1) + run.pc.printers.Bytes(2), "");
    } else {
      EXPECT_EQ(run.pc.printers.Bytes(1), kEpsonBase);
    }
  }
}

TEST(ShowCommandLine, EchoAndAnEmptyLine) {
  TestMachine pc;
  ShowCommandLine(pc.machine, "NIL");
  EXPECT_EQ(pc.screen.display.Written(), "Command line: NIL.\r\n\r\n");
}

// The one run of every listing program: the program reads what it lists
// before the command line is shown, prints it after, and the run ends with
// a line end; the banner carries the program's title.
TEST(RunListing, TheBodyReadsBeforeTheCommandLineAndPrintsAfterIt) {
  TestMachine pc;
  pc.dos.current_directory = "C:\\home\\me";
  ListingProgram program;
  program.Title = "Lister (v1.0): Lists";
  program.SyntaxName = "LISTER";
  program.OptionLetters = "BCDHLMNPQSTU";
  program.FollowUpCheck = [](Machine&, const ListingProgram&, ListSettings&,
                             RunErrors&, ListingFiles&) {};
  // The Body does its reading at once and returns the printing as a function. That function refers
  // to `run` by reference, so the ListingRun has to live until the printing is over.
  program.Body = [](Machine& m, ListingRun& run, const ListingProgram&) {
    m.console.Write("read|");
    return [&m, &run] {
      m.console.Write("printed|");
      run.printer->Write("body");
      return 0;
    };
  };
  // The printing answers 0, so RunListing returns instead of ending the program.
  EXPECT_EQ(ExitCodeOf([&] { RunListing(pc.machine, program); }), -1);
  const std::string& written = pc.screen.display.Written();
  std::size_t title = written.find("Lister (v1.0): Lists");
  std::size_t read = written.find("read|");
  std::size_t echo = written.find("Command line: NIL.");
  std::size_t printed = written.find("printed|");
  // find gives npos for a missing text, and npos is the largest size: a missing "printed|" would
  // still pass the order check echo < printed. So each text must be found first.
  ASSERT_NE(title, std::string::npos);
  ASSERT_NE(read, std::string::npos);
  ASSERT_NE(echo, std::string::npos);
  ASSERT_NE(printed, std::string::npos);
  EXPECT_LT(title, read);
  EXPECT_LT(read, echo);
  EXPECT_LT(echo, printed);
  // Taken to the end of the output, this shows that the line end is the last thing written.
  EXPECT_EQ(written.substr(printed), "printed|\r\n");
  // The set-up sequence comes before the Body's bytes, both on the one channel that StartListing
  // opened.
  EXPECT_EQ(pc.printers.Bytes(1), kEpsonBase + "body");
}

TEST(ProgressLine, TextThenDotsInThePromptAttribute) {
  TestMachine pc;
  ListSettings settings;
  settings.Path = "C:\\DOS";
  settings.Port = 2;
  WindowRec window;
  // Differs from the console's attribute 7 set below, so the dots' colour can be told from the
  // text's.
  window.PromptAttr = 14;
  pc.console().SetAttribute(7);
  StartProgressLine(pc.machine, settings, window);
  ProgressDot(pc.machine);
  ProgressDot(pc.machine);
  EndProgressLine(pc.machine);
  std::string text = "Printing C:\\DOS to LPT2 ";
  EXPECT_EQ(pc.Row(1), text + "..");
  EXPECT_EQ(pc.screen.AttrAt(1, 1), 7);
  // The text is 24 characters long, so the first dot stands in column 25.
  EXPECT_EQ(pc.screen.AttrAt(static_cast<int>(text.size()) + 1, 1), 14);
  EXPECT_EQ(pc.console().WhereY(), 2);
}

}  // namespace
