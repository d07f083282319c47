/*
 * Runs short shell and Python scripts in pseudo-terminals and checks what the harness reports of
 * their screens, waits, signals and exit codes. Most scripts end in a read that nothing answers:
 * it keeps the program alive and gives WaitForInput a point to stop at, after which the screen can
 * be compared without a race. Keys are typed only after such a wait, so that the program has set
 * its terminal modes first. Harness failures are themselves tested, by catching the expected
 * failure with a short bound. The last tests cover runs without a terminal and the file helpers.
 */
#include "tests/e2e/pty_session.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <vterm.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Fills in only argv, so a session is 25 rows by 80 columns unless the caller changes the returned
// options before constructing it.
PtySession::Options ShellSession(const std::string& script) {
  PtySession::Options options;
  options.argv = {"/bin/sh", "-c", script};
  return options;
}

struct ColourCase {
  const char* sgr;  // select-graphic-rendition parameters before "X"
  int foreground;
  int background;
  bool bold;
  bool blink;
  bool reverse;
};

TEST(PtySessionTest, CellsReportPaletteColoursAndAttributes) {
  // Codes 30-37 and 40-47 give indexes 0-7, and 90-97 and 100-107 give 8-15: "90;41" is foreground
  // 90 - 90 + 8 = 8 on background 41 - 40 = 1. In "7;32" the colours stay unswapped, as reverse is
  // reported only as a flag.
  const ColourCase cases[] = {
      {"0", -1, -1, false, false, false},
      {"31", 1, -1, false, false, false},
      {"90;41", 8, 1, false, false, false},
      {"30;47", 0, 7, false, false, false},
      {"1;97;44", 15, 4, true, false, false},
      {"5;33;100", 3, 8, false, true, false},
      {"7;32", 2, -1, false, false, true},
      {"38;5;12;48;5;6", 12, 6, false, false, false},
      {"38;2;1;2;3", -2, -1, false, false, false},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.sgr);
    // The doubled backslash leaves \033 for the shell's printf to turn into the escape byte.
    PtySession pty(ShellSession(std::string("printf '\\033[") + c.sgr + "mX\\033[0mY'; read x"));
    ASSERT_TRUE(pty.WaitForInput());
    PtySession::CellInfo x = pty.Cell(1, 1);
    EXPECT_EQ(x.text, "X");
    EXPECT_EQ(x.foreground, c.foreground);
    EXPECT_EQ(x.background, c.background);
    EXPECT_EQ(x.bold, c.bold);
    EXPECT_EQ(x.blink, c.blink);
    EXPECT_EQ(x.reverse, c.reverse);
    // The reset after X gives Y the default colours.
    PtySession::CellInfo y = pty.Cell(2, 1);
    EXPECT_EQ(y.text, "Y");
    EXPECT_EQ(y.foreground, -1);
    EXPECT_EQ(y.background, -1);
    // Nothing was written to column 3, so its text is empty and not a blank.
    EXPECT_EQ(pty.Cell(3, 1).text, "");
  }
}

// A terminal that sends a palette colour as RGB still reads as its index.
TEST(PtySessionTest, RgbColourOfAPaletteEntryIsThatEntry) {
  // This emulator shows nothing; it only supplies the default palette's RGB values to put into the
  // script.
  VTerm* vt = vterm_new(25, 80);
  VTermState* state = vterm_obtain_state(vt);
  for (int index : {1, 8, 15}) {
    SCOPED_TRACE(index);
    VTermColor colour;
    vterm_state_get_palette_color(state, index, &colour);
    // The rgb members read below hold the colour only when it is in RGB form, not when it is an
    // index.
    vterm_state_convert_color_to_rgb(state, &colour);
    std::string sgr = "38;2;" + std::to_string(colour.rgb.red) + ";" +
                      std::to_string(colour.rgb.green) + ";" +
                      std::to_string(colour.rgb.blue);
    PtySession pty(ShellSession("printf '\\033[" + sgr + "mX'; read x"));
    ASSERT_TRUE(pty.WaitForInput());
    EXPECT_EQ(pty.Cell(1, 1).foreground, index);
  }
  vterm_free(vt);
}

