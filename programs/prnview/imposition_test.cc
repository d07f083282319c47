#include "programs/prnview/imposition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sheets as the next step gets them, and the messages.
struct Kept : PageSink, MessageLog {
  std::vector<Page> sheets;
  std::string told;
  bool finished = false;
  void Take(Page& page) override { sheets.push_back(page); }
  bool Taking() const override { return true; }
  DosResult<Done> Finish() override {
    finished = true;
    return {};
  }
  void Tell(MessageLevel, const std::string& text) override { told += text + "\n"; }
};

constexpr Paper kA4{210 * 72 / 25.4, 297 * 72 / 25.4};
constexpr Paper kCom10{684, 297};

// A form of continuous paper with a character at each of `at` (x, y).
Page FormWith(std::vector<std::pair<double, double>> at, Paper paper = kLetter) {
  Page form;
  form.paper = paper;
  for (auto [x, y] : at) form.glyphs.push_back({x, y, 7.2, 'X', 0, 0, 0, 12});
  return form;
}

std::vector<Page> Sheets(const SheetSetup& setup, std::vector<Page> forms) {
  Kept kept;
  Imposition imposition(setup, kept, kept);
  for (Page& form : forms) imposition.Take(form);
  EXPECT_TRUE(imposition.Finish().Ok());
  EXPECT_TRUE(kept.finished);
  EXPECT_EQ(kept.told, "");
  return kept.sheets;
}

// Without a sheet each form is its own, untouched.
TEST(ImpositionTest, WithoutASheetTheFormIsTheSheet) {
  Page form = FormWith({{18, 12}, {590, 780}});
  std::vector<Page> sheets = Sheets({}, {form, form});
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].number, 2);
  for (const Page& sheet : sheets) {
    EXPECT_DOUBLE_EQ(sheet.paper.width, 612);
    EXPECT_DOUBLE_EQ(sheet.glyphs[0].y, 12);
    EXPECT_DOUBLE_EQ(sheet.glyphs[1].x, 590);
  }
}

// The printed part moves the least way into the printable area, at true
// size: a heading 12 points from the top comes down to 18, and a
// character at the right edge in to the right margin.
TEST(ImpositionTest, ThePrintedPartMovesIntoThePrintableArea) {
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> at;
    Margins margins;
    double first_x, first_y;  // where the first character stands then
  } cases[] = {
      {"inside already", {{18, 24}, {300, 700}}, kOfficeMargins, 18, 24},
      {"too high", {{18, 12}, {300, 700}}, kOfficeMargins, 18, 18},
      {"too far left", {{10, 30}}, kOfficeMargins, 18, 30},
      {"too far right", {{580, 30}}, kOfficeMargins, kA4.width - 18 - 7.2, 30},
      {"past the bottom", {{18, 830}}, kOfficeMargins, 18, kA4.height - 18 - 12},
      {"other margins", {{18, 12}}, {36, 0, 0, 30}, 30, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SheetSetup setup;
    setup.sheet = kA4;
    setup.margins = c.margins;
    Kept kept;
    Imposition imposition(setup, kept, kept);
    Page form = FormWith(c.at);
    imposition.Take(form);
    ASSERT_EQ(kept.sheets.size(), 1u);
    const Page& sheet = kept.sheets[0];
    EXPECT_NEAR(sheet.paper.width, kA4.width, 1e-9);
    EXPECT_NEAR(sheet.paper.height, kA4.height, 1e-9);
    EXPECT_NEAR(sheet.glyphs[0].x, c.first_x, 1e-9);
    EXPECT_NEAR(sheet.glyphs[0].y, c.first_y, 1e-9);
    EXPECT_DOUBLE_EQ(sheet.glyphs[0].width, 7.2);
    EXPECT_DOUBLE_EQ(sheet.glyphs[0].height, 12);
    EXPECT_EQ(imposition.Shrunk().sheets, 0);
    // The print head goes on with its own paper.
    EXPECT_DOUBLE_EQ(form.paper.width, 612);
  }
}

