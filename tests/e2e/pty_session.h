#ifndef TESTS_E2E_PTY_SESSION_H_
#define TESTS_E2E_PTY_SESSION_H_

#include <termios.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The tests' scratch directories (ScratchDir) are the host tests' own.
#include "platform/host/host_test_support.h"

// End-to-end test harness: starts a real program in a pseudo-terminal of
// 80 x 25 (unless told otherwise), lets the test type keys, waits until the
// program waits for input or ends, and reads back the terminal's screen
// through a terminal emulator (libvterm).
//
// Waiting never uses a fixed delay: WaitForInput returns once the program
// (any process on the pseudo-terminal) is blocked reading the terminal and
// all its output has been taken in, or once it has exited; a bound turns a
// hang into a test failure.
class PtySession {
 public:
  struct Options {
    std::vector<std::string> argv;             // argv[0] is the program path
    std::map<std::string, std::string> env;    // added to/overriding environ
    std::vector<std::string> unset_env;        // removed from environ (env wins)
    std::string cwd;                           // empty: the test's cwd
    int rows = 25;
    int columns = 80;
    std::string term = "xterm-256color";
    // When set, standard input is this file instead of the terminal (the
    // keyboard is then still read from the controlling terminal).
    std::string stdin_file;
  };

  explicit PtySession(Options options);
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // True once the program waits for input; false (after adding a test
  // failure only when `fail_on_exit`) when it exited instead.
  bool WaitForInput(std::chrono::milliseconds bound = std::chrono::seconds(10),
                    bool fail_on_exit = true);
  // Waits for the end and returns the exit code (128 + signal for a signal);
  // adds a test failure and returns -1 after the bound.
  int WaitForExit(std::chrono::milliseconds bound = std::chrono::seconds(10));
  bool Exited() const;
  // Takes in the program's output until row `row` reads `text` (for what a
  // program draws from another thread, after its key wait began); false
  // after a test failure when it does not within the bound.
  bool WaitForRow(int row, const std::string& text,
                  std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Takes in the program's output until the whole screen (ScreenText)
  // reads `text`: for a screen drawn in several writes, from another
  // thread; false after a test failure when it does not within the bound.
  bool WaitForScreen(const std::string& text,
                     std::chrono::milliseconds bound = std::chrono::seconds(10));

  // Bytes as typed on the terminal ("\r" Enter, "\x1b" Esc, "\x03" Ctrl-C).
  void Type(std::string_view bytes);
  // Keys as an xterm in keypad-transmit mode sends them.
  static constexpr const char* kUp = "\x1bOA";
  static constexpr const char* kDown = "\x1bOB";
  static constexpr const char* kRight = "\x1bOC";
  static constexpr const char* kLeft = "\x1bOD";
  static constexpr const char* kF1 = "\x1bOP";
  static constexpr const char* kBackspace = "\x7f";
  static constexpr const char* kEnter = "\r";
  static constexpr const char* kEsc = "\x1b";

  // Row `row` (from 1) as UTF-8, trailing blanks removed.
  std::string Row(int row) const;
  // All rows joined with "\n" (trailing blanks removed), for failure output.
  std::string ScreenText() const;

  struct CellInfo {
    std::string text;  // the character as UTF-8 ("" for an empty cell)
    // Palette index 0-15 (0-255 for the 256-colour forms), or -1 for the
    // default colour; an RGB colour counts as the palette entry it equals,
    // -2 when it equals none.
    int foreground;
    int background;
    bool bold;
    bool blink;
    bool reverse;
  };
  CellInfo Cell(int column, int row) const;  // from 1
  int CursorRow() const;     // from 1
  int CursorColumn() const;  // from 1

  // Everything the program wrote to the terminal so far (raw bytes).
  const std::string& Output() const;

  // The terminal's modes now (they outlive the program), and as they were
  // before the program started.
  termios Modes() const;
  const termios& ModesAtStart() const;
  // How the modes differ from those at the start ("" when they do not), in
  // the flags and control characters a program changes.
  std::string ModesChanged() const;

  // Sends `signal` to every process on this terminal whose command name
  // (/proc/PID/comm, at most 15 characters) is `command`; returns how many.
  int SignalProgram(const std::string& command, int signal);
  // Waits until the program started (argv[0]) is stopped: true; false
  // when it ended first (also after a SIGSTOP that came as it ended), or,
  // after a test failure, past the bound.
  bool WaitUntilStopped(std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Waits until `signal` is pending for the program started (argv[0]), as
  // one the terminal sends for a typed key (Ctrl-C) is some time after the
  // key: true; false when it ended first, or, after a test failure, past
  // the bound.
  bool WaitUntilPending(int signal,
                        std::chrono::milliseconds bound = std::chrono::seconds(10));

 private:
  struct Impl;
  Impl* impl_;
};

// A program run with no controlling terminal (its own session, as from
// cron): standard input from `stdin_file`, standard output and standard
// error captured. `exit_code` is -1 (after a test failure) when it did not
// end within the bound.
struct DetachedRun {
  int exit_code = -1;
  std::string output;
  std::string errors;
};
DetachedRun RunWithoutTerminal(
    const std::vector<std::string>& argv,
    const std::map<std::string, std::string>& env = {},
    const std::string& stdin_file = "/dev/null",
    std::chrono::milliseconds bound = std::chrono::seconds(10));

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// What a shell command writes on its standard output, run to its end.
std::string Shell(const std::string& command);

// The path of a program built into build/bin (e.g. "vemtal").
std::string ProgramPath(const std::string& name);

#endif  // TESTS_E2E_PTY_SESSION_H_
