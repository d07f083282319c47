/*
 * Checks the answers to --help and --version through string streams, with two sample programs: one
 * has an information file and no usage text, the other the reverse. Ask gathers exit code, output
 * and errors for comparison. Tests that need an information directory make a scratch one.
 */
#include "platform/host/standard_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/host/host_test_support.h"

namespace {

const ProgramAbout kLister{"suite", "lister", "2.3.4", "Lister.Txt", nullptr};
const ProgramAbout kAsker{"suite", "asker", "2.3.4", nullptr, "Usage: asker [B]\n"};

struct Answer {
  std::optional<int> code;
  std::string out;
  std::string err;
};

// The default directory is not meant to exist, so a test that omits it also shows that the answer
// needs no information file.
Answer Ask(const std::vector<std::string>& parameters, const ProgramAbout& about,
           const std::string& info_dir = "/nonexistent") {
  std::ostringstream out, err;
  Answer answer;
  answer.code = AnswerStandardOption(parameters, about, info_dir, out, err);
  answer.out = out.str();
  answer.err = err.str();
  return answer;
}

TEST(StandardOptionsTest, OtherCommandLinesRunTheProgram) {
  // The match is exact: letter case, an extra parameter, or added characters before or after the
  // option leave it to the program. The empty list checks that no first parameter is assumed.
  const std::vector<std::string> lines[] = {
      {}, {"--help", "x"}, {"x", "--version"}, {"--HELP"}, {"-h"}, {"?"},
      {"--versions"}, {".\\--help"}, {"--help/S:D"}, {"-V"},
  };
  for (const auto& line : lines) {
    Answer answer = Ask(line, kLister);
    EXPECT_FALSE(answer.code.has_value()) << (line.empty() ? "" : line[0]);
    EXPECT_EQ(answer.out + answer.err, "");
  }
}

TEST(StandardOptionsTest, VersionNamesProgramSuiteAndVersion) {
  for (const ProgramAbout& about : {kLister, kAsker}) {
    Answer answer = Ask({"--version"}, about);
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.out, std::string(about.program) + " (suite) 2.3.4\n");
    EXPECT_EQ(answer.err, "");
  }
}

TEST(StandardOptionsTest, HelpIsTheInformationFileAsHostText) {
  ScratchDir dir;
  // DOS line ends, a code-page-437 letter, a lone CR, and the end-of-file
  // byte with text behind it that is not shown.
  dir.MakeFile("Lister.Txt",
            std::string("LISTER - lists\r\n\r\nCaf\x82  /X\rend\r\n\x1ahidden"));
  Answer answer = Ask({"--help"}, kLister, dir.Root());
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.out, "LISTER - lists\n\nCaf\u00e9  /X\nend\n");
  EXPECT_EQ(answer.err, "");
}

TEST(StandardOptionsTest, HelpWithoutInformationFileIsTheUsage) {
  Answer answer = Ask({"--help"}, kAsker);
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.out, "Usage: asker [B]\n");
}

TEST(StandardOptionsTest, MissingInformationFileIsReported) {
  // The directory exists but stays empty, so opening the file fails with ENOENT, whose text ends
  // the message.
  ScratchDir dir;
  Answer answer = Ask({"--help"}, kLister, dir.Root());
  EXPECT_EQ(answer.code, 1);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.err, "lister: cannot read " + dir.Path("Lister.Txt") +
                            ": No such file or directory\n");
}

TEST(StandardOptionsTest, AnOutputThatFailsGivesExitCodeOne) {
  // /dev/full opens normally but refuses writes with ENOSPC. The short answer fits in the stream's
  // buffer, so the failure appears only when AnswerStandardOption flushes; without that flush it
  // would return 0.
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  std::ostringstream err;
  EXPECT_EQ(AnswerStandardOption({"--version"}, kLister, "", full, err), 1);
}

}  // namespace