TEST(PtySessionTest, RowsDecodeUtf8AndDropTrailingBlanks) {
  // U+2554 U+2550 U+25A0, then a positioned word on row 3.
  PtySession pty(ShellSession(
      "printf '\\342\\225\\224\\342\\225\\220 \\342\\226\\240   \\033[3;5Hword  '; read x"));
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), "\u2554\u2550 \u25a0");
  EXPECT_EQ(pty.Row(2), "");
  EXPECT_EQ(pty.Row(3), "    word");
  // Columns count characters, not UTF-8 bytes: two box characters, a blank, then the square in
  // column 4.
  EXPECT_EQ(pty.Cell(4, 1).text, "\u25a0");
  EXPECT_EQ(pty.CursorRow(), 3);
  // The cursor counts the blanks that Row drops: the word starts in column 5 and writes 4 letters
  // and 2 blanks, 5 + 6 = 11.
  EXPECT_EQ(pty.CursorColumn(), 11);
  // 25 rows are joined by 24 newlines, 2 before the word's row and 22 after it.
  EXPECT_EQ(pty.ScreenText(), pty.Row(1) + "\n\n    word" + std::string(22, '\n'));
  EXPECT_NE(pty.Output().find("\033[3;5Hword"), std::string::npos);
}

// For a program that answers each key with its stage number and the key:
// each stage's output must be on the screen when the wait after the key
// returns (a wait that took the old, not yet woken read would miss it).
void ExpectEachKeyShownAfterItsWait(PtySession& pty, const std::string& keys) {
  std::string expected;
  // The first key must not come before the program has switched off echo and line buffering, or
  // the row would hold more than the answers. A failed assertion here leaves only this helper, not
  // the calling test.
  ASSERT_TRUE(pty.WaitForInput());
  for (size_t i = 0; i < keys.size(); ++i) {
    pty.Type(keys.substr(i, 1));
    ASSERT_TRUE(pty.WaitForInput());
    // The row grows with each key: for "abcde" it reads "0a", then "0a1b", and so on.
    expected += std::to_string(i) + keys[i];
    EXPECT_EQ(pty.Row(1), expected);
  }
}

// Each key is read by a new dd process, so the reader differs from one wait to the next. Raw mode
// passes a byte on without Enter, and the closing read gives the wait after the fifth key
// something to find.
TEST(PtySessionTest, WaitForInputFollowsEachKeyToTheNextRead) {
  PtySession pty(ShellSession(
      "stty raw -echo; i=0; while [ $i -lt 5 ]; do "
      "k=$(dd bs=1 count=1 2>/dev/null); printf '%s%s' \"$i\" \"$k\"; "
      "i=$((i+1)); done; read x"));
  ExpectEachKeyShownAfterItsWait(pty, "abcde");
}

// A program that polls the terminal without a time limit waits for input
// too; one that polls with a limit is still busy.
TEST(PtySessionTest, PollingTheTerminalCountsAsWaiting) {
  if (std::system("command -v python3 > /dev/null") != 0) {
    GTEST_SKIP() << "needs python3 for a program that polls";
  }
  // Each round polls for 5 ms first and then without limit. The poll after the loop is what the
  // wait after the third key finds.
  const char* script =
      "import os, select, sys, termios, tty\n"
      "tty.setraw(0)\n"
      "p = select.poll(); p.register(0, select.POLLIN)\n"
      "for i in range(3):\n"
      "    p.poll(5)\n"
      "    p.poll()\n"
      "    key = os.read(0, 1).decode()\n"
      "    os.write(1, (str(i) + key).encode())\n"
      "p.poll()\n";
  PtySession::Options options;
  options.argv = {"python3", "-c", script};
  PtySession pty(options);
  ExpectEachKeyShownAfterItsWait(pty, "pqr");
}

