/*
 * Packs lists of glyphs into runs, unpacks them again and checks that nothing changed on the way.
 * The tests differ in where their glyphs come from: printouts kept on disk, small lines each
 * spoilt in a chosen way, and random lines from a fixed seed. They hand their lists to one helper,
 * which does the round trip and compares the fields. Only the test over the printouts also looks
 * at the packed form, to see that it is small.
 */
#include "programs/prnview/packed_glyphs.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "programs/prnview/testing/preview.h"

namespace {

// Plain == would reject a NaN that came back intact and accept -0.0 in place of 0.0.
bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Every field of every glyph, doubles by their bits.
void ExpectComesBack(const std::vector<Glyph>& glyphs, const std::string& what) {
  PackedGlyphs packed;
  PackGlyphs(glyphs, packed);
  std::vector<Glyph> back(3);  // memory of a page before, to be used again
  UnpackGlyphs(packed, back);
  // The loop below indexes both lists by one counter, so a wrong size has to stop here. ASSERT
  // leaves only this helper; the calling test goes on with its next list.
  ASSERT_EQ(back.size(), glyphs.size()) << what;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& a = glyphs[i];
    const Glyph& b = back[i];
    EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) &&
                SameBits(a.height, b.height) && a.code == b.code && a.flags == b.flags &&
                a.line == b.line && a.column == b.column)
        << what << ", glyph " << i << ": x " << a.x << " / " << b.x << ", column " << a.column
        << " / " << b.column;
  }
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pages of the listing programs' printouts, in every printer kind,
// pitch and spacing they use, come back bit for bit, and in runs far
// fewer than their glyphs.
TEST(PackedGlyphsTest, ThePagesOfTheSuitesPrintoutsComeBackInFewRuns) {
  // Two levels up from the test data is the directory that holds the listing programs side by
  // side.
  const std::filesystem::path programs = std::filesystem::path(PRNVIEW_TESTDATA) / "../..";
  std::size_t glyphs = 0, runs = 0, files = 0;
  for (const char* program : {"quopel", "sandik", "vemtal"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(programs / program / "testdata" / "printout")) {
      if (entry.path().extension() != ".prn") continue;
      ++files;
      Preview preview = PreviewOf(FileText(entry.path()));
      for (std::size_t page = 0; page < preview.pages.size(); ++page) {
        const std::vector<Glyph>& page_glyphs = preview.pages[page].glyphs;
        ExpectComesBack(page_glyphs, entry.path().filename().string() + ", page " +
                                         std::to_string(page + 1));
        PackedGlyphs packed;
        // Packed a second time because the helper keeps its own result to itself, and the runs are
        // counted here.
        PackGlyphs(page_glyphs, packed);
        glyphs += page_glyphs.size();
        runs += packed.runs.size();
      }
    }
  }
  ASSERT_GT(files, 5u);
  ASSERT_GT(glyphs, 1000u);
  // The ratio is taken over all the pages together, so a page of short scraps may do worse: 1001
  // glyphs allow at most 200 runs.
  EXPECT_LT(runs * 5, glyphs) << runs << " runs of " << glyphs << " glyphs";
}