// Only a printed part larger than the area is made smaller, all of it
// alike, and that is told.
TEST(ImpositionTest, APrintedPartTooLargeIsMadeSmaller) {
  SheetSetup setup;
  setup.sheet = kA4;
  // 576 points of line: 559.3 on A4 between the margins.
  Page wide = FormWith({{18, 30}, {586.8, 30}});
  wide.images.push_back({100, 100, 1, 1, 8, 8, std::vector<uint8_t>(8, 0xff)});
  wide.rules.push_back({18, 594, 42, 0.5});
  Page fits = FormWith({{18, 30}});
  Kept kept;
  Imposition imposition(setup, kept, kept);
  // Each Take moves the form it is given: a copy each time.
  for (const Page& form : {fits, wide, wide}) {
    Page taken = form;
    imposition.Take(taken);
  }
  EXPECT_TRUE(imposition.Finish().Ok());
  const std::vector<Page>& sheets = kept.sheets;
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(kept.told,
            "2 pages print more than the sheet's printable area holds, the first page 2: they "
            "are made smaller, to 97% at the least\n");
  double scale = (kA4.width - 36) / 576;
  EXPECT_EQ(imposition.Shrunk().sheets, 2);
  EXPECT_EQ(imposition.Shrunk().first, 2);
  EXPECT_NEAR(imposition.Shrunk().least, scale, 1e-9);
  const Page& sheet = sheets[1];
  EXPECT_NEAR(sheet.glyphs[0].x, 18, 1e-9);
  EXPECT_NEAR(sheet.glyphs[1].x + sheet.glyphs[1].width, kA4.width - 18, 1e-9);
  EXPECT_NEAR(sheet.glyphs[0].width, 7.2 * scale, 1e-9);
  EXPECT_NEAR(sheet.glyphs[0].height, 12 * scale, 1e-9);
  EXPECT_NEAR(sheet.glyphs[0].y, 30, 1e-9);
  EXPECT_NEAR(sheet.images[0].dot_width, scale, 1e-9);
  EXPECT_NEAR(sheet.images[0].x, 18 + 82 * scale, 1e-9);
  EXPECT_NEAR(sheet.rules[0].x1, kA4.width - 18, 1e-9);
  EXPECT_NEAR(sheet.rules[0].thickness, 0.5 * scale, 1e-9);
  EXPECT_DOUBLE_EQ(sheets[0].glyphs[0].width, 7.2);
  PrintedBox box = PrintedBoxOf(sheet);
  EXPECT_GE(box.left, 18 - 1e-9);
  EXPECT_LE(box.right, kA4.width - 18 + 1e-9);
}

// An envelope's address goes into the address zone: the head's first
// line 2 inches below the top of a #10 envelope, as far in proportion on
// others, or where --envelope-top says; never into the margin.
TEST(ImpositionTest, AnEnvelopesAddressStandsInItsZone) {
  constexpr Paper kDl{220 * 72 / 25.4, 110 * 72 / 25.4};
  const struct {
    const char* what;
    Paper envelope;
    std::optional<double> top;
    std::optional<Paper> sheet;
    double first_line, last_line;  // the first and fourth lines' y before
    double y;  // where the first line stands
  } cases[] = {
      {"#10", kCom10, std::nullopt, std::nullopt, 0, 36, 144},
      {"DL", kDl, std::nullopt, std::nullopt, 0, 36, 144 * kDl.height / 297},
      {"High, a line down", kCom10, std::nullopt, std::nullopt, 12, 84, 156},
      {"one inch down", kCom10, 72, std::nullopt, 0, 36, 72},
      {"too far down", kCom10, 260, std::nullopt, 0, 36, 297 - 18 - 12 - 36},
      {"at the top", kCom10, 0, std::nullopt, 0, 36, 18},
      {"on a Letter sheet", kCom10, std::nullopt, kLetter, 0, 36, 144},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SheetSetup setup;
    setup.envelope_top = c.top;
    setup.sheet = c.sheet;
    Page envelope = FormWith({{334.8, c.first_line}, {334.8, c.last_line}}, c.envelope);
    envelope.envelope = true;
    std::vector<Page> sheets = Sheets(setup, {envelope});
    ASSERT_EQ(sheets.size(), 1u);
    Paper paper = c.sheet.value_or(c.envelope);
    EXPECT_NEAR(sheets[0].paper.height, paper.height, 1e-9);
    EXPECT_NEAR(sheets[0].glyphs[0].y, c.y, 1e-9);
    EXPECT_NEAR(sheets[0].glyphs[1].y - sheets[0].glyphs[0].y, c.last_line - c.first_line, 1e-9);
    EXPECT_DOUBLE_EQ(sheets[0].glyphs[0].x, 334.8);
  }
  EXPECT_DOUBLE_EQ(AddressTop(kCom10), 144);
  // Other pages on an envelope stay where they are.
  std::vector<Page> other = Sheets({}, {FormWith({{18, 12}}, kCom10)});
  ASSERT_EQ(other.size(), 1u);
  EXPECT_DOUBLE_EQ(other[0].glyphs[0].y, 12);
}

