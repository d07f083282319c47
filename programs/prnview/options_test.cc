/*
 * Runs tables of command lines through ParseOptions and compares the fields of the result, or the
 * failure's reason, with what is expected. Page choice is tested with PageChosen and SinglePage on
 * parsed options, and paper sizes with PaperFromText directly. Reasons are compared whole, so a
 * change in a message's wording has to be made here too.
 */
#include "programs/prnview/options.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsTest, ShortLongJoinedAndSeparateValues) {
  const struct {
    std::vector<std::string> args;
    std::string input, output;
    OutputFormat format;
    // 0 stands for no single page, as in the lines without -p.
    int64_t page;  // SinglePage
    int resolution;
  } cases[] = {
      {{}, "", "", OutputFormat::kText, 0, 100},
      {{"-"}, "", "", OutputFormat::kText, 0, 100},
      {{"in.prn", "-o", "out.pdf"}, "in.prn", "out.pdf", OutputFormat::kPdf, 0, 100},
      {{"-oOUT.PDF", "in.prn"}, "in.prn", "OUT.PDF", OutputFormat::kPdf, 0, 100},
      {{"--output=a.png", "-p2", "--resolution", "300"}, "", "a.png", OutputFormat::kPng, 2, 300},
      {{"--", "-odd.prn"}, "-odd.prn", "", OutputFormat::kText, 0, 100},
      // Standard output is a PDF unless --format says otherwise.
      {{"-o", "-", "in.prn"}, "in.prn", "-", OutputFormat::kPdf, 0, 100},
      {{"--format", "png", "-o-", "-p", "3"}, "", "-", OutputFormat::kPng, 3, 100},
      {{"--format=text", "-o", "-"}, "", "-", OutputFormat::kText, 0, 100},
      {{"-o", "pages", "-fpdf"}, "", "pages", OutputFormat::kPdf, 0, 100},
      {{"-fpng", "-o", "x.pdf"}, "", "x.pdf", OutputFormat::kPng, 0, 100},
      {{"--format", "pdf"}, "", "", OutputFormat::kPdf, 0, 100},
  };
  for (const auto& c : cases) {
    DosResult<Options> options = ParseOptions(c.args);
    // An ASSERT leaves the test at once, so the fields of a refused line are not compared; the
    // reason is printed instead.
    ASSERT_TRUE(options.Ok()) << options.reason;
    EXPECT_EQ(options.value.input, c.input);
    EXPECT_EQ(options.value.output, c.output);
    EXPECT_EQ(options.value.format, c.format);
    EXPECT_EQ(SinglePage(options.value), c.page);
    EXPECT_EQ(options.value.resolution, c.resolution);
  }
  // "-hV" also checks that two flags joined behind one dash are both applied.
  DosResult<Options> kinds = ParseOptions({"-k", "I", "-P", "com10", "-hV"});
  ASSERT_TRUE(kinds.Ok());
  // An empty optional is unequal to any value, so this fails too when no kind was stored.
  EXPECT_EQ(kinds.value.kind, Proprinter);
  ASSERT_TRUE(kinds.value.paper);
  // Heights are in points, 72 to the inch: 4.125 inches make 297.
  EXPECT_DOUBLE_EQ(kinds.value.paper->height, 4.125 * 72);
  EXPECT_TRUE(kinds.value.help && kinds.value.version);
}

TEST(OptionsTest, PageListsChooseTheirPages) {
  const struct {
    const char* list;
    // The pages in `left` lie next to the ranges, so that a bound off by one shows: for "2-5,7"
    // page 6 is in the gap, and 1 and 8 are just outside.
    std::vector<int64_t> chosen, left;
  } cases[] = {
      {"3", {3}, {1, 2, 4}},
      {"2-5,7", {2, 3, 4, 5, 7}, {1, 6, 8}},
      {"7,1-2", {1, 2, 7}, {3, 6, 8}},
      {"4-4", {4}, {3, 5}},
  };
  for (const auto& c : cases) {
    DosResult<Options> options = ParseOptions({"-p", c.list});
    ASSERT_TRUE(options.Ok()) << c.list << ": " << options.reason;
    for (int64_t page : c.chosen) EXPECT_TRUE(PageChosen(options.value, page)) << c.list << page;
    for (int64_t page : c.left) EXPECT_FALSE(PageChosen(options.value, page)) << c.list << page;
  }
  // Without -p every page is chosen, yet SinglePage gives 0, because no one page was asked for.
  DosResult<Options> every = ParseOptions({});
  EXPECT_TRUE(PageChosen(every.value, 1) && PageChosen(every.value, 1000));
  EXPECT_EQ(SinglePage(every.value), 0);
  // A single range is not enough for SinglePage when it spans two pages.
  EXPECT_EQ(SinglePage(ParseOptions({"-p", "2-3"}).value), 0);
}

