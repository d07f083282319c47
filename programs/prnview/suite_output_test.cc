// The preview of printer files that the suite's own programs produce, run
// on a PC of fakes: page count, lines per page, characters per line and
// where chosen characters land, worked out from what the sequences mean.
// Column 0 is 18 points (1/4 inch) from the paper's edge; pica is 7.2
// points a character, elite 6, condensed 4.2; 6 lines per inch is 12
// points a line, 8 is 9, ESC "A" 18 is 18.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/testing/test_machine.h"
#include "programs/envlabel/testing/session_machine.h"
#include "programs/holbur/holbur.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/pdf_writer.h"
#include "programs/prnview/paper.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/preview.h"
#include "programs/tiskan/tiskan.h"
#include "programs/vemtal/vemtal.h"

namespace {

std::string VemtalPrintout(std::vector<std::string> parameters, int files = 2) {
  TestMachine pc;
  pc.dos.current_directory = "C:\\WORK";
  std::vector<SearchRec> entries;
  if (files == 2) {
    entries = {FakeFile("COMMAND.COM", 25307, 1988, 3, 5), FakeFile("ANSI.SYS", 1647, 1988, 12, 31)};
  } else {
    for (int i = 0; i < files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "F%04d.TXT", i);
      entries.push_back(FakeFile(name, 100 + i, 1990, 1, 1));
    }
  }
  pc.dos.AddDirectory("C:\\DOS", entries);
  pc.dos.parameters = std::move(parameters);
  // A normal run returns; a stop would give its exit code.
  EXPECT_EQ(ExitCodeOf([&] { RunVemtal(pc.machine); }), -1);
  return pc.printers.Bytes(1);
}

// A listing of two files: line 0 empty, 1 the path "C:\DOS", 2 empty,
// 3 the column titles (NAME from column 8), 4 and 5 the entries, 6 empty,
// 7 the totals.
TEST(SuiteOutputTest, VemtalAtEachKindPitchSpacingAndFont) {
  const struct {
    std::vector<std::string> parameters;
    double path_x;  // of the "C" of "C:\DOS" on line 1
    double path_width;
    double name_x;  // of the "N" of NAME on line 3
    double name_y;
    uint8_t path_flags;
    uint8_t name_flags;
  } cases[] = {
      {{"C:\\DOS"}, 18, 7.2, 18 + 8 * 7.2, 3 * 12, 0, 0},
      {{"C:\\DOS", "/T:E"}, 18, 6, 18 + 8 * 6, 36, 0, 0},
      {{"C:\\DOS", "/T:C"}, 18, 4.2, 18 + 8 * 4.2, 36, 0, 0},
      {{"C:\\DOS", "/L:8"}, 18, 7.2, 75.6, 3 * 9, 0, 0},
      {{"C:\\DOS", "/L:4"}, 18, 7.2, 75.6, 3 * 18, 0, 0},
      // A margin of 5 is five blanks in front of every line.
      {{"C:\\DOS", "/M:5"}, 18 + 5 * 7.2, 7.2, 18 + 13 * 7.2, 36, 0, 0},
      // The title font: wide or high for the path line only.
      {{"C:\\DOS", "/H:W"}, 18, 14.4, 75.6, 36, kWideGlyph, 0},
      {{"C:\\DOS", "/H:H", "/L:8"}, 18, 7.2, 75.6, 36, kHighGlyph, 0},
      {{"C:\\DOS", "/Q:E"}, 18, 7.2, 75.6, 36, kBold, kBold},
      {{"C:\\DOS", "/Q:L"}, 18, 7.2, 75.6, 36, kLetterGlyph, kLetterGlyph},
      {{"C:\\DOS", "/U:I", "/L:8"}, 18, 7.2, 75.6, 27, 0, 0},
      {{"C:\\DOS", "/U:I", "/T:E", "/L:4"}, 18, 6, 18 + 8 * 6, 54, 0, 0},
      {{"C:\\DOS", "/U:I", "/Q:L"}, 18, 7.2, 75.6, 36, kBold, kBold},  // double strike
      {{"C:\\DOS", "/U:I", "/H:W"}, 18, 14.4, 75.6, 36, kWideGlyph, 0},
      {{"C:\\DOS", "/U:D"}, 18, 7.2, 75.6, 36, 0, 0},
      // ESC "B,6,$" is 1/8 inch for /L:4 as for /L:8.
      {{"C:\\DOS", "/U:D", "/L:4"}, 18, 7.2, 75.6, 27, 0, 0},
      {{"C:\\DOS", "/U:D", "/T:E"}, 18, 6, 66, 36, 0, 0},
      {{"C:\\DOS", "/U:D", "/T:C", "/Q:L"}, 18, 4.2, 51.6, 36, kLetterGlyph, kLetterGlyph},
      {{"C:\\DOS", "/U:D", "/Q:E"}, 18, 7.2, 75.6, 36, kBold, kBold},
  };
  for (const auto& c : cases) {
    std::string args;
    for (const std::string& p : c.parameters) args += p + " ";
    SCOPED_TRACE(args);
    Preview preview = PreviewOf(VemtalPrintout(c.parameters));
    EXPECT_TRUE(preview.unknown.empty()) << preview.unknown.size() << " unknown, first at "
                                         << (preview.unknown.empty() ? 0 : preview.unknown[0].offset);
    EXPECT_FALSE(preview.kind_assumed);
    ASSERT_EQ(preview.pages.size(), 1u);
    EXPECT_EQ(preview.PrintedLines(1), 5);
    int margin = c.path_x > 18 ? 5 : 0;
    EXPECT_EQ(preview.Text(1, 3).substr(margin), "        NAME    SIZE      DATE  ATTR");
    const Glyph* path = preview.At(1, 1, margin);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->code, 'C');
    EXPECT_DOUBLE_EQ(path->x, c.path_x);
    EXPECT_DOUBLE_EQ(path->width, c.path_width);
    EXPECT_EQ(path->flags, c.path_flags);
    EXPECT_EQ(preview.Columns(1, 1), margin + 6 * (c.path_width == 14.4 ? 2 : 1));
    const Glyph* name = preview.At(1, 3, margin + 8);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->code, 'N');
    EXPECT_NEAR(name->x, c.name_x, 1e-9);
    EXPECT_DOUBLE_EQ(name->y, c.name_y);
    EXPECT_EQ(name->flags, c.name_flags);
  }
}

