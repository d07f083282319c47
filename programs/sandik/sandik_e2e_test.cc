// Sandik as a user meets it: run on a pseudo-terminal with a file printer,
// and without any terminal.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/printer_bytes.h"
#include "tests/e2e/pty_session.h"

namespace {

const std::string kTitle = "Sandik (v1.3): Merges and Prints Text Files";
// A listing ends with the form feed that feeds out its last page and then the restore sequence,
// which for this printer is the same kEpsonBase the listing began with.
const std::string kEnd = "\f" + kEpsonBase;

// LPT1 names the file that takes the printer's bytes. NO_COLOR is removed so that a setting in the
// tester's own environment can't switch off the colours checked below, and the scratch directory
// is the current one, so tests can pass bare file names.
PtySession::Options Sandik(const ScratchDir& dir, std::vector<std::string> args) {
  PtySession::Options options;
  options.argv = {ProgramPath("sandik")};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.env["LPT1"] = dir.Path("out.prn");
  options.unset_env = {"NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

// Sandik started by the shell with `stdin` piped into it.
PtySession::Options PipedSandik(const ScratchDir& dir, const std::string& stdin_file,
                                const std::string& args) {
  PtySession::Options options = Sandik(dir, {});
  // The argument list is replaced as a whole, because the shell has to build the pipe. The paths
  // stand in single quotes, while args is left bare so that the shell splits it into words and an
  // empty string gives no argument at all.
  options.argv = {"/bin/sh", "-c", "cat '" + stdin_file + "' | '" + ProgramPath("sandik") + "' " + args};
  return options;
}

// No current directory is set here, unlike for the terminal runs, so callers pass full paths with
// "C:" in front. The default input, /dev/null, is at its end from the first read.
DetachedRun DetachedSandik(const ScratchDir& dir, std::vector<std::string> args,
                           const std::string& stdin_file = "/dev/null") {
  std::vector<std::string> argv = {ProgramPath("sandik")};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunWithoutTerminal(argv, {{"LPT1", dir.Path("out.prn")}}, stdin_file);
}

// Changes the letters a to z only, so digits, slashes and bytes above 127 in a path stay as they
// are.
std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// A Pascal file in lower case with its title file, and a letter without one.
void MakeFiles(const ScratchDir& dir) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that follows
  // it. The lines end in a line feed alone, so the listing also shows that each is printed with CR
  // LF.
  WriteFileBytes(dir.Path("prog.pas"), "program Demo;\nbegin\n  WriteLn('Gr\xc3\xbc\xc3\x9f" "e')\nend.\n");
  WriteFileBytes(dir.Path("prog.hdr"), "Demo program\r\n");
  // There is no letter.hdr, so this file's listings have its bare name as the heading.
  WriteFileBytes(dir.Path("letter.txt"), "Dear all,\r\nsee you.\r\n");
}

// The title file's line comes before the cancel, then an empty line and the four text lines. In
// the third, the two-byte UTF-8 letters C3 BC and C3 9F have become the single printer characters
// 81 and E1.
const std::string kProgListing = kEpsonBase + "\r\nDemo program\r\n" + kEpsonCancel +
                                 "\r\nprogram Demo;\r\nbegin\r\n  WriteLn('Gr\x81\xe1" "e')\r\nend.\r\n" +
                                 kEnd;

TEST(SandikOnATerminal, PrintsTheTitleFileFoundWhateverItsCase) {
  ScratchDir dir;
  MakeFiles(dir);
  // The printer file already holds something, which must still be there in front of the new
  // listing at the end: printing appends.
  WriteFileBytes(dir.Path("out.prn"), "EARLIER");
  PtySession pty(Sandik(dir, {"PROG.PAS", "/N"}));
  ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
  EXPECT_NE(pty.Row(2).find(kTitle), std::string::npos) << pty.ScreenText();
  EXPECT_EQ(pty.Row(6), "Command line: PROG.PAS /N.");
  EXPECT_EQ(pty.Row(7), "");
  std::string progress = "Printing PROG.PAS to LPT1 ";
  ASSERT_EQ(pty.Row(8), progress + "....") << pty.ScreenText();
  // Columns count from 1. The progress text is 26 characters long, so the four dots stand in
  // columns 27 to 30.
  int first_dot = static_cast<int>(progress.size()) + 1;
  for (int column = first_dot; column < first_dot + 4; ++column)
    EXPECT_EQ(pty.Cell(column, 8).foreground, 11) << column;  // yellow
  // The text before the dots must not be yellow, or the colour check above would also pass for a
  // line that is yellow throughout.
  EXPECT_NE(pty.Cell(1, 8).foreground, 11);
  EXPECT_EQ(pty.Row(9), "");
  EXPECT_GE(pty.CursorRow(), 10);
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), "EARLIER" + kProgListing);
}