TEST(OptionsTest, WrongCommandLinesSayWhy) {
  // An -o at the end of the line has no value, while -o followed by "" has an empty one, and the
  // two fail with different reasons. Among the page lists, "5-2" runs backward, "2," leaves an
  // empty item after the comma and "2-" an empty last number. A resolution of 601 is one above the
  // limit.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"-o", "out.txt"},
       "cannot tell the output format of 'out.txt': name it .pdf or .png, or give --format"},
      {{"-o"}, "option '-o' needs a value"},
      {{"-o", ""}, "the output file name is empty"},
      {{"--format=ps"}, "unknown format 'ps' (pdf, png or text)"},
      {{"-o", "-", "-f", "png"},
       "a PNG picture on standard output is one page: choose it with -p N"},
      {{"-o", "-", "-f", "png", "-p", "1-2"},
       "a PNG picture on standard output is one page: choose it with -p N"},
      {{"--page=0"}, "page '0' is not a page number or list (3, 2-5 or 2-5,7)"},
      {{"--page", "x"}, "page 'x' is not a page number or list (3, 2-5 or 2-5,7)"},
      {{"-p", "5-2"}, "page '5-2' is not a page number or list (3, 2-5 or 2-5,7)"},
      {{"-p", "2,"}, "page '2,' is not a page number or list (3, 2-5 or 2-5,7)"},
      {{"-p", "2-"}, "page '2-' is not a page number or list (3, 2-5 or 2-5,7)"},
      {{"-r", "601"}, "resolution '601' is not 1 to 600 pixels per inch"},
      {{"--kind=laser"}, "unknown printer kind 'laser' (epson, proprinter, escdollar, riteman, lq)"},
      {{"-x"}, "unknown option '-x'"},
      {{"--colour"}, "unknown option '--colour'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"a.prn", "b.prn"}, "one printer file at a time ('b.prn' is one too many)"},
  };
  for (const auto& c : cases) {
    DosResult<Options> options = ParseOptions(c.args);
    // EXPECT lets the loop go on, so one run reports every case that differs.
    EXPECT_EQ(options.error, kDosInvalidParameter);
    EXPECT_EQ(options.reason, c.error);
  }
}

TEST(OptionsTest, PapersByNameAndBySize) {
  const struct {
    const char* text;
    // In points. Inches are multiplied by 72, so 9.5x4.125in is 684 by 297, and "4x6" without a
    // unit is read as inches. Millimetres are multiplied by 72 / 25.4, which makes the 210 mm of
    // A4 about 595.28.
    double width, height;
  } cases[] = {
      {"letter", 612, 792},     {"A4", 210 * 72 / 25.4, 297 * 72 / 25.4},
      {"dl", 220 * 72 / 25.4, 110 * 72 / 25.4},
      {"c5", 229 * 72 / 25.4, 162 * 72 / 25.4},
      {"labels", 252, 72},      {"9.5x4.125in", 684, 297},
      {"4x6", 288, 432},        {"100x50mm", 100 * 72 / 25.4, 50 * 72 / 25.4},
  };
  for (const auto& c : cases) {
    DosResult<Paper> paper = PaperFromText(c.text);
    ASSERT_TRUE(paper.Ok()) << c.text;
    // Sizes from millimetres are not exact in binary, hence the small tolerance.
    EXPECT_NEAR(paper.value.width, c.width, 1e-9) << c.text;
    EXPECT_NEAR(paper.value.height, c.height, 1e-9) << c.text;
  }
  // Refused in turn: no text, no numbers, a missing height, a zero side, a negative side, an
  // unknown unit and an unknown name.
  for (const char* bad : {"", "x", "4x", "0x5", "-4x5", "4x5cm", "huge"})
    EXPECT_FALSE(PaperFromText(bad).Ok()) << bad;
}

}  // namespace