// 70 files with page numbers: 61 counted lines a page, and the heading's
// three lines count as four. Page 1: the heading on lines 0 to 3, 56
// entries on lines 4 to 59, an empty line 60 and the footer "- 1 -" on
// line 61 (y 732), right-aligned in 42 columns, so that its "1" stands in
// column 39; then a form feed. Page 2 starts with an empty line, the other
// 14 entries on lines 1 to 14, an empty line, the totals on line 16, and is
// filled up to the same footer line.
TEST(SuiteOutputTest, VemtalTwoPagesWithPageNumbers) {
  Preview preview = PreviewOf(VemtalPrintout({"C:\\DOS", "/N"}, 70));
  ASSERT_EQ(preview.pages.size(), 2u);
  EXPECT_EQ(preview.PrintedLines(1), 1 + 1 + 56 + 1);
  EXPECT_EQ(preview.PrintedLines(2), 14 + 1 + 1);
  EXPECT_EQ(preview.Text(1, 61), "                                     - 1 -");
  EXPECT_EQ(preview.Text(2, 61), "                                     - 2 -");
  for (std::size_t page = 1; page <= 2; ++page) {
    const Glyph* number = preview.At(page, 61, 39);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->code, '0' + page);
    EXPECT_NEAR(number->x, 18 + 39 * 7.2, 1e-9);
    EXPECT_DOUBLE_EQ(number->y, 61 * 12);
    EXPECT_DOUBLE_EQ(preview.pages[page - 1].paper.height, 792);  // ESC "C" 66 at 1/6 inch
  }
  EXPECT_EQ(preview.Text(1, 59).substr(0, 12), "F0055   .TXT");
  EXPECT_EQ(preview.Text(2, 1).substr(0, 12), "F0056   .TXT");
  EXPECT_EQ(preview.Columns(1, 4), 30);  // the entry line ends with the date
  EXPECT_EQ(preview.Text(2, 16).substr(0, 6), "TOTALS");
}

