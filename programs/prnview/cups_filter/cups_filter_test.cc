#include "programs/prnview/cups_filter/cups_filter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "library/printer_kinds.h"
#include "platform/testing/fake_tool_host.h"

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
  const std::vector<std::string> pdf_out = {"--format", "pdf", "-o", "-"};
  const struct {
    std::string options;
    std::string file;
    std::vector<std::string> more;
  } cases[] = {
      {"", "", {}},
      {"job-uuid=urn:uuid:1 copies=2 number-up=1", "", {}},
      {"prnview-kind=proprinter", "", {"--kind", "proprinter"}},
      {"media=Env10,Manual", "", {"--paper", "9.5x4.125in"}},
      // An office size is the sheet that the forms go onto.
      {"media=Tray1,Plain PageSize=A4", "", {"--sheet", "210x297mm"}},
      {"media=na_letter_8.5x11in", "", {"--sheet", "8.5x11in"}},
      {"media=Tray1", "", {}},
      {"prnview-paper=labels media=A4", "", {"--paper", "labels"}},
      {"job-name='a b' prnview-kind=riteman prnview-paper='3.5x1in'", "/var/spool/cups/d1",
       {"--kind", "riteman", "--paper", "3.5x1in", "--", "/var/spool/cups/d1"}},
      {"", "-odd", {"--", "-odd"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected = pdf_out;
    expected.insert(expected.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(PrnviewWords({c.options, c.file}, PpdPaper{}), expected) << c.options;
  }
}

TEST(CupsFilterTest, EachMessageIsOneLineWithItsLevel) {
  const std::string long_text(kLongestMessage + 500, 'x');
  const struct {
    MessageLevel level;
    std::string text;
    std::string line;
  } cases[] = {
      {MessageLevel::kInfo, "3 pages written", "INFO: prnview: 3 pages written\n"},
      {MessageLevel::kWarning, "offset 7: left out", "WARNING: prnview: offset 7: left out\n"},
      {MessageLevel::kError, "cannot read", "ERROR: prnview: cannot read\n"},
      // A line end in a message would start a line of no level.
      {MessageLevel::kError, "two\nlines\r", "ERROR: prnview: two lines \n"},
      {MessageLevel::kInfo, long_text,
       "INFO: prnview: " + long_text.substr(0, kLongestMessage - 9) + " ...\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    CupsLog log(out);
    log.Tell(c.level, c.text);
    EXPECT_EQ(out.str(), c.line) << c.text.substr(0, 40);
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

// Three pages as the Epson FX prints them, the first with a sequence
// that the printer does not know.
constexpr char kStream[] = "\x1b@One\x1b\x7f\r\n\fTwo\r\n\fThree\r\n";

const std::vector<std::string> kJob = {"office", "7", "me", "t", "1", "prnview-kind=epson"};

// The filter's run in a fake host: its exit code, what it wrote (the PDF)
// and the lines it gave CUPS.
struct Filtered {
  int code;
  std::string output;
  std::string lines;
};

Filtered RunFilter(FakeToolHost& host, std::vector<std::string> argv, const std::string& ppd = "") {
  std::ostringstream lines;
  int code = RunCupsFilter(argv, ppd, host, lines);
  return {code, host.standard_output.bytes, lines.str()};
}

TEST(CupsFilterTest, TheRunMakesThePdfAndTellsEachMessageWithItsLevel) {
  FakeToolHost host;
  host.inputs[""] = kStream;
  Filtered run = RunFilter(host, kJob);
  EXPECT_EQ(run.code, 0) << run.lines;
  EXPECT_TRUE(run.output.starts_with("%PDF-"));
  EXPECT_NE(run.output.find("%%EOF"), std::string::npos);
  EXPECT_EQ(run.lines,
            "DEBUG: prnview --format pdf -o - --kind epson\n"
            "WARNING: prnview: offset 5: the Epson FX does not know ESC 127 (27 127); it is left "
            "out\n"
            "WARNING: prnview: 1 sequence (2 bytes) was not drawn\n");
  EXPECT_TRUE(host.files.empty());
  EXPECT_FALSE(host.interrupt_ignored) << "Ctrl-C and the hang-up stay the scheduler's";

  FakeToolHost filed;
  filed.inputs["/var/spool/cups/d7"] = kStream;
  std::vector<std::string> argv = kJob;
  argv.push_back("/var/spool/cups/d7");
  EXPECT_EQ(RunFilter(filed, argv).code, 0);
  EXPECT_TRUE(filed.standard_output.bytes.starts_with("%PDF-"));
}

TEST(CupsFilterTest, ARunThatFailsEndsWithAnError) {
  const struct {
    const char* what;
    std::vector<std::string> argv;
    void (*arrange)(FakeToolHost&);
    std::string last_line;
  } cases[] = {
      {"too few words", {"office", "7", "me"}, nullptr,
       "ERROR: Usage: prnviewtopdf job-id user title copies options [file]"},
      {"a kind that prnview does not know", {"office", "7", "me", "t", "1", "prnview-kind=laser"},
       nullptr, "ERROR: prnview: unknown printer kind 'laser' (epson, proprinter, escdollar, riteman, lq)"},
      {"a file that is not there", {"office", "7", "me", "t", "1", "", "/var/spool/cups/gone"},
       nullptr, "ERROR: prnview: cannot open /var/spool/cups/gone: No such file or directory"},
      {"a read that fails", kJob, [](FakeToolHost& h) { h.input_fails_after = 4; },
       "ERROR: prnview: reading standard input: Input/output error"},
      {"a write that fails", kJob, [](FakeToolHost& h) { h.standard_output.fail_after = 10; },
       "ERROR: prnview: writing standard output: No space left on device"},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs[""] = kStream;
    if (c.arrange) c.arrange(host);
    Filtered run = RunFilter(host, c.argv);
    EXPECT_EQ(run.code, 1) << c.what;
    ASSERT_FALSE(run.lines.empty()) << c.what;
    std::string lines = run.lines.substr(0, run.lines.size() - 1);
    EXPECT_EQ(lines.substr(lines.rfind('\n') + 1), c.last_line) << c.what << ":\n" << run.lines;
    EXPECT_EQ(run.lines.find("ERROR: "), run.lines.rfind("ERROR: ")) << "one error: " << c.what;
  }
}

// A PPD whose default is A4, with a quarter-inch printable margin at the
// sides and a half inch at top and bottom.
constexpr char kA4Ppd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*OpenUI *PageSize: PickOne\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"\"\n"
    "*PageSize Letter/US Letter: \"\"\n"
    "*CloseUI: *PageSize\n"
    "*ImageableArea A4/A4: \"18 36 577 806\"\n"
    "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*PaperDimension Letter/US Letter: \"612 792\"\n";

// The words prnview is given, from the DEBUG line.
std::string WordsOf(const Filtered& run) {
  return run.lines.substr(0, run.lines.find('\n'));
}

TEST(CupsFilterTest, TheQueuesDefaultPaperIsTheJobsWhenItNamesNone) {
  const std::string pdf = "DEBUG: prnview --format pdf -o - ";
  const struct {
    std::string ppd;
    std::string options;
    std::string words;
  } cases[] = {
      {kA4Ppd, "", pdf + "--sheet 210x297mm --margins 36,18,36,18pt"},
      {kA4Ppd, "media=Letter", pdf + "--sheet 8.5x11in --margins 36,18,36,18pt"},
      {kA4Ppd, "media=iso_a4_210x297mm", pdf + "--sheet 210x297mm --margins 36,18,36,18pt"},
      // An envelope is the paper the program printed on.
      {kA4Ppd, "media=Env10", pdf + "--paper 9.5x4.125in"},
      // A paper named for prnview is the page, as it is.
      {kA4Ppd, "prnview-paper=labels", pdf + "--paper labels"},
      // A sheet of labels is a sheet of its own.
      {kA4Ppd, "prnview-label-sheet=a4-2x7", pdf + "--label-sheet a4-2x7"},
      // A size that only the PPD knows, and one without a printable area.
      {"*DefaultPageSize: Card\n*PaperDimension Card: \"300 400.5\"\n",
       "", pdf + "--sheet 105.8x141.3mm"},
      {"*DefaultPageSize: Legal\n", "", pdf + "--sheet 8.5x14in"},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs[""] = kStream;
    host.inputs["/etc/cups/ppd/office.ppd"] = c.ppd;
    Filtered run =
        RunFilter(host, {"office", "7", "me", "t", "1", c.options}, "/etc/cups/ppd/office.ppd");
    EXPECT_EQ(run.code, 0) << run.lines;
    EXPECT_EQ(WordsOf(run), c.words) << c.options << " " << c.ppd.substr(0, 30);
  }
  // A PPD that cannot be read leaves prnview's own paper, and says so.
  FakeToolHost host;
  host.inputs[""] = kStream;
  host.unreadable["/etc/cups/ppd/office.ppd"] = "Permission denied";
  Filtered run = RunFilter(host, kJob, "/etc/cups/ppd/office.ppd");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.lines.rfind("WARNING: cannot read the queue's PPD /etc/cups/ppd/office.ppd: "
                            "Permission denied; its default paper is not known\n",
                            0),
            0u)
      << run.lines;
}

// The label and envelope options of a job or a queue reach prnview.
TEST(CupsFilterTest, LabelAndEnvelopeOptionsArePrnviews) {
  const FilterJob job = {
      "prnview-label-sheet=letter-2x10 prnview-start-label=5 prnview-envelope-top=2.5in", ""};
  EXPECT_EQ(PrnviewWords(job, PpdPaper{}),
            (std::vector<std::string>{"--format", "pdf", "-o", "-", "--label-sheet", "letter-2x10",
                                      "--start-label", "5", "--envelope-top", "2.5in"}));
}

}  // namespace
