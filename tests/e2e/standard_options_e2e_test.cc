// --help and --version on the real programs: the text on standard output,
// exit code 0, and nothing else touched: no screen drawn, no terminal mode
// changed, no printer opened.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/e2e/pty_session.h"

namespace {

// With an info_file, --help must print that whole file; without one, it must begin with help_start
// and name the manual page.
struct Program {
  const char* name;
  const char* info_file;  // in the source tree, or nullptr
  const char* help_start;
};
const Program kPrograms[] = {
    {"vemtal", "programs/vemtal/Vemtal.Txt", "VEMTAL - "},
    {"quopel", "programs/quopel/Quopel.Txt", "QUOPEL - "},
    {"sandik", "programs/sandik/Sandik.Txt", "SANDIK - "},
    {"holbur", nullptr, "Usage: holbur [B]\n"},
    {"tiskan", nullptr, "Usage: tiskan [B]\n"},
    {"huelock", nullptr, "Usage: huelock\n"},
    {"prnview", nullptr, "Usage: prnview [OPTION]"},
};

// How many characters a line of UTF-8 holds.
std::size_t CharactersIn(const std::string& utf8) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: U+2554 is E2 95 94, three
  // bytes but one character.
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

// The information file with host line ends.
std::string HostLines(const std::string& dos_text) {
  // Only a carriage return directly before a line feed is dropped: "a\r\nb\r" becomes "a\nb\r".
  std::string text;
  for (std::size_t i = 0; i < dos_text.size(); ++i)
    if (!(dos_text[i] == '\r' && i + 1 < dos_text.size() && dos_text[i + 1] == '\n'))
      text += dos_text[i];
  return text;
}

TEST(StandardOptionsE2eTest, AnsweredOnStandardOutputWithoutTerminal) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    ScratchDir dir;
    // The printers are files in a fresh directory, so a program that opened one for writing would
    // leave a file that the checks below find.
    std::map<std::string, std::string> env{{"LPT1", dir.Path("lpt1.prn")},
                                           {"LPT2", dir.Path("lpt2.prn")}};
    DetachedRun help = RunWithoutTerminal({ProgramPath(program.name), "--help"}, env);
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.errors, "");
    // A search backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(help.output.rfind(program.help_start, 0), 0u) << help.output;
    if (program.info_file != nullptr)
      EXPECT_EQ(help.output,
                HostLines(ReadFileBytes(std::string(SUITE_SOURCE_DIR) + "/" +
                                        program.info_file)));
    else
      EXPECT_NE(help.output.find(std::string("See ") + program.name + "(1)"),
                std::string::npos);

    // The limit of 80 is in characters, since a line with multi-byte characters may have more
    // bytes than columns.
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(CharactersIn(line), 80u) << "too wide for a terminal: " << line;

    DetachedRun version = RunWithoutTerminal({ProgramPath(program.name), "--version"}, env);
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, std::string(program.name) + " (printsuite) " +
                                  SUITE_VERSION + "\n");
    EXPECT_EQ(version.errors, "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("lpt1.prn")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("lpt2.prn")));
  }
}

TEST(StandardOptionsE2eTest, OnATerminalNothingIsDrawnAndNoModeChanges) {
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(testing::Message() << program.name << " " << option);
      ScratchDir dir;
      PtySession::Options options;
      options.argv = {ProgramPath(program.name), option};
      options.env["LPT1"] = dir.Path("lpt1.prn");
      options.cwd = dir.Root();
      PtySession pty(options);
      EXPECT_EQ(pty.WaitForExit(), 0);
      EXPECT_EQ(pty.ModesChanged(), "");
      // Plain lines only: no escape sequence, so no screen, cursor or
      // keypad mode was sent.
      EXPECT_EQ(pty.Output().find('\x1b'), std::string::npos) << pty.Output();
      // Only the first 8 characters are compared, such as "VEMTAL -" or "Usage: h". Some of the
      // starts end in "\n", which the terminal normally sends on as "\r\n", so the full text would
      // not be found.
      EXPECT_NE(pty.Output().find(option == std::string("--help")
                                      ? std::string(program.help_start).substr(0, 8)
                                      : std::string(program.name) + " (printsuite)"),
                std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(dir.Path("lpt1.prn")));
    }
  }
}

}  // namespace