// In canonical mode the terminal turns the typed carriage return into a newline and hands over the
// line only then, so "second" reaches the shell once Enter follows in a separate call.
TEST(PtySessionTest, LinesTypedInCanonicalModeReachTheProgram) {
  PtySession pty(ShellSession("read a; printf '[%s]' \"$a\"; read b; printf '<%s>' \"$b\"; read c"));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("first\r");
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("second");
  pty.Type(PtySession::kEnter);
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), "first");  // the echo
  // The first answer ends without a newline, so the echo of the second line continues on the same
  // row.
  EXPECT_EQ(pty.Row(2), "[first]second");
  EXPECT_EQ(pty.Row(3), "<second>");
}

TEST(PtySessionTest, WaitForInputIsFalseWhenTheProgramEnds) {
  PtySession pty(ShellSession("printf 'done'; exit 4"));
  // The bound is spelled out only to reach the second argument, which makes an exit acceptable.
  // Screen and exit code stay readable after the end.
  EXPECT_FALSE(pty.WaitForInput(std::chrono::seconds(10), false));
  EXPECT_TRUE(pty.Exited());
  EXPECT_EQ(pty.Row(1), "done");
  EXPECT_EQ(pty.WaitForExit(), 4);
}

TEST(PtySessionTest, WaitForInputReportsAnEndItDidNotExpect) {
  PtySession pty(ShellSession("printf 'gone'"));
  // The macro passes only for exactly one non-fatal failure containing the given text, so a wait
  // that returned true would fail here as well.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(pty.WaitForInput()), "gone");
}

TEST(PtySessionTest, BoundsTurnAHangIntoAFailure) {
  // exec replaces the shell with sleep, which never reads the terminal, so the wait can only run
  // into its bound.
  PtySession busy(ShellSession("exec sleep 100"));
  EXPECT_NONFATAL_FAILURE(
      EXPECT_FALSE(busy.WaitForInput(std::chrono::milliseconds(100))),
      "did not wait for input");
  PtySession reader(ShellSession("read x"));
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ(reader.WaitForExit(std::chrono::milliseconds(100)), -1),
      "did not end");
  // Running past the bound does not end the program; the destructor does.
  EXPECT_FALSE(reader.Exited());
}

TEST(PtySessionTest, ExitCodesAndSignals) {
  // $$ is the shell's own process number, so it dies by the signal: TERM gives 128 + 15 = 143,
  // KILL 128 + 9 = 137.
  struct Case {
    const char* script;
    int code;
  } cases[] = {
      {"exit 0", 0},
      {"exit 7", 7},
      {"kill -TERM $$", 128 + SIGTERM},
      {"kill -KILL $$", 128 + SIGKILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PtySession pty(ShellSession(c.script));
    EXPECT_EQ(pty.WaitForExit(), c.code);
  }
}

TEST(PtySessionTest, ControlCIsTheTerminalsInterrupt) {
  PtySession pty(ShellSession("read x"));
  ASSERT_TRUE(pty.WaitForInput());
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(), 128 + SIGINT);
}

TEST(PtySessionTest, EnvironmentDirectoryAndSize) {
  ScratchDir dir;
  // ${E2E_GONE-unset} prints "unset" only when the variable does not exist, so one that was merely
  // emptied would be noticed.
  PtySession::Options options = ShellSession(
      "printf '%s|%s|%s|%s|\\n' \"$TERM\" \"$E2E_VALUE\" \"${E2E_GONE-unset}\" \"$E2E_BACK\"; pwd; "
      "stty size; read x");
  options.env["E2E_VALUE"] = "given";
  // Both are inherited; one is removed, the other removed and set again.
  setenv("E2E_GONE", "inherited", 1);
  // These change the test's own environment, so they must precede the session that inherits it.
  setenv("E2E_BACK", "inherited", 1);
  options.unset_env = {"E2E_GONE", "E2E_BACK"};
  options.env["E2E_BACK"] = "set again";
  options.cwd = dir.Root();
  options.rows = 30;
  options.columns = 100;
  options.term = "vt100";
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), "vt100|given|unset|set again|");
  // The scratch path may lead through symbolic links, which the shell's pwd shows resolved.
  EXPECT_EQ(pty.Row(2), std::filesystem::canonical(dir.Root()).string());
  EXPECT_EQ(pty.Row(3), "30 100");
  EXPECT_EQ(pty.Row(30), "");
  EXPECT_EQ(pty.Row(31), "");  // off the screen
}