// The question is asked on the terminal while the text comes through a
// pipe: an empty answer prints the pipe, a typed name that file.
TEST(SandikOnATerminal, AsksOnTheTerminalWhileStandardInputIsAPipe) {
  // An empty answer leaves the path empty, which shows as two spaces after "Printing" and as an
  // empty heading line in the printout.
  struct Case {
    std::string args, typed, progress, printed;
  } cases[] = {
      {"/N", "", "Printing  to LPT1 ..",
       kEpsonBase + "\r\n\r\n" + kEpsonCancel + "\r\npiped one\r\npiped two\r\n" + kEnd},
      {"", "letter.txt", "Printing LETTER.TXT to LPT1 ..",
       kEpsonBase + "\r\nLETTER.TXT\r\n" + kEpsonCancel + "\r\nDear all,\r\nsee you.\r\n" + kEnd},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    MakeFiles(dir);
    WriteFileBytes(dir.Path("piped.txt"), "piped one\npiped two\n");
    PtySession pty(PipedSandik(dir, dir.Path("piped.txt"), c.args));
    // The answer is typed only once the program waits for it. The carriage return sent with it is
    // what the Enter key sends.
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    EXPECT_EQ(pty.Row(1), "Enter complete filespec:");
    pty.Type(c.typed + "\r");
    ASSERT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
    // The echo shows the arguments the program was started with, "NIL" for none, and not the name
    // typed as the answer.
    EXPECT_EQ(pty.Row(6), "Command line: " + (c.args.empty() ? "NIL" : c.args) + ".");
    EXPECT_EQ(pty.Row(8), c.progress) << pty.ScreenText();
    EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), c.printed);
  }
}

TEST(SandikOnATerminal, FailuresShowTheMessageAndTheHint) {
  // The message's row depends on how far the run got: row 1 for an error found before the command
  // line is echoed, row 7 for the printer, just below the echo on row 6. The hint follows two rows
  // further down in both.
  struct Case {
    std::vector<std::string> args;
    int row;
    std::string message;
  } cases[] = {
      {{"letter.txt", "prog.pas"}, 1, "Command line error (2)."},
      {{"gone.txt"}, 1, "Bad filespec (1)."},
      {{"sub"}, 1, "Bad filespec (1)."},    // a directory
      {{"*.txt"}, 1, "Bad filespec (1)."},  // a wildcard
      {{"letter.txt", "/P:2"}, 7, "Printer not ready."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    MakeFiles(dir);
    mkdir(dir.Path("sub").c_str(), 0755);
    PtySession::Options options = Sandik(dir, c.args);
    // A file in a directory that does not exist can't be opened for writing, so LPT2 fails. Only
    // the case with /P:2 uses it; LPT1 stays usable, and the last check shows that nothing went
    // there instead.
    options.env["LPT2"] = dir.Path("no/such/dir/out.prn");
    PtySession pty(options);
    ASSERT_EQ(pty.WaitForExit(), 1) << pty.ScreenText();
    EXPECT_EQ(pty.Row(c.row), c.message) << pty.ScreenText();
    EXPECT_EQ(pty.Row(c.row + 2), "For information and syntax, type SANDIK ?");
    struct stat st;
    EXPECT_NE(stat(dir.Path("out.prn").c_str(), &st), 0) << "something was printed";
  }
}

TEST(SandikOnATerminal, InformationFilePageByPage) {
  ScratchDir dir;
  MakeFiles(dir);
  PtySession pty(Sandik(dir, {"letter.txt", "?"}));
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  EXPECT_EQ(pty.Row(1), "SANDIK - prints a text file with its title lines in front");
  EXPECT_NE(pty.Row(25).find("Press any key to proceed."), std::string::npos) << pty.ScreenText();
  // The loop ends when the program no longer waits for a key; the bound of ten pages keeps a
  // program that goes on asking from holding up the test for ever.
  for (int page = 0; page < 10 && pty.WaitForInput(std::chrono::seconds(10), false); ++page)
    pty.Type(" ");
  EXPECT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
  EXPECT_NE(pty.ScreenText().find("Exit codes:"), std::string::npos) << pty.ScreenText();
}

TEST(SandikWithoutATerminal, PrintsAndShowsTheNote) {
  ScratchDir dir;
  MakeFiles(dir);
  std::string letter = "C:" + dir.Path("letter.txt");
  DetachedRun run = DetachedSandik(dir, {letter});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("LETTER.HDR not found, using filename instead.\n"), std::string::npos)
      << run.output;
  // The echo keeps the argument as it was given, while the progress line shows the path in
  // capitals, with one dot for each of the letter's two lines.
  EXPECT_NE(run.output.find("Command line: " + letter + ".\n\nPrinting " + Upper(letter) + " to LPT1 ..\n\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), kEpsonBase + "\r\nLETTER.TXT\r\n" + kEpsonCancel +
                                                    "\r\nDear all,\r\nsee you.\r\n" + kEnd);
}

// Without a terminal the question is answered from standard input; when
// that has ended the run ends as after Ctrl-C, before anything is printed.
TEST(SandikWithoutATerminal, TheQuestionReadsStandardInput) {
  ScratchDir dir;
  MakeFiles(dir);
  WriteFileBytes(dir.Path("answer"), "C:" + dir.Path("prog.pas") + "\n");
  DetachedRun answered = DetachedSandik(dir, {}, dir.Path("answer"));
  EXPECT_EQ(answered.exit_code, 0) << answered.output << answered.errors;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), kProgListing);

  // A second directory is needed because the first already holds a printout, which would defeat
  // the check that no printer file was made.
  ScratchDir empty;
  DetachedRun ended = DetachedSandik(empty, {"/N"});
  // 130 is the shell's usual code for a program ended by Ctrl-C: 128 plus 2, the number of the
  // interrupt signal.
  EXPECT_EQ(ended.exit_code, 130) << ended.output << ended.errors;
  struct stat st;
  EXPECT_NE(stat(empty.Path("out.prn").c_str(), &st), 0);
}