// Labels fill the cells of a sheet left to right, top to bottom, each at
// its cell's corner as it stood at its own; a full sheet goes out at
// once, the last one at the end.
TEST(ImpositionTest, LabelsFillTheSheetsCells) {
  DosResult<LabelSheet> layout = LabelSheetFromText("2x2:4x1in:0.25x0.5in:4.25x1.5in:letter");
  ASSERT_TRUE(layout.Ok()) << layout.reason;
  const struct {
    int start;
    int labels;
    std::vector<std::size_t> per_sheet;
  } cases[] = {
      {1, 3, {3}}, {1, 4, {4}}, {1, 5, {4, 1}}, {3, 2, {2}}, {4, 6, {1, 4, 1}}, {1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.labels) + " labels from " + std::to_string(c.start));
    SheetSetup setup;
    setup.labels = layout.value;
    setup.start_label = c.start;
    std::vector<Page> forms;
    for (int i = 0; i < c.labels; ++i) {
      Page label = FormWith({{18, 0}, {18 + 7.2, 12}}, {288, 72});
      label.glyphs[0].code = static_cast<uint8_t>('A' + i);
      label.number = i + 1;
      forms.push_back(label);
    }
    std::vector<Page> sheets = Sheets(setup, forms);
    ASSERT_EQ(sheets.size(), c.per_sheet.size());
    int cell = c.start - 1;
    int label = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
      EXPECT_EQ(sheets[s].number, static_cast<int64_t>(s + 1));
      EXPECT_DOUBLE_EQ(sheets[s].paper.height, 792);
      ASSERT_EQ(sheets[s].glyphs.size(), 2 * c.per_sheet[s]);
      for (std::size_t i = 0; i < c.per_sheet[s]; ++i, ++label, cell = (cell + 1) % 4) {
        const Glyph& first = sheets[s].glyphs[2 * i];
        EXPECT_EQ(first.code, 'A' + label);
        EXPECT_DOUBLE_EQ(first.x, 18 + (cell % 2) * 306 + 18);
        EXPECT_DOUBLE_EQ(first.y, 36 + (cell / 2) * 108);
        EXPECT_DOUBLE_EQ(sheets[s].glyphs[2 * i + 1].y, first.y + 12);
      }
    }
  }
}

// The printed part is where the writers draw: a high character reaches
// up into the line above (its capitals stand on a plain one's baseline,
// 7/9 down the plain box) and down past its line; images and rules are
// in it too.
TEST(ImpositionTest, ThePrintedPartIsWhereTheMarksAreDrawn) {
  Page page = FormWith({{18, 100}});
  page.glyphs.push_back({40, 30, 7.2, 'H', kHighGlyph, 0, 0, 24});
  PrintedBox box = PrintedBoxOf(page);
  ASSERT_FALSE(box.empty);
  EXPECT_NEAR(box.top, 30 - 12 * 7.0 / 9, 1e-9);
  EXPECT_NEAR(box.bottom, 112, 1e-9);
  EXPECT_DOUBLE_EQ(box.left, 18);
  EXPECT_DOUBLE_EQ(box.right, 47.2);
  page.images.push_back({500, 200, 0.5, 1, 16, 8, std::vector<uint8_t>(16, 0xff)});
  page.rules.push_back({10, 20, 400, 2});
  box = PrintedBoxOf(page);
  EXPECT_DOUBLE_EQ(box.left, 10);
  EXPECT_DOUBLE_EQ(box.right, 508);
  EXPECT_DOUBLE_EQ(box.bottom, 401);
  EXPECT_TRUE(PrintedBoxOf(Page{}).empty);
  // On a sheet, the high character comes down just far enough.
  SheetSetup setup;
  setup.sheet = kA4;
  Page high = FormWith({});
  high.glyphs.push_back({18, 0, 7.2, 'H', kHighGlyph, 0, 0, 24});
  std::vector<Page> sheets = Sheets(setup, {high});
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NEAR(sheets[0].glyphs[0].y, 18 + 12 * 7.0 / 9, 1e-9);
}

}  // namespace
