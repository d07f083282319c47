// Quopel on Pascal sources that nobody here wrote: the compiler's and
// run-time library's sources of Debian's fpc-source package.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/testing/printer_bytes.h"
#include "tests/e2e/pty_session.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = "/usr/share/fpcsrc";
constexpr int kShards = 8;

std::string Lower(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// Every .pas and .pp file of the package, in a fixed order.
std::vector<fs::path> PascalSources() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    std::string extension = Lower(entry.path().extension().string());
    if (entry.is_regular_file() && (extension == ".pas" || extension == ".pp"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The version directory (3.2.2 and the like) that holds the sources.
fs::path VersionDirectory() {
  for (const auto& entry : fs::directory_iterator(kSources))
    if (entry.is_directory() && fs::exists(entry.path() / "rtl")) return entry.path();
  return {};
}

std::string WithCrLf(const std::string& text) {
  std::string lines;
  for (char ch : text) {
    if (ch == '\n') lines += '\r';
    lines += ch;
  }
  return lines;
}

class QuopelOnFpcSources : public testing::TestWithParam<int> {};

// Each file is extracted to its end: exit code 0 and a printout that ends
// with the count, the form feed and the restore sequence.
TEST_P(QuopelOnFpcSources, EveryFileRunsToItsEnd) {
  if (!fs::exists(kSources)) GTEST_SKIP() << "fpc-source is not installed (scripts/setup.sh)";
  std::vector<fs::path> files = PascalSources();
  ASSERT_GT(files.size(), 1000u);
  ScratchDir dir;
  std::string printer = dir.Path("out.prn");
  int run = 0;
  for (std::size_t i = GetParam(); i < files.size(); i += kShards, ++run) {
    fs::remove(printer);
    DetachedRun result = RunWithoutTerminal({ProgramPath("quopel"), "C:" + files[i].string()},
                                            {{"LPT1", printer}});
    std::string printed = ReadFileBytes(printer);
    bool finished = printed.size() > kEpsonBase.size() &&
                    printed.compare(printed.size() - kEpsonBase.size() - 1, std::string::npos,
                                    "\f" + kEpsonBase) == 0 &&
                    printed.find("\r\nSource lines (net): ") != std::string::npos;
    EXPECT_TRUE(result.exit_code == 0 && finished)
        << files[i] << " exit " << result.exit_code << "\n" << result.output << result.errors;
  }
  EXPECT_GT(run, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, QuopelOnFpcSources, testing::Range(0, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

// A few small files whose extract was worked out by hand from the line
// rules: long headings cut at 80 characters (one never closed, so printing
// runs to the end of the file), a comment opened by a lone "{", an
// indented directive, and a "(*" block.
TEST(QuopelOnFpcSources, HandCheckedExtracts) {
  fs::path version = VersionDirectory();
  if (version.empty()) GTEST_SKIP() << "fpc-source is not installed (scripts/setup.sh)";
  struct Case {
    std::string source, option, expected;
  } cases[] = {
      {"packages/x11/src/xinerama.pp", "", "xinerama.pp.extract"},
      {"rtl/avr/intrinsics.pp", "", "intrinsics.pp.extract"},
      {"rtl/avr/intrinsics.pp", "/V", "intrinsics.pp.v.extract"},
      {"packages/palmunits/src/password.pp", "", "password.pp.extract"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    fs::path source = version / c.source;
    ASSERT_TRUE(fs::exists(source)) << source;
    std::vector<std::string> argv = {ProgramPath("quopel"), "C:" + source.string()};
    if (!c.option.empty()) argv.push_back(c.option);
    DetachedRun result = RunWithoutTerminal(argv, {{"LPT1", dir.Path("out.prn")}});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    std::string name = source.filename().string();
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string expected = kEpsonBase + "\r\n" + name + "\r\n" + kEpsonCancel + "\r\n" +
                           WithCrLf(ReadFileBytes(std::string(QUOPEL_TESTDATA) + "/" + c.expected)) +
                           "\f" + kEpsonBase;
    EXPECT_EQ(ReadFileBytes(dir.Path("out.prn")), expected) << c.source << " " << c.option;
  }
}

}  // namespace