std::string HolburPrintout(const std::string& settings_keys) {
  SessionMachine pc;
  pc.keys.Type(settings_keys);
  pc.keys.Type("Ann Smith\r1 Main St\rDover\rUK\ry");
  pc.keys.Type("\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunHolbur(pc.machine); }), 0);
  return pc.printers.Bytes(1);
}

// An envelope: four lines at 44 blanks, so each starts at 18 + 44 x 7.2 =
// 334.8 points, on a business envelope of 4.125 inches (297 points).
TEST(SuiteOutputTest, HolburEnvelopeAtEachFont) {
  const struct {
    const char* keys;  // port, printer, font, quality, lines per inch
    double line_y[4];  // of the four address lines
    int line[4];
    uint8_t flags;
  } cases[] = {
      // 4 lines per inch: 1/8-inch lines with an empty one after each.
      {"     ", {0, 18, 36, 54}, {0, 2, 4, 6}, 0},
      {"1ESD8", {0, 9, 18, 27}, {0, 1, 2, 3}, 0},
      // High: an empty 1/6-inch line above each double-height line.
      {"1EHD6", {12, 36, 60, 84}, {1, 3, 5, 7}, kHighGlyph},
      {"1ESL6", {0, 12, 24, 36}, {0, 1, 2, 3}, kLetterGlyph},
      {"1ISE6", {0, 12, 24, 36}, {0, 1, 2, 3}, kBold},
      {"1RSL6", {0, 12, 24, 36}, {0, 1, 2, 3}, kBold},  // double strike
  };
  PageSetup com10{Paper{9.5 * 72, 4.125 * 72}, true};
  const char* lines[] = {"Ann Smith", "1 Main St", "Dover", "UK"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Preview preview = PreviewOf(HolburPrintout(c.keys), com10);
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(preview.pages[0].paper.height, 297);
    EXPECT_EQ(preview.PrintedLines(1), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(preview.Text(1, c.line[i]), std::string(44, ' ') + lines[i]);
      const Glyph* first = preview.At(1, c.line[i], 44);
      ASSERT_NE(first, nullptr);
      EXPECT_NEAR(first->x, 334.8, 1e-9);
      EXPECT_DOUBLE_EQ(first->y, c.line_y[i]);
      EXPECT_EQ(first->flags, c.flags);
    }
  }
}

// Tiskan on a Riteman with the wide font at 6 lines per inch: each
// character is 14.4 points wide and takes two columns. Pages of 15/16
// inch (67.5 points, a label without the gap after it): the seventh line
// (y 72) is 4.5 points into the second page.
TEST(SuiteOutputTest, TiskanLabelRun) {
  SessionMachine pc;
  pc.keys.Type("1RWD6");
  pc.keys.Type("ACME LTD\r12 Elm St\r\r\r\r\rBETA CO\r\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunTiskan(pc.machine); }), 0);
  PageSetup labels{Paper{3.5 * 72, 67.5}, true};
  Preview preview = PreviewOf(pc.printers.Bytes(1), labels);
  EXPECT_TRUE(preview.unknown.empty());
  ASSERT_EQ(preview.pages.size(), 2u);
  EXPECT_EQ(preview.PrintedLines(1), 2);
  EXPECT_EQ(preview.Columns(1, 0), 16);
  const Glyph* c = preview.At(1, 0, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->code, 'C');
  EXPECT_DOUBLE_EQ(c->x, 18 + 14.4);
  EXPECT_EQ(c->flags, kWideGlyph);
  const Glyph* street = preview.At(1, 1, 0);
  ASSERT_NE(street, nullptr);
  EXPECT_DOUBLE_EQ(street->y, 12);
  EXPECT_EQ(preview.PrintedLines(2), 1);
  const Glyph* beta = preview.At(2, 0, 0);
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->code, 'B');
  EXPECT_DOUBLE_EQ(beta->y, 4.5);
}

// An unknown sequence in the middle of a page is reported at its offset
// and takes nothing from the rest of the page.
TEST(SuiteOutputTest, AnUnknownSequenceLeavesTheRestOfThePageRight) {
  std::string listing = VemtalPrintout({"C:\\DOS", "/T:E"});
  std::size_t at = listing.find("ANSI");
  ASSERT_NE(at, std::string::npos);
  std::string spoiled = listing.substr(0, at) + "\x1bq" + listing.substr(at);
  Preview clean = PreviewOf(listing);
  Preview preview = PreviewOf(spoiled);
  ASSERT_EQ(preview.unknown.size(), 1u);
  EXPECT_EQ(preview.unknown[0].offset, at);
  EXPECT_EQ(preview.unknown[0].bytes, "\x1bq");
  ASSERT_EQ(preview.pages.size(), 1u);
  ASSERT_EQ(preview.pages[0].glyphs.size(), clean.pages[0].glyphs.size());
  for (std::size_t i = 0; i < clean.pages[0].glyphs.size(); ++i) {
    const Glyph& a = clean.pages[0].glyphs[i];
    const Glyph& b = preview.pages[0].glyphs[i];
    EXPECT_EQ(a.code, b.code);
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
  }
}

// The PDF of the pages, read back by position as a reader of the page
// sees it: the word boxes of `pdftotext -bbox`, page by page.
struct WordBox {
  double x_min, y_min, x_max, y_max;
  std::string text;
};

std::vector<std::vector<WordBox>> WordBoxes(const std::vector<Page>& pages) {
  std::unique_ptr<FontSet> fonts = prnview_testing::Fonts();
  if (!fonts) return {};
  prnview_testing::Scratch scratch;
  std::string pdf = scratch.File("pages.pdf");
  {
    prnview_testing::FileOut file(pdf);
    PdfWriter writer(file, *fonts);
    for (const Page& page : pages) writer.Add(page);
    EXPECT_TRUE(writer.Finish().Ok());
  }
  std::string html = prnview_testing::Command("pdftotext -bbox '" + pdf + "' -");
  std::vector<std::vector<WordBox>> boxes;
  const std::regex item(
      "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), item);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].length() == 0) {
      boxes.emplace_back();
      continue;
    }
    if (boxes.empty()) continue;
    boxes.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                            m[5]});
  }
  return boxes;
}

