#include "programs/sandik/merge_print.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/screen.h"
#include "listing/testing/printer_bytes.h"
#include "platform/testing/piece_source.h"
#include "platform/testing/test_machine.h"
#include "programs/sandik/sandik.h"

namespace {

// MergeAndPrint on its own: the channel is open and the set-up sequence was
// sent before, so the printer's bytes start with the listing's first line.
struct MergeRun {
  TestMachine pc;
  ListSettings settings = SandikProgram().Defaults;
  WindowRec window;
  std::unique_ptr<PrinterChannel> printer;
  int files = 0;

  MergeRun() {
    settings.Path = "C:\\DOC\\NOTES.TXT";
    settings.SaveSpec = "";
    printer = pc.printers.Open("LPT1");
    OpenWindow(pc.machine, window);
  }
  MergeRun& Text(const std::string& bytes) {
    pc.dos.AddFile(settings.Path, bytes);
    return *this;
  }
  MergeRun& Title(const std::string& bytes) {
    settings.SaveSpec = "C:\\DOC\\NOTES.HDR";
    pc.dos.AddFile(settings.SaveSpec, bytes);
    return *this;
  }
  // The files as the title lookup leaves them open.
  ListingFiles Opened() {
    ListingFiles opened;
    opened.text = std::move(pc.dos.OpenText(PathToOpen(settings)).value);
    if (!settings.SaveSpec.empty())
      opened.title = std::move(pc.dos.OpenText(settings.SaveSpec).value);
    return opened;
  }
  std::string Print() {
    ListingFiles opened = Opened();
    int code = ExitCodeOf([&] {
      files = MergeAndPrint(pc.machine, settings, window, *printer, SandikProgram(), opened);
    });
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(pc.printers.ports[0].closed);
    return pc.printers.Bytes(1);
  }
};

// Lines "Line <from>" to "Line <to>", as the file holds them and, ended by
// CR LF, as they are printed.
std::string Lines(int from, int to, const std::string& margin = "") {
  std::string lines;
  for (int i = from; i <= to; ++i) lines += margin + "Line " + std::to_string(i) + "\r\n";
  return lines;
}

std::string Fill(int lines) {
  std::string fill;
  for (int i = 0; i < lines; ++i) fill += "\r\n";
  return fill;
}

// The footer line of an 80-column page, behind the empty line above it.
std::string Footer(const std::string& footer) {
  return "\r\n" + std::string((80 + footer.size()) / 2 - footer.size(), ' ') + footer + "\r\n";
}

// A full page ends: with page numbers the footer, then a form feed and the
// next page's empty top line.
std::string PageBreak(bool numbers, const std::string& footer) {
  return (numbers ? Footer(footer) : "") + "\f\r\n";
}

const std::string kEnd = "\f" + kEpsonBase;  // the last form feed and the restore
const std::string kDate = "Wed 28 Sep 1988\r\n";

TEST(MergeAndPrint, WithoutATitleFileTheHeadingIsTheBareName) {
  MergeRun run;
  run.Text(Lines(1, 3));
  EXPECT_EQ(run.Print(), "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n" + Lines(1, 3) + kEnd);
  EXPECT_EQ(run.files, 1);
}

TEST(MergeAndPrint, TheTitleFilesLinesAreTheHeading) {
  MergeRun run;
  run.Text(Lines(1, 2)).Title("Quarterly notes\r\n  by the office\r\n");
  EXPECT_EQ(run.Print(), "\r\nQuarterly notes\r\n  by the office\r\n" + kEpsonCancel + "\r\n" +
                             Lines(1, 2) + kEnd);
  EXPECT_EQ(run.files, 2);
}

TEST(MergeAndPrint, AnEmptyTitleFileGivesNoHeadingLineAtAll) {
  MergeRun run;
  run.Text(Lines(1, 1)).Title("");
  EXPECT_EQ(run.Print(), "\r\n" + kEpsonCancel + "\r\n" + Lines(1, 1) + kEnd);
  EXPECT_EQ(run.files, 2);
}

TEST(MergeAndPrint, AnEmptyTextFileGetsItsHeadingAndNoDots) {
  MergeRun run;
  run.Text("");
  EXPECT_EQ(run.Print(), "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n" + kEnd);
  EXPECT_EQ(run.pc.Row(6), "Printing C:\\DOC\\NOTES.TXT to LPT1");
  EXPECT_EQ(run.pc.console().WhereY(), 2);
}

// The heading's lines, one dot per text line in the prompt colour, and the
// line end that closes the progress line.
TEST(MergeAndPrint, ProgressLineHasOneYellowDotPerTextLine) {
  MergeRun run;
  run.Text(Lines(1, 4)).Title("one\r\ntwo\r\nthree\r\n");
  run.Print();
  std::string progress = "Printing C:\\DOC\\NOTES.TXT to LPT1 ";
  EXPECT_EQ(run.pc.Row(6), progress + "....");
  for (int column = 1; column <= static_cast<int>(progress.size()) + 4; ++column) {
    bool dot = column > static_cast<int>(progress.size());
    EXPECT_EQ(run.pc.screen.AttrAt(column, 6), dot ? 14 : 7) << column;
  }
  EXPECT_EQ(run.pc.console().WhereY(), 2);  // row 7 of the screen
  EXPECT_EQ(run.pc.console().WhereX(), 1);
}

// Settings that change only the lines of one page.
struct LayoutCase {
  const char* name;
  std::function<void(ListSettings&)> set;
  std::string title;  // the title file, or nothing for none
  std::string text;
  std::string expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class MergeLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(MergeLayoutTest, PrinterReceivesExactly) {
  const LayoutCase& c = GetParam();
  MergeRun run;
  c.set(run.settings);
  run.Text(c.text);
  if (!c.title.empty()) run.Title(c.title);
  EXPECT_EQ(run.Print(), c.expected);
}

const std::string kTen(10, ' ');

INSTANTIATE_TEST_SUITE_P(
    OnePage, MergeLayoutTest,
    testing::Values(
        LayoutCase{"DateLine", [](ListSettings& s) { s.DateLine = true; }, "", Lines(1, 2),
                   "\r\nNOTES.TXT\r\n" + kEpsonCancel + kDate + "\r\n" + Lines(1, 2) + kEnd},
        LayoutCase{"CentredDateLine",
                   [](ListSettings& s) { s.DateLine = s.CenterTitles = true; }, "", Lines(1, 1),
                   "\r\n" + std::string(35, ' ') + "NOTES.TXT\r\n" + kEpsonCancel +
                       std::string(32, ' ') + kDate + "\r\n" + Lines(1, 1) + kEnd},
        // The margin goes in front of every line; the heading's is the
        // heading writer's.
        LayoutCase{"MarginTen", [](ListSettings& s) { s.LeftMargin = 10; }, "Head\r\n",
                   Lines(1, 2) + "\r\n",
                   "\r\n" + kTen + "Head\r\n" + kEpsonCancel + "\r\n" + Lines(1, 2, kTen) + kTen +
                       "\r\n" + kEnd},
        // Wide and centred: the heading's indent counts wide characters
        // ((80 - 18) / 4 to the nearest, 16), the text is never centred.
        LayoutCase{"WideCentred",
                   [](ListSettings& s) {
                     s.Font = 'W';
                     s.CenterTitles = true;
                   },
                   "", Lines(1, 1),
                   "\r\n" + std::string(16, ' ') + "NOTES.TXT\r\n" + kEpsonCancel + "\r\n" +
                       Lines(1, 1) + kEnd},
        // The wide heading's margin is halved, the date line's (after the
        // cancel) and the text's are whole.
        LayoutCase{"WideCentredMarginDate",
                   [](ListSettings& s) {
                     s.Font = 'W';
                     s.CenterTitles = s.DateLine = true;
                     s.LeftMargin = 5;
                   },
                   "Head\r\n", Lines(1, 1),
                   "\r\n  " + std::string(17, ' ') + "Head\r\n" + kEpsonCancel + "     " +
                       std::string(30, ' ') + kDate + "\r\n" + Lines(1, 1, "     ") + kEnd},
        LayoutCase{"OnePageWithPageNumbersHasNone", [](ListSettings& s) { s.PageNumbers = true; },
                   "", Lines(1, 56),
                   "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n" + Lines(1, 56) + kEnd},
        LayoutCase{"Proprinter", [](ListSettings& s) { s.Kind = Proprinter; }, "Head\r\n",
                   Lines(1, 1),
                   "\r\nHead\r\n" + kProCancel + "\r\n" + Lines(1, 1) + "\f" + kProRestore}),
    [](const auto& info) { return std::string(info.param.name); });

// Text as a file holds it, and as it is printed.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, MergeLayoutTest,
    testing::Values(
        LayoutCase{"CharacterTwentySixEndsTheFile", [](ListSettings&) {}, "",
                   "one\r\ntwo\x1athree\r\nfour\r\n",
                   "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\none\r\ntwo\r\n" + kEnd},
        LayoutCase{"LineFeedsAlone", [](ListSettings&) {}, "", "one\ntwo\n\nfour",
                   "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\none\r\ntwo\r\n\r\nfour\r\n" + kEnd},
        LayoutCase{"MixedLineEnds", [](ListSettings&) {}, "a\nb\r\n",
                   "one\r\ntwo\nthree\rfour\r\r\nfive",
                   "\r\na\r\nb\r\n" + kEpsonCancel +
                       "\r\none\r\ntwo\r\nthree\r\nfour\r\n\r\nfive\r\n" + kEnd},
        // UTF-8 becomes the printer's PC characters (u-umlaut 129, sharp s
        // 225, e-acute 130), "?" where it has none; other bytes stay.
        LayoutCase{"Utf8Text", [](ListSettings&) {}, "Gr\xc3\xbc\xc3\x9f" "e\r\n",
                   "Gr\xc3\xbc\xc3\x9f" "e\r\n10 \xe2\x82\xac\r\nDOS \x81\xe1\r\n",
                   "\r\nGr\x81\xe1" "e\r\n" + kEpsonCancel +
                       "\r\nGr\x81\xe1" "e\r\n10 ?\r\nDOS \x81\xe1\r\n" + kEnd},
        // The 80-character cut counts characters, not bytes.
        LayoutCase{"LongLinesAreCut", [](ListSettings&) {}, "",
                   std::string(79, 'x') + "\xc3\xa9yz\r\n" + std::string(100, 'y') + "\r\nend",
                   "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n" + std::string(79, 'x') + "\x82\r\n" +
                       std::string(80, 'y') + "\r\nend\r\n" + kEnd}),
    [](const auto& info) { return std::string(info.param.name); });

// Several pages: `first`, `second` and `last` text lines on each page.
struct PagesCase {
  const char* name;
  std::function<void(ListSettings&)> set;
  std::string date;  // the date line, or nothing
  int lines_per_page;
  int first, second, last;
};

void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.name; }

