#include "programs/prnview/cups_filter/cups_filter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "library/printer_kinds.h"

namespace {

TEST(CupsFilterTest, JobTakesSixOrSevenWords) {
  std::vector<std::string> six = {"office", "12", "me", "listing", "1", "media=A4"};
  DosResult<FilterJob> from_input = FilterJobOf(six);
  ASSERT_TRUE(from_input.Ok());
  EXPECT_EQ(from_input.value.options, "media=A4");
  EXPECT_EQ(from_input.value.file, "");
  six.push_back("/var/spool/cups/d00012-001");
  DosResult<FilterJob> from_file = FilterJobOf(six);
  ASSERT_TRUE(from_file.Ok());
  EXPECT_EQ(from_file.value.file, "/var/spool/cups/d00012-001");
  for (std::size_t count : {0, 1, 5, 8}) {
    std::vector<std::string> argv(count, "x");
    EXPECT_FALSE(FilterJobOf(argv).Ok()) << count;
  }
}

TEST(CupsFilterTest, PrnviewIsFoundFromTheFiltersDirectory) {
  const struct {
    std::string filter_dir;
    std::string relative;
    std::string prnview;
  } cases[] = {
      {"/usr/lib/cups/filter", "../../../bin/prnview", "/usr/bin/prnview"},
      {"/opt/suite/lib/cups/filter", "../../../bin/prnview", "/opt/suite/bin/prnview"},
      {"/lib/cups/filter", "../../../bin/prnview", "/bin/prnview"},
      {"/cups", "../../../bin/prnview", "/bin/prnview"},  // ".." of "/" is "/"
      {"/x", "prnview", "/x/prnview"},
      {"", "../../../bin/prnview", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrnviewBeside(c.filter_dir, c.relative), c.prnview) << c.filter_dir;
}

TEST(CupsFilterTest, MediaNamesGiveThePaperAsItIsFed) {
  const struct {
    std::string media;
    std::optional<std::string> paper;
  } cases[] = {
      {"Letter", "8.5x11in"},
      {"na_letter_8.5x11in", "8.5x11in"},
      {"A4", "210x297mm"},
      {"iso_a4_210x297mm", "210x297mm"},
      {"iso-a4", "210x297mm"},
      {"na-letter", "8.5x11in"},
      {"Legal", "8.5x14in"},
      // Envelopes lie landscape.
      {"Env10", "9.5x4.125in"},
      {"na_number-10_4.125x9.5in", "9.5x4.125in"},
      {"EnvDL", "220x110mm"},
      {"iso_c5_162x229mm", "229x162mm"},
      {"Custom.4x6in", "4x6in"},
      {"Custom.100x50mm", "100x50mm"},
      {"Tray1", std::nullopt},
      {"labels", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PaperOfMedia(c.media), c.paper) << c.media;
}

TEST(CupsFilterTest, OptionsBecomePrnviewsCommandLine) {
  const std::vector<std::string> pdf_out = {"/usr/bin/prnview", "--format", "pdf", "-o", "-"};
  const struct {
    std::string options;
    std::string file;
    std::vector<std::string> more;
  } cases[] = {
      {"", "", {}},
      {"job-uuid=urn:uuid:1 copies=2 number-up=1", "", {}},
      {"prnview-kind=proprinter", "", {"--kind", "proprinter"}},
      {"media=Env10,Manual", "", {"--paper", "9.5x4.125in"}},
      {"media=Tray1,Plain PageSize=A4", "", {"--paper", "210x297mm"}},
      {"media=Tray1", "", {}},
      {"prnview-paper=labels media=A4", "", {"--paper", "labels"}},
      {"job-name='a b' prnview-kind=riteman prnview-paper='3.5x1in'", "/var/spool/cups/d1",
       {"--kind", "riteman", "--paper", "3.5x1in", "--", "/var/spool/cups/d1"}},
      {"", "-odd", {"--", "-odd"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected = pdf_out;
    expected.insert(expected.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(PrnviewCommand({c.options, c.file}, "/usr/bin/prnview"), expected) << c.options;
  }
}

TEST(CupsFilterTest, PrnviewsLastLineIsTheErrorOfAFailedRun) {
  const std::string long_line(kLongestMessage + 500, 'x');
  const struct {
    std::vector<std::string> pieces;
    ChildEnd end;
    std::string lines;
  } cases[] = {
      {{"prnview: a\nprnview: b\n"}, {0, 0}, "INFO: prnview: a\nINFO: prnview: b\n"},
      {{"prnview: a\nprnview: b\n"}, {1, 0}, "INFO: prnview: a\nERROR: prnview: b\n"},
      // Lines come in any pieces; the last may lack its line feed.
      {{"prnv", "iew: x\npr", "nview: y"}, {1, 0}, "INFO: prnview: x\nERROR: prnview: y\n"},
      // Lines that are not prnview's messages are for debugging.
      {{"prnview: bad kind\nTry 'prnview --help'.\n"}, {2, 0},
       "DEBUG: Try 'prnview --help'.\nERROR: prnview: bad kind\n"},
      {{"\n", "free(): invalid pointer\n"}, {0, 6},
       "DEBUG: \nDEBUG: free(): invalid pointer\nERROR: prnview was ended by signal 6\n"},
      {{}, {0, 0}, ""},
      {{}, {2, 0}, "ERROR: prnview failed with exit code 2\n"},
      {{"prnview: late\n"}, {0, 15},
       "ERROR: prnview: late\nERROR: prnview was ended by signal 15\n"},
      {{"prnview: " + long_line, "\nprnview: next"}, {0, 0},
       "INFO: prnview: " + long_line.substr(0, kLongestMessage - 9) +
           " ...\nINFO: prnview: next\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    FilterMessages messages(out);
    for (const std::string& piece : c.pieces) messages.Take(piece);
    messages.Finish(c.end);
    EXPECT_EQ(out.str(), c.lines) << c.lines;
  }
}

// The start patterns (string(0,...)) of the MIME type that CUPS reads,
// as bytes: <1B> is a byte in hex, anything else itself.
std::vector<std::string> MimeStartPatterns() {
  std::ifstream file(PRNVIEW_CUPS_TYPES);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> patterns;
  const std::string open = "string(0,";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    std::string bytes;
    for (; at < text.size() && text[at] != ')'; ++at) {
      if (text[at] != '<') {
        bytes += text[at];
        continue;
      }
      for (++at; at + 1 < text.size() && text[at] != '>'; at += 2)
        bytes += static_cast<char>(std::stoi(text.substr(at, 2), nullptr, 16));
    }
    patterns.push_back(bytes);
  }
  return patterns;
}

// CUPS knows the suite's stream by the same first bytes as prnview does:
// every kind's job start begins with one of the MIME type's patterns.
TEST(CupsFilterTest, MimeTypeKnowsEveryKindsJobStart) {
  std::vector<std::string> patterns = MimeStartPatterns();
  ASSERT_FALSE(patterns.empty());
  for (const JobStart& start : JobStarts()) {
    bool known = false;
    for (const std::string& pattern : patterns)
      known = known || start.bytes.Bytes().starts_with(pattern);
    EXPECT_TRUE(known) << "kind " << int(start.kind);
  }
  // The patterns hold whole sequences, not a lone ESC that any stream has.
  for (const std::string& pattern : patterns) EXPECT_GE(pattern.size(), 3u);
}

// prnview as a fake that says `errors` and ends as `result` says.
class FakeChildren : public ChildProcesses {
 public:
  DosResult<ChildEnd> Run(const std::vector<std::string>& argv,
                          const std::function<void(std::string_view)>& errors) override {
    runs.push_back(argv);
    if (result.Ok()) errors(said);
    return result;
  }
  std::string said;
  DosResult<ChildEnd> result;
  std::vector<std::vector<std::string>> runs;
};

const std::vector<std::string> kJob = {"office", "7", "me", "t", "1", "prnview-kind=epson"};

TEST(CupsFilterTest, RunTellsCupsHowPrnviewEnded) {
  const struct {
    std::string said;
    ChildEnd end;
    int exit_code;
    std::string last_line;
  } cases[] = {
      {"", {0, 0}, 0, "DEBUG: running /b/prnview --format pdf -o - --kind epson"},
      {"prnview: beyond the right edge\n", {0, 0}, 0, "INFO: prnview: beyond the right edge"},
      {"prnview: cannot read\n", {1, 0}, 1, "ERROR: prnview: cannot read"},
      {"prnview: bad kind\n", {2, 0}, 1, "ERROR: prnview: bad kind"},
      {"", {0, 15}, 1, "ERROR: prnview was ended by signal 15"},
  };
  for (const auto& c : cases) {
    FakeChildren children;
    children.said = c.said;
    children.result = {kDosOk, c.end};
    std::ostringstream messages;
    EXPECT_EQ(RunCupsFilter(kJob, "/b/prnview", children, messages), c.exit_code) << c.said;
    std::string lines = messages.str();
    ASSERT_FALSE(lines.empty());
    lines.pop_back();
    EXPECT_EQ(lines.substr(lines.rfind('\n') + 1), c.last_line);
    ASSERT_EQ(children.runs.size(), 1u);
    EXPECT_EQ(children.runs[0], PrnviewCommand(FilterJobOf(kJob).value, "/b/prnview"));
  }
}

TEST(CupsFilterTest, RunThatCannotStartFails) {
  const struct {
    std::vector<std::string> argv;
    std::string prnview;
    int start_error;
    std::string lines;
  } cases[] = {
      {{"office", "7", "me"}, "/b/prnview", kDosOk,
       "ERROR: Usage: prnviewtopdf job-id user title copies options [file]\n"},
      {kJob, "", kDosOk,
       "ERROR: cannot tell where prnview is: the filter's own place is unknown\n"},
      {kJob, "/b/prnview", kDosFileNotFound,
       "ERROR: cannot run /b/prnview: there is no such program\n"},
      {kJob, "/b/prnview", kDosAccessDenied, "ERROR: cannot run /b/prnview: it may not be run\n"},
  };
  for (const auto& c : cases) {
    FakeChildren children;
    children.result = DosFailure<ChildEnd>(c.start_error);
    std::ostringstream messages;
    EXPECT_EQ(RunCupsFilter(c.argv, c.prnview, children, messages), 1);
    std::string lines = messages.str();
    if (lines.starts_with("DEBUG: ")) lines.erase(0, lines.find('\n') + 1);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
