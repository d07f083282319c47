#include "programs/prnview/options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ShortLongJoinedAndSeparateValues) {
  const struct {
    std::vector<std::string> args;
    std::string input, output;
    OutputFormat format;
    int64_t page;
    int resolution;
  } cases[] = {
      {{}, "", "", OutputFormat::kText, 0, 100},
      {{"-"}, "", "", OutputFormat::kText, 0, 100},
      {{"in.prn", "-o", "out.pdf"}, "in.prn", "out.pdf", OutputFormat::kPdf, 0, 100},
      {{"-oOUT.PDF", "in.prn"}, "in.prn", "OUT.PDF", OutputFormat::kPdf, 0, 100},
      {{"--output=a.png", "-p2", "--resolution", "300"}, "", "a.png", OutputFormat::kPng, 2, 300},
      {{"--", "-odd.prn"}, "-odd.prn", "", OutputFormat::kText, 0, 100},
  };
  for (const auto& c : cases) {
    std::string error;
    std::optional<Options> options = ParseOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input, c.input);
    EXPECT_EQ(options->output, c.output);
    EXPECT_EQ(options->format, c.format);
    EXPECT_EQ(options->page, c.page);
    EXPECT_EQ(options->resolution, c.resolution);
  }
  std::string error;
  std::optional<Options> kinds = ParseOptions({"-k", "I", "-P", "com10", "-hV"}, error);
  ASSERT_TRUE(kinds);
  EXPECT_EQ(kinds->kind, Proprinter);
  ASSERT_TRUE(kinds->paper);
  EXPECT_DOUBLE_EQ(kinds->paper->height, 4.125 * 72);
  EXPECT_TRUE(kinds->help && kinds->version);
}

TEST(OptionsTest, WrongCommandLinesSayWhy) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"-o", "out.txt"}, "cannot tell the output format of 'out.txt': name it .pdf or .png"},
      {{"-o"}, "option '-o' needs a value"},
      {{"--page=0"}, "page '0' is not a page number (1, 2, ...)"},
      {{"--page", "x"}, "page 'x' is not a page number (1, 2, ...)"},
      {{"-r", "601"}, "resolution '601' is not 1 to 600 pixels per inch"},
      {{"--kind=laser"}, "unknown printer kind 'laser' (epson, proprinter, escdollar, riteman)"},
      {{"-x"}, "unknown option '-x'"},
      {{"--colour"}, "unknown option '--colour'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"a.prn", "b.prn"}, "one printer file at a time ('b.prn' is one too many)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(OptionsTest, PapersByNameAndBySize) {
  const struct {
    const char* text;
    double width, height;
  } cases[] = {
      {"letter", 612, 792},     {"A4", 210 * 72 / 25.4, 297 * 72 / 25.4},
      {"dl", 220 * 72 / 25.4, 110 * 72 / 25.4},
      {"c5", 229 * 72 / 25.4, 162 * 72 / 25.4},
      {"labels", 252, 72},      {"9.5x4.125in", 684, 297},
      {"4x6", 288, 432},        {"100x50mm", 100 * 72 / 25.4, 50 * 72 / 25.4},
  };
  for (const auto& c : cases) {
    std::string error;
    std::optional<Paper> paper = PaperFromText(c.text, error);
    ASSERT_TRUE(paper) << c.text;
    EXPECT_NEAR(paper->width, c.width, 1e-9) << c.text;
    EXPECT_NEAR(paper->height, c.height, 1e-9) << c.text;
  }
  std::string error;
  for (const char* bad : {"", "x", "4x", "0x5", "-4x5", "4x5cm", "huge"})
    EXPECT_FALSE(PaperFromText(bad, error)) << bad;
}

}  // namespace