// A printer file that is the text or its title file (under any of its
// names) is refused before anything is written: the listing would read
// its own output until the disk is full.
TEST(SandikWithoutATerminal, APrinterFileThatIsAnInputIsRefused) {
  struct Case {
    std::string lpt1;  // in the test's directory
    std::string refusal;
  } cases[] = {
      {"letter.txt", "LETTER.TXT: input file is output file (LPT1).\n"},
      {"prog.hdr", "PROG.HDR: input file is output file (LPT1).\n"},
      {"link.prn", "PROG.PAS: input file is output file (LPT1).\n"},  // a hard link
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpt1);
    ScratchDir dir;
    MakeFiles(dir);
    // The hard link gives prog.pas a second name with nothing in common with the first, so
    // comparing names could not find this case; the files themselves have to be compared.
    ASSERT_EQ(link(dir.Path("prog.pas").c_str(), dir.Path("link.prn").c_str()), 0);
    // Both prog.hdr and link.prn are reached by printing prog.pas, the one as its title file and
    // the other as the text itself.
    std::string input = c.lpt1 == "letter.txt" ? "letter.txt" : "prog.pas";
    std::string before = ReadFileBytes(dir.Path(c.lpt1));
    DetachedRun run = RunWithoutTerminal({ProgramPath("sandik"), "C:" + dir.Path(input)},
                                         {{"LPT1", dir.Path(c.lpt1)}});
    EXPECT_EQ(run.exit_code, 1) << run.output << run.errors;
    // The error output holds the refusal and nothing else; the standard output has it among the
    // other screen text.
    EXPECT_EQ(run.errors, c.refusal);
    EXPECT_NE(run.output.find(c.refusal), std::string::npos) << run.output;
    EXPECT_EQ(ReadFileBytes(dir.Path(c.lpt1)), before);
  }
}