TEST(PtySessionTest, ProgramIsFoundOnThePath) {
  PtySession::Options options;
  options.argv = {"sh", "-c", "printf found; read x"};
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), "found");
}

// With standard input from a file, a read of /dev/tty still counts as
// waiting for the keyboard.
TEST(PtySessionTest, StandardInputFromAFileAndKeysFromTheTerminal) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("in.txt"), "from file\n");
  PtySession::Options options = ShellSession(
      "read line; printf '[%s]' \"$line\"; read key < /dev/tty; printf '<%s>' \"$key\"; "
      "read rest < /dev/tty");
  options.stdin_file = dir.Path("in.txt");
  PtySession pty(options);
  // The read from the file must not count: the wait ends at the first read of /dev/tty, when the
  // file's line is already printed.
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(1), "[from file]");
  pty.Type("k\r");
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.Row(2), "<k>");
}

// Also a job that a shell with job control put in a process group of its
// own ends with the session.
TEST(PtySessionTest, EndingTheSessionEndsTheProgram) {
  ScratchDir dir;
  pid_t shell = 0, job = 0;
  {
    // The single quotes leave the second $$ to the inner shell, and exec keeps that number for
    // sleep, so the file names the process that must end.
    PtySession pty(ShellSession("set -m; echo $$ > " + dir.Path("shell") + "; sh -c 'echo $$ > " +
                         dir.Path("job") + "; exec sleep 100' & read x"));
    ASSERT_TRUE(pty.WaitForInput());
    shell = std::stoi(ReadFileBytes(dir.Path("shell")));
    // The wait covers only the foreground read, so the background job may not have written yet. A
    // missing file reads as empty, and 2000 polls of 5 ms bound this at about 10 seconds.
    for (int polls = 0; polls < 2000 && ReadFileBytes(dir.Path("job")).empty(); ++polls) {
      poll(nullptr, 0, 5);  // the job writes its number as it starts
    }
    job = std::stoi(ReadFileBytes(dir.Path("job")));
  }
  // Signal 0 only tests for existence. A zombie would still be found, so ESRCH also shows that the
  // harness has reaped the shell.
  EXPECT_EQ(kill(shell, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // The job is not our child: once killed it is gone (or a zombie of init).
  for (int polls = 0; polls < 2000 && kill(job, 0) == 0; ++polls) {
    // In /proc/PID/stat the state letter follows the command name in parentheses.
    if (ReadFileBytes("/proc/" + std::to_string(job) + "/stat").find(") Z") !=
        std::string::npos) {
      break;
    }
    poll(nullptr, 0, 5);
  }
  std::string stat = ReadFileBytes("/proc/" + std::to_string(job) + "/stat");
  EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << stat;
}

TEST(PtySessionTest, SignalsReachTheNamedProgramOnly) {
  PtySession pty(ShellSession("cat; printf '[%s]' $?; read x"));
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.SignalProgram("no-such-program", SIGTERM), 0);
  EXPECT_EQ(pty.SignalProgram("cat", SIGTERM), 1);
  ASSERT_TRUE(pty.WaitForInput());
  // cat ended by SIGTERM gives 128 + 15 = 143. The whole screen is searched because the shell may
  // print a message of its own about the signal.
  EXPECT_NE(pty.ScreenText().find("[143]"), std::string::npos) << pty.ScreenText();
}

// The whole screen, not only what is there when the program waits.
TEST(PtySessionTest, WaitForScreenTakesOutputUntilTheWholeScreenReads) {
  PtySession pty(ShellSession("stty -echo; printf one; read x; printf ' two'; read y"));
  ASSERT_TRUE(pty.WaitForInput());
  const std::string both = "one two" + std::string(24, '\n');
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(pty.WaitForScreen(both, std::chrono::milliseconds(100))),
                          "did not read as expected");
  // Enter releases the first read. With echo left on, it would move the cursor and " two" would
  // land on the next row.
  pty.Type("\r");
  EXPECT_TRUE(pty.WaitForScreen(both));
}

