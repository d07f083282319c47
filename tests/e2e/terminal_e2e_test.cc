// The terminal side of the host under the real programs: every way a
// program can be ended or stopped from outside leaves the terminal's modes
// as they were, and a terminal that cannot place its cursor gets plain
// text.
#include <signal.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pty_session.h"

namespace {

// `program` with `args`, run by a shell that does not put the terminal's
// modes back after it (sh -c, as from a script or an editor), so that what
// the program leaves is what the test finds. No core files.
PtySession::Options UnderAShell(const ScratchDir& dir, const std::string& program,
                                const std::vector<std::string>& args,
                                const std::string& after = "exit $?",
                                bool job_control = false) {
  PtySession::Options options;
  std::string script = job_control ? "set -m; " : "";
  script += "ulimit -c 0; \"$0\" \"$@\"; " + after;
  options.argv = {"/bin/sh", "-c", script,
                  ProgramPath(program)};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.env["LPT1"] = dir.Path("lpt1.prn");
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.Root();
  return options;
}

// A program waiting for a key: vemtal at a page of its information file,
// holbur at its first question.
struct Waiting {
  const char* program;
  std::vector<std::string> args;
};
const Waiting kAtAPause{"vemtal", {"?"}};
const Waiting kAtAPrompt{"holbur", {}};

TEST(TerminalSignalsE2eTest, EachEndingSignalRestoresTheModesAndEndsWithIt) {
  const int signals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGABRT,   SIGUSR1, SIGUSR2,
                         SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGSYS,
                         SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGTRAP, SIGRTMIN};
  for (int signal : signals) {
    for (const Waiting& waiting : {kAtAPause, kAtAPrompt}) {
      SCOPED_TRACE(testing::Message() << waiting.program << ", " << strsignal(signal));
      ScratchDir dir;
      PtySession pty(UnderAShell(dir, waiting.program, waiting.args));
      ASSERT_TRUE(pty.WaitForInput());
      ASSERT_NE(pty.ModesChanged(), "") << "not in raw mode";
      ASSERT_EQ(pty.SignalProgram(waiting.program, signal), 1);
      EXPECT_EQ(pty.WaitForExit(), 128 + signal);
      EXPECT_EQ(pty.ModesChanged(), "");
    }
  }
}

TEST(TerminalSignalsE2eTest, CtrlCAtAKeyWaitEndsAt130WithTheModesRestored) {
  for (const Waiting& waiting : {kAtAPause, kAtAPrompt}) {
    SCOPED_TRACE(waiting.program);
    ScratchDir dir;
    PtySession pty(UnderAShell(dir, waiting.program, waiting.args));
    ASSERT_TRUE(pty.WaitForInput());
    pty.Type("\x03");
    EXPECT_EQ(pty.WaitForExit(), 130);
    EXPECT_NE(pty.ScreenText().find("^C"), std::string::npos) << pty.ScreenText();
    EXPECT_EQ(pty.ModesChanged(), "");
  }
}

// SIGTSTP from outside, then the shell's fg: while stopped the terminal is
// the shell's, in its own modes; going on, the program has raw keys again
// and draws its whole screen over what the shell wrote meanwhile.
TEST(TerminalSignalsE2eTest, StopAndForegroundGiveTheTerminalBackAndTakeItAgain) {
  ScratchDir dir;
  // With job control the program runs as a job the shell can bring back:
  // once it stops, the shell reads a line and then runs fg.
  PtySession pty(UnderAShell(dir, "vemtal", {"?"}, "read line; fg; exit $?", true));
  ASSERT_TRUE(pty.WaitForInput());
  std::string screen = pty.ScreenText();
  ASSERT_NE(screen.find("Press any key to proceed."), std::string::npos) << screen;

  ASSERT_EQ(pty.SignalProgram("vemtal", SIGTSTP), 1);
  ASSERT_TRUE(pty.WaitForInput());  // the shell reads its line
  EXPECT_EQ(pty.ModesChanged(), "");
  pty.Type("shell text\r");

  ASSERT_TRUE(pty.WaitForInput());  // vemtal waits for its key again
  EXPECT_NE(pty.ModesChanged(), "") << "raw mode again";
  // The drawing thread redraws the whole screen, in as many writes as the
  // terminal takes: the first row comes back, then all the others.
  ASSERT_TRUE(pty.WaitForRow(1, "VEMTAL - prints a sorted listing of one directory"));
  EXPECT_TRUE(pty.WaitForScreen(screen));
  pty.Type(" ");  // raw: one key without Enter turns the page
  ASSERT_TRUE(pty.WaitForInput());
  EXPECT_NE(pty.ScreenText(), screen);
  pty.Type("\x03");
  EXPECT_EQ(pty.WaitForExit(), 130);
  EXPECT_EQ(pty.ModesChanged(), "");
}

// Without a terminal the screen is standard output: a write to it that
// fails ends every program at once with the run-time error 101, which
// standard error reports.
TEST(PlainScreenE2eTest, AFullStandardOutputIsRunTimeError101) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("x.pas"), "program x;\nbegin end.\n");
  const std::string kReport = "Runtime error 101 at writing CON.\n";
  const struct {
    const char* program;
    const char* args;
    std::string errors;
  } cases[] = {
      {"vemtal", "", kReport},
      {"quopel", "x.pas", kReport},
      {"sandik", "x.pas", kReport},
      {"holbur", "", kReport},
      {"tiskan", "", kReport},
      {"huelock", "", kReport},
      // The line of an error report still reaches standard error.
      {"quopel", "/Z", "Command line error (1).\n" + kReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    DetachedRun run = RunWithoutTerminal(
        {"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" $3 >/dev/full", "sh", dir.Root(),
         ProgramPath(c.program), c.args},
        {{"LPT1", dir.Path("lpt1.prn")}});
    EXPECT_EQ(run.exit_code, 101) << run.errors;
    EXPECT_EQ(run.errors, c.errors);
  }
}

}  // namespace