class MergePagesTest : public testing::TestWithParam<PagesCase> {};

TEST_P(MergePagesTest, PagesBreakWhenTheirLinesAreCounted) {
  const PagesCase& c = GetParam();
  MergeRun run;
  c.set(run.settings);
  int total = c.first + c.second + c.last;
  run.Text(Lines(1, total));
  bool numbers = run.settings.PageNumbers;
  std::string expected = "\r\nNOTES.TXT\r\n" + kEpsonCancel + c.date + "\r\n" + Lines(1, c.first) +
                         PageBreak(numbers, "- 1 -") + Lines(c.first + 1, c.first + c.second) +
                         PageBreak(numbers, "- 2 -") + Lines(c.first + c.second + 1, total);
  // With page numbers the last page is filled up to its footer's height.
  if (numbers) expected += Fill(c.lines_per_page - 2 - c.last) + Footer("- 3 -");
  EXPECT_EQ(run.Print(), expected + kEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergePagesTest,
    testing::Values(
        // 63 lines a page: the first holds its empty line, the heading and
        // an empty line, every later one its empty top line.
        PagesCase{"Plain", [](ListSettings&) {}, "", 63, 59, 61, 5},
        PagesCase{"PageNumbers", [](ListSettings& s) { s.PageNumbers = true; }, "", 61, 57, 59, 10},
        PagesCase{"FourLinesPerInch",
                  [](ListSettings& s) {
                    s.LineSpacing = 4;
                    s.PageNumbers = true;
                  },
                  "", 40, 36, 38, 1},
        PagesCase{"EightLinesPerInch", [](ListSettings& s) { s.LineSpacing = 8; }, "", 84, 80, 82, 3},
        // The date line takes one line and counts two.
        PagesCase{"DateLine", [](ListSettings& s) { s.DateLine = true; }, kDate, 63, 57, 61, 2},
        // The last line fills the second page: a third page was begun, and
        // the finish feeds it out, with page numbers filled and numbered.
        PagesCase{"LastLineFillsAPage", [](ListSettings&) {}, "", 63, 59, 61, 0},
        PagesCase{"LastLineFillsAPageNumbered", [](ListSettings& s) { s.PageNumbers = true; }, "",
                  61, 57, 59, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A title file longer than a page breaks the page inside the heading, still
// in the heading's font: the cancel follows the last title line.
TEST(MergeAndPrint, ATitleLongerThanAPageBreaksInsideTheHeading) {
  MergeRun run;
  run.settings.LineSpacing = 4;  // 42 lines a page
  run.settings.Font = 'W';
  run.settings.LeftMargin = 4;
  run.Text(Lines(1, 35)).Title(Lines(1, 45));
  // Page 1: the empty line and 40 title lines. Page 2: its empty line, 5
  // title lines, the empty line and 34 text lines. Page 3: 1 text line.
  std::string expected = "\r\n" + Lines(1, 40, "  ") + "\f\r\n" + Lines(41, 45, "  ") +
                         kEpsonCancel + "\r\n" + Lines(1, 34, "    ") + "\f\r\n" +
                         Lines(35, 35, "    ") + kEnd;
  EXPECT_EQ(run.Print(), expected);
  EXPECT_EQ(run.pc.Row(6), "Printing C:\\DOC\\NOTES.TXT to LPT1 " + std::string(35, '.'));
}

// Lines and pages are counted past 16 bits: 40,000 lines with page numbers
// fill 678 pages exactly (57 on the first, 59 on each later one), and the
// begun page 679 is numbered at the end.
TEST(MergeAndPrint, CountsPastSixteenBits) {
  MergeRun run;
  run.settings.PageNumbers = true;
  run.Text(Lines(1, 40000));
  std::string printed = run.Print();
  std::string tail = Lines(39999, 40000) + Footer("- 678 ") + "\f\r\n" + Fill(59) +
                     Footer("- 679 ") + kEnd;
  ASSERT_GE(printed.size(), tail.size());
  EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
  std::size_t form_feeds = 0;  // the restore sequence holds a 12 as well
  for (char ch : printed.substr(0, printed.size() - kEpsonBase.size())) form_feeds += ch == '\f';
  EXPECT_EQ(form_feeds, 679u);
}

// The heading's name is the host's name in the printer's characters: a
// UTF-8 letter is one character, a control code a "?".
TEST(MergeAndPrint, TheBareNameInThePrintersCharacters) {
  MergeRun run;
  run.settings.HostPath = "c:\\doc\\na\xc3\xafve\x1b.txt";
  run.settings.Path = "C:\\DOC\\NA\xc3\xafVE\x1b.TXT";
  run.pc.dos.AddFile(run.settings.HostPath, "x\r\n");
  EXPECT_EQ(run.Print(), "\r\nNA\x8bVE?.TXT\r\n" + kEpsonCancel + "\r\nx\r\n" + kEnd);
}

// The text read from the standard input (an empty Path): the heading's
// name is empty.
TEST(MergeAndPrint, StandardInput) {
  MergeRun run;
  run.settings.Path = "";
  run.pc.dos.AddFile("", "piped\n");
  EXPECT_EQ(run.Print(), "\r\n\r\n" + kEpsonCancel + "\r\npiped\r\n" + kEnd);
  EXPECT_EQ(run.pc.Row(6), "Printing  to LPT1 .");
}

// A channel that lends room for every other write and takes the rest by
// Write, keeping all in order; it checks that only what it lent is put.
class LendingChannel : public PrinterChannel {
 public:
  void Write(std::string_view bytes) override {
    EXPECT_EQ(lent_, 0u);
    bytes_ += bytes;
  }
  char* Room(std::size_t size) override {
    if (lend_ = !lend_; !lend_) return nullptr;
    room_.assign(size, '\0');
    lent_ = size;
    return room_.data();
  }
  void WritePut(std::size_t size) override {
    EXPECT_LE(size, lent_);
    bytes_.append(room_, 0, size);
    lent_ = 0;
  }
  void Close() override {}
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::string room_;
  std::size_t lent_ = 0;
  bool lend_ = false;
};

// Lines put in the printer's room and lines written give the same bytes
// as lines written only.
TEST(MergeAndPrint, LinesPutInThePrintersRoomAreTheLinesWritten) {
  std::string text;
  for (int i = 0; i < 700; ++i) text += std::string(i % 97, 'a' + i % 26) + (i % 5 ? "\n" : "\r\n");
  MergeRun written, lent;
  for (MergeRun* run : {&written, &lent}) {
    run->settings.LeftMargin = 3;
    run->settings.PageNumbers = true;
    run->Text(text);
  }
  std::string expected = written.Print();
  ListingFiles opened = lent.Opened();
  LendingChannel channel;
  MergeAndPrint(lent.pc.machine, lent.settings, lent.window, channel, SandikProgram(), opened);
  EXPECT_EQ(channel.Bytes(), expected);
}

// A read that fails inside the text: every line read before it is printed,
// each with its dot, and the dot of the line being read is shown.
TEST(MergeAndPrint, AReadThatFailsLeavesEveryLineBeforeItPrinted) {
  for (std::size_t piece : {1, 10, 100, 10000}) {
    MergeRun run;
    run.Text("");
    ListingFiles opened = run.Opened();
    opened.text = std::make_unique<TextFile>(
        std::make_unique<PieceSource>(Lines(1, 30) + "Line 31", piece, true), opened.text->Name());
    try {
      MergeAndPrint(run.pc.machine, run.settings, run.window, *run.printer, SandikProgram(),
                    opened);
      ADD_FAILURE() << "no run-time error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, kDiskReadError);
    }
    std::string printed = run.pc.printers.Bytes(1);
    EXPECT_EQ(printed, "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n" + Lines(1, 30)) << piece;
    run.pc.machine.console.ShowHeld();
    EXPECT_EQ(run.pc.Row(6), "Printing C:\\DOC\\NOTES.TXT to LPT1 " + std::string(31, '.'))
        << piece;
  }
}

// The files were opened by the lookup; one whose read fails ends the run
// with a run-time error and no finish.
TEST(MergeAndPrint, AFileThatCannotBeReadIsARunTimeError) {
  struct Case {
    bool title;
    std::string place;
    std::string printed;
  } cases[] = {
      {true, "reading C:\\DOC\\NOTES.HDR", "\r\n"},
      {false, "reading C:\\DOC\\NOTES.TXT", "\r\nNOTES.TXT\r\n" + kEpsonCancel + "\r\n"},
  };
  for (const Case& c : cases) {
    MergeRun run;
    run.Text("x\r\n");
    if (c.title) run.Title("t\r\n");
    ListingFiles opened = run.Opened();
    std::unique_ptr<TextFile>& failing = c.title ? opened.title : opened.text;
    failing = std::make_unique<TextFile>(std::make_unique<PieceSource>("", 1, true), failing->Name());
    try {
      MergeAndPrint(run.pc.machine, run.settings, run.window, *run.printer, SandikProgram(),
                    opened);
      ADD_FAILURE() << "no run-time error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, kDiskReadError);
      EXPECT_EQ(error.place, c.place);
    }
    EXPECT_EQ(run.pc.printers.Bytes(1), c.printed);
    EXPECT_FALSE(run.pc.printers.ports[0].closed);
  }
}

}  // namespace
