/*
 * Pins the exact bytes of the page layout for three printer kinds and for kind values that have no
 * listing record. The sequences are compared as the strings that the building functions return,
 * while headings, page ends and the finish go through a fake printer port whose collected bytes
 * are read back. The tests are tables of small cases. Where a call changes the settings or the
 * page counters, these are checked beside the bytes, because later calls depend on them.
 */
#include "listing/page_layout.h"

#include <gtest/gtest.h>

#include "listing/testing/printer_bytes.h"
#include "platform/testing/fake_printer.h"

namespace {

struct SetUpCase {
  // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  PrinterKind kind;
  char font, quality, pitch;
  uint8_t spacing;
  std::string bytes;
  // LineSpacing after the call. It differs from spacing in one row, EpsonHigh8, where the high
  // font turns 8 into 6.
  uint8_t spacing_after;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class SetUpTest : public testing::TestWithParam<SetUpCase> {};

TEST_P(SetUpTest, SendsTheStepsForTheSettings) {
  const SetUpCase& c = GetParam();
  ListSettings s;
  s.Kind = c.kind;
  s.Font = c.font;
  s.Quality = c.quality;
  s.Pitch = c.pitch;
  s.LineSpacing = c.spacing;
  // This call has to come before the check of LineSpacing, which it may change.
  EXPECT_EQ(SetUpSequence(s), c.bytes);
  EXPECT_EQ(s.LineSpacing, c.spacing_after);
}

// The expected bytes are the kind's fixed start, followed by the option codes in the order in
// which SetUpSequence adds them: font, spacing, quality, pitch. ProHigh8 keeps its 8 because the
// Proprinter has no high font here, and the PrinterD rows with 'W' and 'H' send nothing for the
// font. The cast value 3 has no listing record, so no bytes come out and the spacing stays 8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetUpTest,
    testing::Values(
        SetUpCase{"EpsonDefault", EpsonFX, 'S', 'D', 'P', 6, kEpsonStep1 + kEpsonStep2, 6},
        SetUpCase{"EpsonWide4", EpsonFX, 'W', 'D', 'P', 4, kEpsonStep1 + kEpsonStep2 + Bytes({27, 87, 1, 27, 65, 18}), 4},
        SetUpCase{"EpsonHigh8", EpsonFX, 'H', 'D', 'P', 8, kEpsonStep1 + kEpsonStep2 + Bytes({27, 119, 1}), 6},
        SetUpCase{"Epson8", EpsonFX, 'S', 'D', 'P', 8, kEpsonStep1 + kEpsonStep2 + Bytes({27, 65, 9}), 8},
        SetUpCase{"EpsonEmphElite", EpsonFX, 'S', 'E', 'E', 6, kEpsonStep1 + kEpsonStep2 + Bytes({27, 69, 27, 77}), 6},
        SetUpCase{"EpsonLetterCondensed", EpsonFX, 'S', 'L', 'C', 6, kEpsonStep1 + kEpsonStep2 + Bytes({27, 120, 1, 15}), 6},
        SetUpCase{"ProDefault", Proprinter, 'S', 'D', 'P', 6, kProStep1 + kProStep2, 6},
        SetUpCase{"ProWide", Proprinter, 'W', 'D', 'P', 6, kProStep1 + kProStep2 + Bytes({27, 87, 1}), 6},
        SetUpCase{"ProHigh8", Proprinter, 'H', 'D', 'P', 8, kProStep1 + kProStep2 + Bytes({27, 65, 9, 27, 50}), 8},
        SetUpCase{"Pro4", Proprinter, 'S', 'D', 'P', 4, kProStep1 + kProStep2 + Bytes({27, 65, 18, 27, 50}), 4},
        SetUpCase{"ProEmphElite", Proprinter, 'S', 'E', 'E', 6, kProStep1 + kProStep2 + Bytes({27, 69, 27, 58}), 6},
        SetUpCase{"ProLetterCondensed", Proprinter, 'S', 'L', 'C', 6, kProStep1 + kProStep2 + Bytes({27, 71, 15}), 6},
        SetUpCase{"DDefault", PrinterD, 'W', 'D', 'P', 6, kDStep1, 6},
        SetUpCase{"D4", PrinterD, 'H', 'D', 'P', 4, kDStep1 + Bytes({27, 66, 44, 54, 44, 36}), 4},
        SetUpCase{"D8", PrinterD, 'S', 'D', 'P', 8, kDStep1 + Bytes({27, 66, 44, 54, 44, 36}), 8},
        SetUpCase{"DEmphElite", PrinterD, 'S', 'E', 'E', 6, kDStep1 + Bytes({27, 98, 30}), 6},
        SetUpCase{"DLetterCondensed", PrinterD, 'S', 'L', 'C', 6, kDStep1 + Bytes({27, 82, 44, 49, 48, 49, 44, 36, 31}), 6},
        SetUpCase{"UnknownKind", static_cast<PrinterKind>(3), 'W', 'L', 'C', 8, "", 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The Epson cancels both the wide and the high font, the Proprinter just the wide one, and
// PrinterD has nothing to cancel. Restoring sends the same bytes as a default set-up, except on
// the Proprinter, which gets one more sequence between its two steps.
TEST(TitleFontAndRestore, SequencesPerKind) {
  struct Case {
    PrinterKind kind;
    std::string cancel, restore;
  } cases[] = {
      {EpsonFX, Bytes({27, 87, 0, 27, 119, 0}), kEpsonStep1 + kEpsonStep2},
      {Proprinter, Bytes({27, 87, 0}), kProStep1 + Bytes({27, 119, 0}) + kProStep2},
      {PrinterD, "", kDStep1},
      {static_cast<PrinterKind>(7), "", ""},
  };
  for (const Case& c : cases) {
    ListSettings s;
    s.Kind = c.kind;
    s.Font = 'W';
    EXPECT_EQ(CancelTitleFontSequence(s), c.cancel) << int(c.kind);
    // Holds for all four kinds, including those with no cancel bytes, since later headings are
    // indented by Font alone.
    EXPECT_EQ(s.Font, 'S');
    EXPECT_EQ(RestoreSequence(s), c.restore) << int(c.kind);
  }
}

TEST(LinesPerPage, BySpacingAndProgramLessTwoForPageNumbers) {
  ListingProgram directory;  // 42, 63, 84
  ListingProgram extract;
  // Counts unlike the defaults show that the program's own record is used: at 8 lines per inch
  // with page numbers 86 - 2 = 84. LinesAt4 is left alone, so 42 still holds there.
  extract.LinesAt6 = 64;
  extract.LinesAt8 = 86;
  struct Case {
    const ListingProgram& program;
    uint8_t spacing;
    bool numbers;
    int lines;
  } cases[] = {
      {directory, 4, false, 42}, {directory, 6, false, 63}, {directory, 8, false, 84},
      {directory, 5, false, 63}, {directory, 6, true, 61},  {directory, 4, true, 40},
      {extract, 6, false, 64},   {extract, 8, true, 84},    {extract, 4, false, 42},
  };
  for (const Case& c : cases) {
    ListSettings s;
    s.LineSpacing = c.spacing;
    s.PageNumbers = c.numbers;
    EXPECT_EQ(LinesPerPage(s, c.program), c.lines) << int(c.spacing) << c.numbers;
  }
}

// One heading and the blanks expected before it. The blanks are the margin and the centring indent
// together; sums such as 1 + 10 in the rows keep the two parts apart.
struct HeadingCase {
  uint8_t width, margin;
  char font;
  bool centre;
  std::size_t length;
  std::size_t blanks;  // in front of the text
};

// What WriteHeadingLine sends for `text` under the case's settings.
std::string HeadingBytes(const HeadingCase& c, const std::string& text) {
  ListSettings s;
  s.LineWidth = c.width;
  s.LeftMargin = c.margin;
  s.Font = c.font;
  s.CenterTitles = c.centre;
  FakePrinterPorts ports;
  auto printer = ports.Open("LPT1");
  WriteHeadingLine(s, text, *printer);
  return ports.Bytes();
}

// In the wide font the margin is halved and rounded down, so 7 gives 3 blanks, and 1 is raised
// from 0 back to 1. The centring still subtracts the full margin: with margin 10 and ten letters
// there are 5 margin blanks, and the room is 80 - 10 = 70 columns.
TEST(WriteHeadingLine, MarginAndCentring) {
  HeadingCase cases[] = {
      {80, 0, 'S', false, 20, 0},
      {80, 5, 'S', false, 20, 5},
      {80, 0, 'S', true, 20, 30},
      {80, 0, 'W', true, 20, 10},   // (80 - 40) / 4
      {80, 1, 'W', false, 20, 1},   // the wide margin keeps one blank
      {80, 7, 'W', false, 20, 3},
      {80, 0, 'W', true, 19, 11},   // 10.5 rounds up
      {80, 1, 'W', true, 19, 1 + 10},  // (79 - 38) / 4 = 10.25
      {80, 0, 'W', true, 21, 10},   // 9.5 rounds to 10
      {80, 3, 'S', true, 20, 3 + 28},  // (77 - 20) div 2
      {80, 5, 'H', true, 20, 5 + 27},  // the high font keeps the whole margin
      {80, 4, 'H', false, 20, 4},
      {96, 0, 'S', true, 21, 37},   // 75 div 2
      {80, 10, 'W', true, 10, 5 + 13},  // (70 - 20) / 4 = 12.5 rounds up
      {80, 0, 'S', true, 80, 0},
      {136, 0, 'S', true, 0, 64},   // at most 64 blanks
  };
  for (const HeadingCase& c : cases) {
    std::string text(c.length, 'T');
    EXPECT_EQ(HeadingBytes(c, text), std::string(c.blanks, ' ') + text + "\r\n")
        << int(c.width) << " " << int(c.margin) << c.font << c.centre << c.length;
  }
}

// A heading is one line of at most 80 characters: a longer text (a long
// file name) is cut, and centred as the 80 characters it keeps.
TEST(WriteHeadingLine, ALongerTextIsCutToEightyCharacters) {
  HeadingCase cases[] = {
      {80, 0, 'S', false, 200, 0},
      {80, 0, 'S', true, 81, 0},    // longer than the line: no indent
      {80, 4, 'S', false, 81, 4},
      {136, 0, 'S', true, 200, 28},  // (136 - 80) div 2
  };
  for (const HeadingCase& c : cases) {
    // Different letters for the part that stays and the part that goes, so a cut at the wrong end
    // would show. The length must be at least 80, or the unsigned subtraction wraps.
    std::string text = std::string(80, 'K') + std::string(c.length - 80, 'x');
    EXPECT_EQ(HeadingBytes(c, text), std::string(c.blanks, ' ') + std::string(80, 'K') + "\r\n")
        << int(c.width) << " " << int(c.margin) << c.centre << c.length;
  }
}

// The pages lie around the limit of six characters: 12 just fits, 100 loses its closing dash, 9999
// also the blank before it, and from 40000 on the footer grows with the number.
TEST(PageFooter, CutToSixButKeepsEveryDigit) {
  struct Case {
    int64_t page;
    const char* footer;
  } cases[] = {{7, "- 7 -"}, {12, "- 12 -"}, {100, "- 100 "}, {9999, "- 9999"},
               {40000, "- 40000"}, {1234567, "- 1234567"}};
  for (const Case& c : cases) EXPECT_EQ(PageFooter(c.page), c.footer);
}

// LineWidth keeps its default of 80. "- 7 -" then ends at column (80 + 5) / 2 = 42 and the
// six-character footers at 43, which leaves 37 blanks in both cases; a margin of 5 is simply
// added.
TEST(EndPage, FooterCentredAfterTheMarginThenFormFeed) {
  struct Case {
    bool numbers;
    uint8_t margin;
    int64_t page;
    // Rows with 0 stand for the last page: no line end follows the form feed, and the page number
    // and line count stay unchanged.
    int lines_on_page;
    std::string bytes;
    int64_t next_page;
    int next_lines;
  } cases[] = {
      {true, 0, 7, 61, "\r\n" + std::string(37, ' ') + "- 7 -\r\n\f\r\n", 8, 2},
      {true, 0, 12, 61, "\r\n" + std::string(37, ' ') + "- 12 -\r\n\f\r\n", 13, 2},
      {true, 5, 100, 61, "\r\n" + std::string(5 + 37, ' ') + "- 100 \r\n\f\r\n", 101, 2},
      {true, 0, 3, 0, "\r\n" + std::string(37, ' ') + "- 3 -\r\n\f", 3, 0},
      {false, 0, 4, 63, "\f\r\n", 5, 2},
      {false, 0, 4, 0, "\f", 4, 0},
  };
  for (const Case& c : cases) {
    ListSettings s;
    s.PageNumbers = c.numbers;
    s.LeftMargin = c.margin;
    // The values follow the field order of PageCounters: lines on the page, page number, lines per
    // page. EndPage does not read the last one.
    PageCounters page{c.lines_on_page, c.page, 61};
    FakePrinterPorts ports;
    auto printer = ports.Open("LPT1");
    EndPage(s, *printer, page);
    EXPECT_EQ(ports.Bytes(), c.bytes) << c.page;
    EXPECT_EQ(page.PageNumber, c.next_page);
    EXPECT_EQ(page.LinesOnPage, c.next_lines);
  }
}

TEST(FinishListing, FillsTheLastNumberedPageOrEndsWithAFormFeed) {
  // Kind is left at its default, so the Epson's restore bytes are expected at the end of each row.
  const std::string restore = kEpsonStep1 + kEpsonStep2;
  struct Case {
    bool numbers;
    int64_t page;
    int lines_on_page;
    // In the first row 58 of 61 lines are used, so three line ends fill the page and the fourth is
    // the empty line above the footer. With 61 lines nothing is filled.
    std::string bytes;
  } cases[] = {
      {true, 2, 58, "\r\n\r\n\r\n" "\r\n" + std::string(37, ' ') + "- 2 -\r\n\f" + restore},
      {true, 3, 61, "\r\n" + std::string(37, ' ') + "- 3 -\r\n\f" + restore},
      {true, 1, 20, "\f" + restore},   // one page: no number
      {false, 5, 20, "\f" + restore},
  };
  for (const Case& c : cases) {
    ListSettings s;
    s.PageNumbers = c.numbers;
    PageCounters page{c.lines_on_page, c.page, 61};
    FakePrinterPorts ports;
    auto printer = ports.Open("LPT1");
    FinishListing(s, *printer, page);
    EXPECT_EQ(ports.Bytes(), c.bytes) << c.page << " " << c.lines_on_page;
    // The bytes compared above include the restore sequence, so both checks together show that it
    // was sent and the channel then closed.
    EXPECT_TRUE(ports.ports[0].closed);
    EXPECT_EQ(page.PageNumber, c.page);  // no new page is started
  }
}

}  // namespace