// The lines of a page as their boxes' top and bottom, top to bottom.
std::vector<std::pair<double, double>> LineBoxes(const std::vector<WordBox>& words) {
  std::map<double, double> lines;  // top: bottom
  for (const WordBox& w : words) {
    double& bottom = lines[w.y_min];
    bottom = std::max(bottom, w.y_max);
  }
  return {lines.begin(), lines.end()};
}

// Twelve labels from Tiskan on the label stock, six lines each at 6 lines
// per inch: twelve pages, and on each the label's first line at the top,
// as on the first (none drifting down the stock).
TEST(SuiteOutputTest, TwelveLabelsStartEachAtItsTop) {
  SessionMachine pc;
  pc.keys.Type("1ESD6");
  for (int label = 1; label <= 12; ++label)
    pc.keys.Type("LABEL " + std::to_string(label) + "\rSECOND LINE\r\r\r\r\r");
  pc.keys.Type("\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunTiskan(pc.machine); }), 0);
  DosResult<Paper> labels = PaperFromText("labels");
  ASSERT_TRUE(labels.Ok()) << labels.reason;
  Preview preview = PreviewOf(pc.printers.Bytes(1), PageSetup{labels.value, true});
  EXPECT_TRUE(preview.unknown.empty());
  ASSERT_EQ(preview.pages.size(), 12u);
  for (std::size_t page = 1; page <= 12; ++page) {
    SCOPED_TRACE(page);
    const Glyph* first = preview.At(page, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->code, 'L');
    EXPECT_NEAR(first->y, 0, 1e-9);
    EXPECT_EQ(preview.Text(page, 0), "LABEL " + std::to_string(page));
    EXPECT_DOUBLE_EQ(preview.pages[page - 1].paper.height, 72);  // the labels' pitch
    EXPECT_EQ(preview.pages[page - 1].past_edge, 0);
  }
  std::vector<std::vector<WordBox>> boxes = WordBoxes(preview.pages);
  ASSERT_EQ(boxes.size(), 12u);
  for (std::size_t page = 0; page < boxes.size(); ++page) {
    SCOPED_TRACE(page + 1);
    ASSERT_GE(boxes[page].size(), 2u);
    EXPECT_EQ(boxes[page][0].text, "LABEL");
    EXPECT_EQ(boxes[page][1].text, std::to_string(page + 1));
    // Every label's first line stands where the first label's does.
    EXPECT_NEAR(boxes[page][0].y_min, boxes[0][0].y_min, 0.01);
    EXPECT_LT(boxes[page][0].y_min, 3);
  }
}

// A listing at 8 lines per inch (and its heading at 6) over two pages:
// no line's box reaches into the next one's.
TEST(SuiteOutputTest, VemtalAtEightLinesPerInchHasNoOverlappingLines) {
  for (const char* kind : {"/U:E", "/U:I", "/U:D"}) {
    SCOPED_TRACE(kind);
    Preview preview = PreviewOf(VemtalPrintout({"C:\\DOS", "/L:8", "/N", kind}, 90));
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), 2u);
    std::vector<std::vector<WordBox>> boxes = WordBoxes(preview.pages);
    ASSERT_EQ(boxes.size(), 2u);
    for (std::size_t page = 0; page < boxes.size(); ++page) {
      std::vector<std::pair<double, double>> lines = LineBoxes(boxes[page]);
      ASSERT_GT(lines.size(), 10u);
      for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i - 1].second, lines[i].first + 0.01)
            << "page " << page + 1 << ": the line at " << lines[i - 1].first
            << " reaches into the one at " << lines[i].first;
    }
  }
}

