// The host layer and the console and printer library as a user meets them:
// the banner demo run on a pseudo-terminal, with printers on files, devices
// and pipes, and without any terminal.
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pty_session.h"

namespace {

const std::string kTitle = "Vemtal (v1.2): Prints Sorted Directory Listing";
const std::string kNotice = "Foundation check of screen, printer";
const std::string kKeyPrompt = "Press any key to proceed, or break.";
const std::string kSquare = "\u25a0";
const std::string kPrinterFailure =
    "Printer initiation failure - port(1)/prtr: FALSE/NA.";

// A four-line banner is as wide as its longest line plus 4 and centred on
// the 80 columns; its lines are centred inside it.
constexpr int kBannerWidth = 46 + 4;
constexpr int kBannerLeft = (80 - kBannerWidth) / 2 + 1;

// The column where a line centred on the 80-column screen starts: it is
// right-aligned in a field of (length div 2) + 40 columns.
int CentredColumn(const std::string& text) {
  int length = static_cast<int>(text.size());
  return length / 2 + 40 - length + 1;
}

std::string BannerLine(const std::string& text) {
  int inside = (kBannerWidth - static_cast<int>(text.size())) / 2;
  return std::string(kBannerLeft - 1 + inside, ' ') + text;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The demo run through a shell that records the terminal's modes before
// and after it and passes the demo's exit code on. With job control ("set
// -m") the demo is the terminal's foreground group alone, as under an
// interactive shell, so Ctrl-C interrupts the demo and not the shell.
PtySession::Options DemoInShell(const ScratchDir& dir) {
  PtySession::Options options;
  options.argv = {"/bin/sh", "-c",
                  "set -m; stty -a > " + Quoted(dir.Path("before")) + "; " +
                      Quoted(BANNER_DEMO_PATH) + "; code=$?; stty -a > " +
                      Quoted(dir.Path("after")) + "; exit $code"};
  options.unset_env = {"NO_COLOR", "LPT1"};
  return options;
}

PtySession::Options Demo(const std::vector<std::string>& args = {}) {
  PtySession::Options options;
  options.argv = {BANNER_DEMO_PATH};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.unset_env = {"NO_COLOR", "LPT1"};
  return options;
}

// The first row (from 1) whose text is exactly `text`, or 0.
int RowOf(const PtySession& pty, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (pty.Row(row) == text) return row;
  }
  return 0;
}

int CountOf(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

void ExpectBannerText(const PtySession& pty) {
  const std::string corners = std::string(kBannerLeft - 1, ' ') + kSquare +
                              std::string(kBannerWidth - 2, ' ') + kSquare;
  EXPECT_EQ(pty.Row(1), corners);
  EXPECT_EQ(pty.Row(2), BannerLine(kTitle));
  EXPECT_EQ(pty.Row(3), BannerLine(kNotice));
  EXPECT_EQ(pty.Row(4), corners);
  EXPECT_EQ(pty.Row(5), "");
}

// The file's bytes once they equal `expected`, or as they are after ten
// seconds: the command behind a printer pipe may still be writing after
// the demo ended.
std::string FileBytesOnceEqual(const std::string& path, const std::string& expected) {
  for (int polls = 0; polls < 2000; ++polls) {
    if (ReadFileBytes(path) == expected) break;
    poll(nullptr, 0, 5);
  }
  return ReadFileBytes(path);
}

struct LookCase {
  const char* name;
  bool no_color;
  int foreground;  // terminal palette indexes, -1 the terminal's own
  int background;
  bool reverse;
};

// PC dark grey on red is ANSI bright black (8) on red (1); the monochrome
// adapter's black on light grey is reverse video in the terminal's own
// colours, without a colour of its own.
TEST(FoundationE2eTest, BannerAndKeyPromptInColourAndMonochrome) {
  const LookCase cases[] = {
      {"colour", false, 8, 1, false},
      {"monochrome", true, -1, -1, true},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession::Options options = Demo();
    if (c.no_color) options.env["NO_COLOR"] = "1";
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    ExpectBannerText(pty);
    for (int row = 1; row <= 4; ++row) {
      for (int column = kBannerLeft; column < kBannerLeft + kBannerWidth; ++column) {
        PtySession::CellInfo cell = pty.Cell(column, row);
        ASSERT_EQ(cell.foreground, c.foreground) << "column " << column << ", row " << row;
        ASSERT_EQ(cell.background, c.background) << "column " << column << ", row " << row;
        ASSERT_EQ(cell.reverse, c.reverse) << "column " << column << ", row " << row;
        ASSERT_FALSE(cell.blink);
      }
      for (int column : {kBannerLeft - 1, kBannerLeft + kBannerWidth}) {
        PtySession::CellInfo beside = pty.Cell(column, row);
        EXPECT_TRUE(beside.background != c.background || beside.reverse != c.reverse)
            << "column " << column << ", row " << row;
      }
    }
    int prompt_row = RowOf(pty, std::string(CentredColumn(kKeyPrompt) - 1, ' ') + kKeyPrompt);
    EXPECT_GT(prompt_row, 5) << pty.ScreenText();
    EXPECT_EQ(pty.CursorRow(), prompt_row);
    pty.Type("x");
    EXPECT_EQ(pty.WaitForExit(), 0);
  }
}

struct EndCase {
  const char* name;
  const char* keys;  // typed at the key prompt, or
  int signal;        // sent to the demo there
  int exit_code;
  bool shows_break;  // "^C" on the screen
};

// However the demo ends at its key prompt, the terminal's modes are as
// before it, its last screen stays and the shell continues below it.
TEST(FoundationE2eTest, EveryEndRestoresTheTerminalAndKeepsTheScreen) {
  const EndCase cases[] = {
      {"key", "q", 0, 0, false},
      {"Enter", "\r", 0, 0, false},
      {"Ctrl-C", "\x03", 0, 130, true},
      {"SIGTERM", "", SIGTERM, 128 + SIGTERM, false},
      {"SIGHUP", "", SIGHUP, 128 + SIGHUP, false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    PtySession pty(DemoInShell(dir));
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    int prompt_row = RowOf(pty, std::string(CentredColumn(kKeyPrompt) - 1, ' ') + kKeyPrompt);
    ASSERT_GT(prompt_row, 5) << pty.ScreenText();
    if (c.signal != 0) {
      ASSERT_EQ(pty.SignalProgram("banner_demo", c.signal), 1);
    } else {
      pty.Type(c.keys);
    }
    EXPECT_EQ(pty.WaitForExit(), c.exit_code) << pty.ScreenText();
    ExpectBannerText(pty);
    EXPECT_EQ(pty.ScreenText().find("^C") != std::string::npos, c.shows_break)
        << pty.ScreenText();
    EXPECT_GT(pty.CursorRow(), prompt_row);
    EXPECT_EQ(pty.CursorColumn(), 1);
    std::string before = ReadFileBytes(dir.Path("before"));
    EXPECT_NE(before, "");
    EXPECT_EQ(ReadFileBytes(dir.Path("after")), before);
  }
}

// A file printer takes the line before the key prompt, appended to what the
// file held; a pipe gets the same bytes.
TEST(FoundationE2eTest, PrinterOnFilesAndPipesGetsTheBytes) {
  struct Case {
    const char* name;
    const char* old_content;  // nullptr: the file does not exist
    bool through_pipe;
  } cases[] = {
      {"existing file", "earlier page\r\n\x0c", false},
      {"empty file", "", false},
      {"new file", nullptr, false},
      {"pipe", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string printer = dir.Path("printer.prn");
    if (c.old_content) WriteFileBytes(printer, c.old_content);
    PtySession::Options options = Demo({"print"});
    options.env["LPT1"] = c.through_pipe ? "|cat > " + Quoted(printer) : printer;
    PtySession pty(options);
    ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
    const std::string expected = std::string(c.old_content ? c.old_content : "") + "demo\r\n";
    if (!c.through_pipe) {
      EXPECT_EQ(ReadFileBytes(printer), expected);  // on disk before the key wait
    }
    pty.Type(" ");
    EXPECT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
    EXPECT_EQ(FileBytesOnceEqual(printer, expected), expected);
  }
}

TEST(FoundationE2eTest, PrinterThatCannotBeOpenedTimesOut) {
  ScratchDir dir;
  const std::string targets[] = {"/dev/lp7", dir.Path("no-such-dir") + "/x"};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    PtySession::Options options = Demo({"print"});
    options.env["LPT1"] = target;
    PtySession pty(options);
    EXPECT_EQ(pty.WaitForExit(), 1) << pty.ScreenText();
    EXPECT_GT(RowOf(pty, kPrinterFailure), 5) << pty.ScreenText();
    EXPECT_EQ(CountOf(pty.ScreenText(), "Printer initiation failure"), 1);
    EXPECT_EQ(pty.ScreenText().find(kKeyPrompt), std::string::npos);
  }
}

// Why the printer did not open is one line on standard error after the
// run, never on the screen: the variable, what was tried and the reason.
TEST(FoundationE2eTest, APrinterThatCannotBeOpenedIsExplainedOnStandardError) {
  ScratchDir dir;
  const std::string missing = dir.Path("no-such-dir") + "/x";
  struct Case {
    std::string lpt1;
    std::string note;
  } cases[] = {
      {missing, "banner_demo: LPT1=" + missing + ": No such file or directory (see printsuite(7))\n"},
      {dir.Root(), "banner_demo: LPT1=" + dir.Root() + ": Is a directory (see printsuite(7))\n"},
      // Not set (an empty value counts as not set): the first parallel port.
      {"", "banner_demo: LPT1 is not set; /dev/lp0: No such file or directory (see printsuite(7))\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpt1);
    if (c.lpt1.empty() && std::filesystem::exists("/dev/lp0")) continue;
    DetachedRun run = RunWithoutTerminal({BANNER_DEMO_PATH, "print"}, {{"LPT1", c.lpt1}});
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_EQ(run.errors, std::string(kPrinterFailure) + "\n" + c.note);
    EXPECT_EQ(run.output.find("printsuite(7)"), std::string::npos) << run.output;
  }
  // A printer that opens has nothing to explain.
  DetachedRun fine = RunWithoutTerminal({BANNER_DEMO_PATH, "print"}, {{"LPT1", dir.Path("ok.prn")}});
  EXPECT_EQ(fine.exit_code, 0) << fine.output;
  EXPECT_EQ(fine.errors, "");
}

TEST(FoundationE2eTest, FailingPrinterWriteIsARuntimeError) {
  PtySession::Options options = Demo({"print"});
  options.env["LPT1"] = "/dev/full";
  PtySession pty(options);
  int code = pty.WaitForExit();
  const std::string screen = pty.ScreenText();
  const std::string prefix = "Runtime error ", suffix = " at writing LPT1.";
  size_t at = screen.find(prefix);
  ASSERT_NE(at, std::string::npos) << screen;
  size_t end = screen.find('\n', at);
  std::string line = screen.substr(at, end == std::string::npos ? end : end - at);
  ASSERT_GT(line.size(), prefix.size() + suffix.size()) << line;
  ASSERT_EQ(line.substr(line.size() - suffix.size()), suffix) << line;
  std::string number = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
  ASSERT_FALSE(number.empty());
  ASSERT_TRUE(std::all_of(number.begin(), number.end(), ::isdigit)) << line;
  EXPECT_EQ(code, std::stoi(number));
  EXPECT_NE(code, 0);
  EXPECT_EQ(CountOf(screen, prefix), 1) << screen;
  EXPECT_EQ(screen.find(kKeyPrompt), std::string::npos) << screen;
}

// With no controlling terminal the screen is plain text on standard output
// and the ended keyboard input (/dev/null) is a Ctrl-Break at the prompt.
TEST(FoundationE2eTest, WithoutATerminalTheScreenIsPlainText) {
  DetachedRun run = RunWithoutTerminal({BANNER_DEMO_PATH}, {{"TERM", "xterm-256color"}});
  // The key prompt is a pause: at the end of the input it goes on.
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
  size_t title = run.output.find(kTitle);
  size_t notice = run.output.find(kNotice);
  size_t prompt = run.output.find(kKeyPrompt);
  ASSERT_NE(title, std::string::npos) << run.output;
  ASSERT_NE(notice, std::string::npos) << run.output;
  ASSERT_NE(prompt, std::string::npos) << run.output;
  EXPECT_LT(title, notice);
  EXPECT_LT(notice, prompt);
  EXPECT_EQ(CountOf(run.output, kTitle), 1) << run.output;
  EXPECT_EQ(run.output.find("^C", prompt), std::string::npos) << run.output;
}

// Standard input from a file does not take the keyboard away.
TEST(FoundationE2eTest, KeyComesFromTheTerminalWhenInputIsRedirected) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("input.txt"), "from the file\r\n");
  PtySession::Options options = Demo();
  options.stdin_file = dir.Path("input.txt");
  PtySession pty(options);
  ASSERT_TRUE(pty.WaitForInput()) << pty.ScreenText();
  ExpectBannerText(pty);
  pty.Type("k");
  EXPECT_EQ(pty.WaitForExit(), 0) << pty.ScreenText();
}

}  // namespace