// Glyphs out of step with the run before them, in place, column, flags,
// height, line or width, and places and widths that are no number, come
// back as they were.
TEST(PackedGlyphsTest, GlyphsOutOfStepComeBackAsTheyWere) {
  const double cell = 6;
  // Builds glyphs that are in step: place and column advance together, by 6 points and 1 column,
  // or by 12 points and 2 columns when wide.
  auto line = [&](int count, double first_head_x, uint8_t flags = 0) {
    std::vector<Glyph> glyphs;
    double head_x = first_head_x;
    int columns = flags & kWideGlyph ? 2 : 1;
    double width = cell * columns;
    for (int i = 0; i < count; ++i) {
      glyphs.push_back({kPrintAreaLeft + head_x, 36, width, static_cast<uint8_t>('A' + i % 26),
                        flags, 2, i * columns, 9});
      // Summed rather than multiplied, so that rounding builds up along the line; an indent of 0.1
      // makes the sums inexact.
      head_x += width;
    }
    return glyphs;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<Glyph> glyphs;
  };
  std::vector<Case> cases;
  cases.push_back({"a straight line", line(80, 0)});
  cases.push_back({"wide characters", line(40, 0, kWideGlyph)});
  cases.push_back({"a line at an odd indent", line(50, 0.1)});
  {
    std::vector<Glyph> g = line(30, 0);
    // Only this glyph moves; the one after it is back in step.
    g[10].x = std::nextafter(g[10].x, 1000.0);
    cases.push_back({"one place an ulp off", g});
  }
  {
    std::vector<Glyph> g = line(30, 0);
    // From here on the columns run one ahead of the places: 11 is followed by 13, though x grows
    // by a single cell.
    for (std::size_t i = 12; i < g.size(); ++i) g[i].column += 1;
    cases.push_back({"a column out of step", g});
  }
  {
    std::vector<Glyph> g = line(30, 0);
    // Column 4 is now followed by 9, with x five cells on, so place and column still agree across
    // the gap.
    g.erase(g.begin() + 5, g.begin() + 9);
    cases.push_back({"blanks between words", g});
  }
  {
    std::vector<Glyph> g = line(2, 0);
    // Place and column agree here too, 1800 points for 300 columns, which leaves the distance as
    // the only difficulty.
    g[1].x = kPrintAreaLeft + 300 * cell;
    g[1].column = 300;
    cases.push_back({"more columns between than a run spans", g});
  }
  {
    std::vector<Glyph> g = line(10, 0);
    std::vector<Glyph> again = line(10, 0);
    for (Glyph& glyph : again) glyph.code = '_';
    // After column 9 the list goes back to column 0 at the same height, a step backwards.
    g.insert(g.end(), again.begin(), again.end());
    cases.push_back({"a line struck over", g});
  }
  {
    std::vector<Glyph> g = line(20, 0);
    // Each change sits on a neighbouring glyph of its own, so the fields break step one after
    // another.
    g[7].flags = kBold;
    g[8].height = 18;
    g[9].y = 40;
    g[10].line = 3;
    g[11].width = 7;
    cases.push_back({"a flag, a height, a line and a width changed", g});
  }
  // The places still advance by 6 points, so no width here explains the distance between glyphs.
  for (double width : {0.0, -6.0, nan, inf}) {
    std::vector<Glyph> g = line(5, 0);
    for (Glyph& glyph : g) glyph.width = width;
    cases.push_back({"cells without a width", g});
  }
  {
    std::vector<Glyph> g = line(5, 0);
    g[2].x = nan;
    g[3].x = -inf;
    cases.push_back({"places that are no number", g});
  }
  // The helper's list starts with three glyphs, so unpacking has to empty it.
  cases.push_back({"no glyphs", {}});
  for (const Case& c : cases) ExpectComesBack(c.glyphs, c.what);
}

// Lines of random pitch, indent, blanks and faults come back bit for bit.
TEST(PackedGlyphsTest, RandomLinesComeBackBitForBit) {
  // The fixed seed repeats the same lines on each run with the same standard library, so a failing
  // round can be run again.
  std::mt19937 random(26);
  for (int round = 0; round < 200; ++round) {
    std::vector<Glyph> glyphs;
    for (int l = 0; l < 8; ++l) {
      // From 5 to 20 characters an inch: cells of 14.4 down to 3.6 points, many of them not exact
      // in binary.
      double width = 72.0 / std::uniform_int_distribution<int>(5, 20)(random);
      double head_x = std::uniform_real_distribution<double>(0, 100)(random);
      int column = 0;
      double y = 12.0 * l + std::uniform_real_distribution<double>(0, 1)(random);
      for (int i = 0; i < 90; ++i) {
        // Seven times in ten the next glyph is one cell on, otherwise three, which leaves two
        // blanks between.
        int cells = std::uniform_int_distribution<int>(0, 9)(random) < 7 ? 1 : 3;
        for (int c = 0; c < cells; ++c) head_x += width;
        column += cells;
        Glyph glyph{kPrintAreaLeft + head_x, y, width,
                    static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)), 0,
                    l, column, 9};
        // About one glyph in 31 is nudged. The nudge stays out of head_x, so the glyphs after it
        // are not shifted.
        if (std::uniform_int_distribution<int>(0, 30)(random) == 0) glyph.x += 1e-9;
        glyphs.push_back(glyph);
      }
    }
    ExpectComesBack(glyphs, "round " + std::to_string(round));
  }
}

}  // namespace