// Three envelopes of one Holbur session on envelope paper: a page each,
// each holding its own four lines where the first envelope's stand, at
// every font and spacing. A listing on the same paper (its set-up sets a
// page length) keeps its lines together.
TEST(SuiteOutputTest, EachEnvelopeOfASessionIsAPageOfItsOwn) {
  const struct {
    const char* keys;  // port, printer, font, quality, lines per inch
    double line_y[4];
  } cases[] = {
      {"     ", {0, 18, 36, 54}},  // an empty line after each at 4 lines per inch
      {"1ESD8", {0, 9, 18, 27}},
      {"1EHD6", {12, 36, 60, 84}},  // an empty line above each high line
      {"1ISE6", {0, 12, 24, 36}},
      {"1RSL4", {0, 18, 36, 54}},
  };
  PageSetup com10{Paper{9.5 * 72, 4.125 * 72}, true, true};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SessionMachine pc;
    pc.keys.Type(c.keys);
    pc.keys.Type("Ann Smith\r1 Main St\rDover\rUK\ry");
    // An empty first line and a blank one are address lines too.
    pc.keys.Type("\r \rBob Jones\rLeeds\ry");
    pc.keys.Type("Cy Brown\r2 High St\rYork\rYO1\ry\x1b");
    EXPECT_EQ(ExitCodeOf([&] { RunHolbur(pc.machine); }), 0);
    Preview preview = PreviewOf(pc.printers.Bytes(1), com10);
    EXPECT_TRUE(preview.unknown.empty());
    ASSERT_EQ(preview.pages.size(), 3u);
    const char* firsts[] = {"Ann Smith", "Bob Jones", "Cy Brown"};
    const int line_of_first[] = {0, 2, 0};  // the line of each envelope's first text
    for (std::size_t page = 1; page <= 3; ++page) {
      SCOPED_TRACE(page);
      EXPECT_DOUBLE_EQ(preview.pages[page - 1].paper.height, 297);
      int wanted = line_of_first[page - 1];
      const Glyph* first = nullptr;
      for (const Glyph& g : preview.pages[page - 1].glyphs)
        if (!first || g.y < first->y) first = &g;
      ASSERT_NE(first, nullptr);
      EXPECT_DOUBLE_EQ(first->y, c.line_y[wanted]);
      EXPECT_EQ(preview.Text(page, first->line), std::string(44, ' ') + firsts[page - 1]);
    }
    EXPECT_EQ(preview.PrintedLines(1), 4);
    EXPECT_EQ(preview.PrintedLines(2), 2);
    EXPECT_EQ(preview.PrintedLines(3), 4);
    for (const Page& page : preview.pages) EXPECT_TRUE(page.envelope);
  }
  Preview listing = PreviewOf(VemtalPrintout({"C:\\DOS"}), com10);
  ASSERT_EQ(listing.pages.size(), 1u);
  EXPECT_EQ(listing.PrintedLines(1), 5);
  EXPECT_FALSE(listing.pages[0].envelope);
}

}  // namespace
