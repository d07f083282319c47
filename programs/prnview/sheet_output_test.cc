// prnview's pages on an office printer's sheets, run as the command runs
// and read back from the PDF as a reader of it sees it: each page's size
// and the word boxes of `pdftotext -bbox`, in points from the top left.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/testing/fake_tool_host.h"
#include "platform/testing/test_machine.h"
#include "programs/envlabel/testing/session_machine.h"
#include "programs/holbur/holbur.h"
#include "programs/prnview/label_sheet.h"
#include "programs/prnview/prnview.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/tiskan/tiskan.h"
#include "programs/vemtal/vemtal.h"

namespace {

constexpr double kMm = 72 / 25.4;
constexpr double kQuarterInch = 18;
// pdftotext's word boxes reach a little past the cells the words stand in.
constexpr double kBoxSlack = 0.05;

struct Word {
  double x_min, y_min, x_max, y_max;
  std::string text;
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<Word> words;
  // The first word with this text, or nullptr.
  const Word* Find(const std::string& text) const {
    for (const Word& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

struct Output {
  int code = 0;
  std::string errors;
  std::vector<PdfPage> pages;
};

// prnview run on `printout` with `args`, its PDF read back.
Output PrnviewPdf(const std::string& printout, std::vector<std::string> args) {
  FakeToolHost host;
  host.inputs["in.prn"] = printout;
  args.insert(args.end(), {"-o", "out.pdf", "in.prn"});
  Output out;
  out.code = RunPrnview(host, args, "prnview 1\n");
  out.errors = host.errors.str();
  if (out.code != 0) return out;
  prnview_testing::Scratch scratch;
  std::string pdf = scratch.File("out.pdf");
  {
    prnview_testing::FileOut file(pdf);
    EXPECT_TRUE(file.Write(host.files["out.pdf"]).Ok());
  }
  std::string html = prnview_testing::Command("pdftotext -bbox '" + pdf + "' -");
  const std::regex item(
      "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
      "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), item);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].length() > 0) {
      out.pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (!out.pages.empty()) {
      out.pages.back().words.push_back(
          {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[7]});
    }
  }
  return out;
}

// Every word at least `margin` inside the page's edges.
void ExpectInside(const PdfPage& page, double margin) {
  for (const Word& w : page.words) {
    EXPECT_GE(w.x_min, margin - kBoxSlack) << w.text;
    EXPECT_GE(w.y_min, margin - kBoxSlack) << w.text;
    EXPECT_LE(w.x_max, page.width - margin + kBoxSlack) << w.text;
    EXPECT_LE(w.y_max, page.height - margin + kBoxSlack) << w.text;
  }
}

std::string Listing(int files) {
  TestMachine pc;
  std::vector<SearchRec> entries;
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%04d.TXT", i);
    entries.push_back(FakeFile(name, 100 + i, 1990, 1, 1));
  }
  pc.dos.AddDirectory("C:\\DOS", entries);
  pc.dos.parameters = {"C:\\DOS", "/N"};
  EXPECT_EQ(ExitCodeOf([&] { RunVemtal(pc.machine); }), -1);
  return pc.printers.Bytes(1);
}

// A listing whose heading stands 12 points below the paper's top: on A4
// sheets it comes down into the printable area, every character at 10
// characters an inch as on the paper, every line where it was relative to
// the others.
TEST(SheetOutputTest, AListingOnA4SheetsAtTrueSize) {
  std::string listing = Listing(70);
  Output paper = PrnviewPdf(listing, {});
  Output a4 = PrnviewPdf(listing, {"--sheet", "a4"});
  ASSERT_EQ(a4.code, 0) << a4.errors;
  EXPECT_EQ(a4.errors, "");
  ASSERT_EQ(a4.pages.size(), 2u);
  ASSERT_EQ(paper.pages.size(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p + 1);
    const PdfPage& page = a4.pages[p];
    EXPECT_NEAR(page.width, 210 * kMm, 0.01);
    EXPECT_NEAR(page.height, 297 * kMm, 0.01);
    ASSERT_EQ(page.words.size(), paper.pages[p].words.size());
    ExpectInside(page, kQuarterInch);
    double dy = page.words[0].y_min - paper.pages[p].words[0].y_min;
    for (std::size_t i = 0; i < page.words.size(); ++i) {
      const Word& w = page.words[i];
      // 7.2 points a character.
      EXPECT_NEAR(w.x_max - w.x_min, 7.2 * w.text.size(), 0.01) << w.text;
      EXPECT_NEAR(w.x_min, paper.pages[p].words[i].x_min, 0.01) << w.text;
      EXPECT_NEAR(w.y_min - paper.pages[p].words[i].y_min, dy, 0.01) << w.text;
    }
  }
  // The heading's path, 12 points down on the paper, 18 on the sheet.
  const Word* path = a4.pages[0].Find("C:\\DOS");
  ASSERT_NE(path, nullptr);
  EXPECT_NEAR(path->y_min, kQuarterInch, 0.1);
  EXPECT_NEAR(path->x_min, kQuarterInch, 0.01);
}

// A line longer than the printable area is wide: the page is made
// smaller to fit it, and standard error says by how much.
TEST(SheetOutputTest, AWiderPrintedPartIsMadeSmallerAndTold) {
  // 80 pica characters from column 0: 576 points, on A4 559.3 fit.
  std::string stream = "\x1b" "2" + std::string(80, 'W') + "\r\n";
  Output a4 = PrnviewPdf(stream, {"--kind", "epson", "--sheet", "a4"});
  ASSERT_EQ(a4.code, 0) << a4.errors;
  EXPECT_EQ(a4.errors,
            "prnview: page 1 prints more than the sheet's printable area holds: it is made "
            "smaller, to 97%\n");
  ASSERT_EQ(a4.pages.size(), 1u);
  ExpectInside(a4.pages[0], kQuarterInch);
  ASSERT_EQ(a4.pages[0].words.size(), 1u);
  EXPECT_NEAR(a4.pages[0].words[0].x_max - a4.pages[0].words[0].x_min, 210 * kMm - 36, 0.05);
  Output letter = PrnviewPdf(stream, {"--kind", "epson", "--sheet", "letter"});
  EXPECT_EQ(letter.errors, "");
}

std::string Envelopes() {
  SessionMachine pc;
  pc.keys.Type("1ESD6");
  pc.keys.Type("Ann Smith\r1 Main St\rDover\rUK\ry");
  pc.keys.Type("Bob Jones\r2 Mill Lane\rLeeds\rLS1\ry");
  pc.keys.Type("Cy Brown\r3 High St\rYork\rYO1\ry\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunHolbur(pc.machine); }), 0);
  return pc.printers.Bytes(1);
}

// Three envelopes of one session: a page each, the envelope's size, each
// its own address with its first line in the address zone (2 inches below
// a #10 envelope's top edge, as far in proportion on a DL) and a quarter
// inch clear of every edge.
TEST(SheetOutputTest, ThreeEnvelopesAreThreePagesWithTheAddressInItsZone) {
  const struct {
    const char* paper;
    double width, height;
    double top;  // of the address's first line
  } cases[] = {
      {"com10", 684, 297, 144},
      {"dl", 220 * kMm, 110 * kMm, 144 * 110 / (4.125 * 25.4)},
  };
  const char* names[] = {"Ann", "Bob", "Cy"};
  const char* towns[] = {"Dover", "Leeds", "York"};
  std::string envelopes = Envelopes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    Output out = PrnviewPdf(envelopes, {"--paper", c.paper});
    ASSERT_EQ(out.code, 0) << out.errors;
    ASSERT_EQ(out.pages.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
      SCOPED_TRACE(p + 1);
      const PdfPage& page = out.pages[p];
      EXPECT_NEAR(page.width, c.width, 0.01);
      EXPECT_NEAR(page.height, c.height, 0.01);
      ASSERT_EQ(page.words.size(), 7u);
      EXPECT_EQ(page.words[0].text, names[p]);
      EXPECT_NE(page.Find(towns[p]), nullptr);
      for (std::size_t other = 0; other < 3; ++other) {
        if (other == p) continue;
        EXPECT_EQ(page.Find(names[other]), nullptr);
      }
      EXPECT_NEAR(page.words[0].y_min, c.top, 0.5);
      EXPECT_NEAR(page.words[0].x_min, 18 + 44 * 7.2, 0.01);
      ExpectInside(page, kQuarterInch);
    }
  }
  Output lower = PrnviewPdf(envelopes, {"--paper", "com10", "--envelope-top", "1in"});
  ASSERT_EQ(lower.pages.size(), 3u);
  EXPECT_NEAR(lower.pages[0].words[0].y_min, 72, 0.5);
}

// `count` labels, six lines an inch apart: "LABEL n" and a second line.
std::string Labels(int count) {
  SessionMachine pc;
  pc.keys.Type("1ESD6");
  for (int label = 1; label <= count; ++label)
    pc.keys.Type("LABEL " + std::to_string(label) + "\rSECOND LINE\r\r\r\r\r");
  pc.keys.Type("\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunTiskan(pc.machine); }), 0);
  return pc.printers.Bytes(1);
}

// The label numbered `number` on its sheet: where its "LABEL" stands.
const Word* LabelWord(const PdfPage& page, int number) {
  for (std::size_t i = 0; i + 1 < page.words.size(); ++i)
    if (page.words[i].text == "LABEL" && page.words[i + 1].text == std::to_string(number))
      return &page.words[i];
  return nullptr;
}

// Labels onto sheets of labels: each into the next cell, left to right
// and top to bottom, its first line at its cell's top and its column 0 a
// quarter inch in, a new sheet when one is full.
TEST(SheetOutputTest, LabelsFillSheetsOfLabelsInOrder) {
  const struct {
    const char* layout;
    int labels;
    int start;
    double width, height;
    std::vector<int> per_sheet;
  } cases[] = {
      {"letter-2x10", 12, 1, 612, 792, {12}},
      {"letter-2x10", 25, 5, 612, 792, {16, 9}},
      {"a4-2x7", 14, 1, 210 * kMm, 297 * kMm, {14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " from " + std::to_string(c.start));
    DosResult<LabelSheet> layout = LabelSheetFromText(c.layout);
    ASSERT_TRUE(layout.Ok());
    Output out = PrnviewPdf(Labels(c.labels), {"--label-sheet", c.layout, "--start-label",
                                               std::to_string(c.start)});
    ASSERT_EQ(out.code, 0) << out.errors;
    EXPECT_EQ(out.errors, "");
    ASSERT_EQ(out.pages.size(), c.per_sheet.size());
    int number = 1;
    int cell = c.start - 1;
    for (std::size_t s = 0; s < out.pages.size(); ++s) {
      const PdfPage& page = out.pages[s];
      EXPECT_NEAR(page.width, c.width, 0.01);
      EXPECT_NEAR(page.height, c.height, 0.01);
      EXPECT_EQ(page.words.size(), 4u * c.per_sheet[s]);  // LABEL n SECOND LINE
      for (int i = 0; i < c.per_sheet[s]; ++i, ++number, cell = (cell + 1) % LabelCount(layout.value)) {
        SCOPED_TRACE("label " + std::to_string(number));
        const Word* word = LabelWord(page, number);
        ASSERT_NE(word, nullptr);
        SheetPoint corner = LabelCorner(layout.value, cell);
        EXPECT_NEAR(word->x_min, corner.x + kQuarterInch, 0.01);
        EXPECT_NEAR(word->y_min, corner.y, 0.5);
        EXPECT_LE(word->x_max, corner.x + layout.value.label.width);
      }
    }
  }
}

// A label line wider than its label is told, as on the label paper.
TEST(SheetOutputTest, ALineWiderThanItsLabelIsTold) {
  SessionMachine pc;
  pc.keys.Type("1RWD6");  // wide: 14.4 points a character
  pc.keys.Type("ACME LTD\r\r\r\r\r\rA NAME OF TWENTY FOUR CH\r\x1b");
  EXPECT_EQ(ExitCodeOf([&] { RunTiskan(pc.machine); }), 0);
  Output out = PrnviewPdf(pc.printers.Bytes(1), {"--label-sheet", "letter-2x10"});
  ASSERT_EQ(out.code, 0) << out.errors;
  // 18 + 24 x 14.4 = 363.6 points on a 288-point label: the last six
  // cells, "OUR CH", past it, of which the blank leaves no ink.
  EXPECT_EQ(out.errors, "prnview: label 2, line 1: 5 characters fall past the label's right edge\n");
  ASSERT_EQ(out.pages.size(), 1u);
}

}  // namespace