// An input that can be read only once is opened once, for the title
// lookup and the print alike: nothing of it is lost.
// A printer file is a spool: four jobs sent to it at once, each of
// several of a file printer's blocks, come out whole, one after another,
// in whatever order they got the printer.
TEST(SandikWithoutATerminal, JobsSentAtOnceToOnePrinterFileComeOutWhole) {
  ScratchDir dir;
  constexpr int kJobs = 4;
  std::vector<std::string> alone;  // each job's printout, printed alone
  for (int job = 0; job < kJobs; ++job) {
    std::string text;
    // Each job's text grows to at least 1,228,800 bytes. The job and line numbers make every line
    // different, so a mixed, missing or repeated piece changes the result.
    for (int line = 0; text.size() < 1200 * 1024; ++line)
      text += "job " + std::to_string(job) + " line " + std::to_string(line) + "\r\n";
    std::string name = "job" + std::to_string(job) + ".txt";
    WriteFileBytes(dir.Path(name), text);
    std::string printer = dir.Path("alone" + std::to_string(job) + ".prn");
    DetachedRun run = RunWithoutTerminal({ProgramPath("sandik"), "C:" + dir.Path(name)},
                                         {{"LPT1", printer}});
    ASSERT_EQ(run.exit_code, 0) << run.output << run.errors;
    alone.push_back(ReadFileBytes(printer));
  }
  std::string jobs;
  // Each command ends in "&", so the shell starts the next job without waiting, and all four
  // inherit the same LPT1.
  for (int job = 0; job < kJobs; ++job)
    jobs += "'" + ProgramPath("sandik") + "' C:" + dir.Path("job" + std::to_string(job) + ".txt") +
            " </dev/null >/dev/null & ";
  // A plain "wait" returns only when all jobs have ended, and returns 0 whatever their own exit
  // codes were. A job that failed is therefore noticed by the comparison of the spool below.
  DetachedRun run = RunWithoutTerminal({"/bin/sh", "-c", jobs + "wait"},
                                       {{"LPT1", dir.Path("spool.prn")}}, "/dev/null",
                                       std::chrono::seconds(60));
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  std::string spool = ReadFileBytes(dir.Path("spool.prn"));
  // The order must start sorted: next_permutation returns false once it comes back to the sorted
  // order, so the loop tries all 24 orders, the first one included.
  std::vector<int> order = {0, 1, 2, 3};
  bool whole = false;
  do {
    std::string one_after_another;
    for (int job : order) one_after_another += alone[job];
    whole = whole || spool == one_after_another;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_TRUE(whole) << spool.size() << " bytes, not four whole jobs";
}

TEST(SandikWithoutATerminal, AnInputReadableOnlyOnceIsPrintedWhole) {
  struct Case {
    const char* what;
    std::string script;  // run by bash in the test's directory
    std::string heading;
  } cases[] = {
      {"named pipe", "mkfifo pipe; printf 'one\\ntwo\\n' >pipe & exec \"$0\" \"C:$PWD/pipe\"",
       "PIPE"},
      {"/dev/stdin", "printf 'one\\ntwo\\n' | \"$0\" c:/dev/stdin", "STDIN"},
      {"process substitution", "exec \"$0\" c:/dev/fd/9 9< <(printf 'one\\ntwo\\n')", "9"},
  };
  // In each case a second opening could not start again from the first line, as what was read from
  // a pipe is gone. The heading is the last part of the path, so /dev/fd/9 gives just "9".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    // After "-c" and the script, bash takes the next argument as $0, here the program, and the one
    // after it as $1, the directory to change to.
    DetachedRun run = RunWithoutTerminal(
        {"/bin/bash", "-c", "cd \"$1\" && " + c.script, ProgramPath("sandik"), dir.Root()},
        {{"LPT1", dir.Path("out.prn")}});
    EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
    EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), kEpsonBase + "\r\n" + c.heading + "\r\n" +
                                                      kEpsonCancel + "\r\none\r\ntwo\r\n" + kEnd);
  }
}

// A long file name is a heading of one printed line all the same.
TEST(SandikWithoutATerminal, AHeadingIsCutToEightyCharacters) {
  ScratchDir dir;
  // The name has 200 characters, so the cut to 80 leaves only N's, and the extension is not
  // printed.
  std::string name = std::string(196, 'n') + ".txt";
  WriteFileBytes(dir.Path(name), "text\n");
  DetachedRun run = DetachedSandik(dir, {"C:" + dir.Path(name)});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), kEpsonBase + "\r\n" + std::string(80, 'N') + "\r\n" +
                                                    kEpsonCancel + "\r\ntext\r\n" + kEnd);
}

TEST(SandikWithoutATerminal, CommandLineErrorEndsTheRun) {
  ScratchDir dir;
  MakeFiles(dir);
  DetachedRun run = DetachedSandik(dir, {"C:" + dir.Path("letter.txt"), "C:" + dir.Path("prog.pas")});
  EXPECT_EQ(run.exit_code, 1);
  // The two messages have an empty line between them, which is why the hint is two rows below the
  // message on a terminal.
  EXPECT_NE(run.output.find("Command line error (2).\n\nFor information and syntax, type SANDIK ?\n"),
            std::string::npos)
      << run.output;
  struct stat st;
  EXPECT_NE(stat(dir.Path("out.prn").c_str(), &st), 0);
}

}  // namespace