namespace {

TEST(OptionsTest, SheetMarginsEnvelopeTopAndLabelSheets) {
  // The defaults come first, so that the values further down are seen to come from the options.
  DosResult<Options> plain = ParseOptions({});
  ASSERT_TRUE(plain.Ok());
  EXPECT_FALSE(plain.value.sheet);
  // The default margin of 18 points is a quarter of an inch.
  EXPECT_DOUBLE_EQ(plain.value.margins.left, 18);
  EXPECT_DOUBLE_EQ(plain.value.margins.top, 18);
  EXPECT_FALSE(plain.value.envelope_top);
  EXPECT_FALSE(plain.value.label_sheet);
  EXPECT_EQ(plain.value.start_label, 1);

  // Margins go top, right, bottom, left, and the "pt" at the end holds for the first number as
  // well: the top is 12 points, not 12 inches.
  DosResult<Options> options = ParseOptions(
      {"--sheet", "a4", "--margins=12,18,24,6pt", "--envelope-top", "50mm",
       "--label-sheet=letter-2x10", "--start-label", "20"});
  ASSERT_TRUE(options.Ok()) << options.reason;
  ASSERT_TRUE(options.value.sheet);
  EXPECT_NEAR(options.value.sheet->height, 297 * 72 / 25.4, 1e-9);
  EXPECT_DOUBLE_EQ(options.value.margins.top, 12);
  EXPECT_DOUBLE_EQ(options.value.margins.left, 6);
  ASSERT_TRUE(options.value.envelope_top);
  EXPECT_NEAR(*options.value.envelope_top, 50 * 72 / 25.4, 1e-9);
  ASSERT_TRUE(options.value.label_sheet);
  // The layout has 2 by 10 cells, so start label 20 is the highest it accepts.
  EXPECT_EQ(LabelCount(*options.value.label_sheet), 20);
  EXPECT_EQ(options.value.start_label, 20);
}

TEST(OptionsTest, WrongSheetsAndLabelsSayWhy) {
  // Start label 0 is refused by Count before any sheet is looked at, while 3 without a sheet
  // passes Apply and fails only in SettleStartLabel. The a4-2x7 layout has 14 cells, so 15 is the
  // first number too high. The last case sends the very byte that kSheetOption holds.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--sheet", "b5"},
       "unknown sheet 'b5' (letter, legal, a4, com10, dl, c5, labels, or WIDTHxHEIGHT in inches "
       "or with mm)"},
      {{"--margins=1,2"},
       "margins '1,2' are not one length or four (top, right, bottom, left: 0.25in or "
       "12,18,12,18pt)"},
      {{"--envelope-top", "high"},
       "envelope top 'high' is not a length (2in, 50mm or 144pt; inches without a unit)"},
      {{"--label-sheet", "a5-3x8"},
       "label sheet 'a5-3x8' is not one of letter-2x10, a4-2x7, nor "
       "COLUMNSxROWS:WIDTHxHEIGHT:LEFTxTOP:ACROSSxDOWN:SHEET"},
      {{"--start-label", "3"}, "--start-label needs a sheet of labels (--label-sheet)"},
      {{"--start-label", "0", "--label-sheet", "a4-2x7"},
       "start label '0' is not a label's number (1, 2, ...)"},
      {{"--start-label=15", "--label-sheet", "a4-2x7"},
       "start label 15 is not on the sheet: it has 14 labels"},
      {{"--sheet"}, "option '--sheet' needs a value"},
      // The long-only options have no letter that a command line can give.
      {{std::string("-") + '\1', "a4"}, "unknown option '-\1'"},
  };
  for (const auto& c : cases) {
    DosResult<Options> options = ParseOptions(c.args);
    EXPECT_EQ(options.error, kDosInvalidParameter) << c.error;
    // Reasons for sheets, margins, lengths and layouts are made by the parsing helpers and must
    // come through ParseOptions unchanged.
    EXPECT_EQ(options.reason, c.error);
  }
}

}  // namespace