// A stopped program keeps a signal pending; Ctrl-C's comes from the
// terminal and is there only once the terminal took in the key.
TEST(PtySessionTest, WaitUntilPendingSeesASignalHeldByAStop) {
  PtySession pty(ShellSession("kill -STOP $$; exit 3"));
  // The key must come after the stop: a running shell would take SIGINT at once and never show it
  // as pending.
  ASSERT_TRUE(pty.WaitUntilStopped());
  EXPECT_NONFATAL_FAILURE(
      EXPECT_FALSE(pty.WaitUntilPending(SIGUSR1, std::chrono::milliseconds(100))),
      "was not pending");
  pty.Type("\x03");
  ASSERT_TRUE(pty.WaitUntilPending(SIGINT));
  EXPECT_EQ(pty.SignalProgram("sh", SIGCONT), 1);
  // Once continued, the shell dies of the held SIGINT; exit code 3 would mean that the signal was
  // lost.
  EXPECT_EQ(pty.WaitForExit(), 128 + SIGINT);
  EXPECT_FALSE(pty.WaitUntilPending(SIGINT));  // ended
}

TEST(RunWithoutTerminalTest, CapturesOutputsAndExitCode) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("in.txt"), "typed\n");
  // The subshell around the /dev/tty test keeps a failed redirection from ending the script, so
  // "none" shows that there is no controlling terminal. In the third case the file has one line,
  // so the second read meets its end and "end" is printed.
  struct Case {
    const char* script;
    std::string stdin_file;
    const char* output;
    const char* errors;
    int code;
  } cases[] = {
      {"printf out; printf err >&2; exit 3", "/dev/null", "out", "err", 3},
      {"if (: < /dev/tty) 2>/dev/null; then echo tty; else echo none; fi", "/dev/null",
       "none\n", "", 0},
      {"read x; printf '<%s>' \"$x\"; read y || printf end", dir.Path("in.txt"),
       "<typed>end", "", 0},
      {"printf %s \"$E2E_VALUE\"", "/dev/null", "given", "", 0},
      {"kill -TERM $$", "/dev/null", "", "", 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    DetachedRun run = RunWithoutTerminal({"/bin/sh", "-c", c.script},
                                         {{"E2E_VALUE", "given"}}, c.stdin_file);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.exit_code, c.code);
  }
}

TEST(RunWithoutTerminalTest, BoundEndsAHang) {
  DetachedRun run;
  EXPECT_NONFATAL_FAILURE(
      run = RunWithoutTerminal({"/bin/sh", "-c", "printf begun; exec sleep 100"}, {},
                               "/dev/null", std::chrono::milliseconds(100)),
      "did not end");
  EXPECT_EQ(run.exit_code, -1);
}

TEST(PtySessionTest, FilesAndTemporaryDirectories) {
  std::string path;
  {
    ScratchDir dir;
    path = dir.Root();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The explicit length keeps the bytes after the NUL, which would otherwise end the string at
    // "a".
    const std::string bytes("a\0b\r\n\x1a", 6);
    WriteFileBytes(dir.Path("f"), bytes);
    EXPECT_EQ(ReadFileBytes(dir.Path("f")), bytes);
    EXPECT_EQ(ReadFileBytes(dir.Path("missing")), "");
    // A directory with a file in it checks that the clean-up removes more than top-level files.
    std::filesystem::create_directory(dir.Path("sub"));
    WriteFileBytes(dir.Path("sub/g"), "x");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // 11 is the length of "/bin/vemtal".
  EXPECT_EQ(ProgramPath("vemtal").substr(ProgramPath("vemtal").size() - 11), "/bin/vemtal");
}

}  // namespace
