/*
 * Runs the parsers of papers, lengths, margins and sheets over short texts and compares the values
 * and the exact words of refusals. Measures come back in points, 72 to the inch, so 2in is 144.
 * IsEnvelope is asked about papers that PaperFromText has made. The tests share no state, so they
 * can run in any order.
 */
#include "programs/prnview/paper.h"

#include <gtest/gtest.h>

namespace {

// Sizes no printer feeds are refused with the reason; the limits
// themselves are taken.
TEST(PaperTest, SizesOutsideWhatAPrinterFeedsAreRefused) {
  // Both limits hold in either unit: 25.4x762mm is 1 by 30 inches. Where one side is too large and
  // the other too small, as in 100x0.001, the message about the large one wins. 1e308 still fits a
  // double and is merely too large, while 1e400 overflows and counts as unknown.
  const struct {
    const char* text;
    const char* error;  // empty: taken
  } cases[] = {
      {"1x1", ""},
      {"30x30in", ""},
      {"25.4x762mm", ""},
      {"100x0.001", "paper '100x0.001' is larger than a printer feeds: each side from 1 to 30 inches"},
      {"8.5x0.99", "paper '8.5x0.99' is smaller than a printer feeds: each side from 1 to 30 inches"},
      {"0.5x11", "paper '0.5x11' is smaller than a printer feeds: each side from 1 to 30 inches"},
      {"8.5x30.1", "paper '8.5x30.1' is larger than a printer feeds: each side from 1 to 30 inches"},
      {"1e308x1", "paper '1e308x1' is larger than a printer feeds: each side from 1 to 30 inches"},
      {"-4x5", "paper '-4x5' is smaller than a printer feeds: each side from 1 to 30 inches"},
      {"10x20mm", "paper '10x20mm' is smaller than a printer feeds: each side from 1 to 30 inches"},
      {"1e400x1", "unknown paper '1e400x1' (letter, a4, com10, dl, c5, labels, or WIDTHxHEIGHT "
                  "in inches or with mm)"},
      {"infx1", "unknown paper 'infx1' (letter, a4, com10, dl, c5, labels, or WIDTHxHEIGHT in "
                "inches or with mm)"},
      {"nanx5", "unknown paper 'nanx5' (letter, a4, com10, dl, c5, labels, or WIDTHxHEIGHT in "
                "inches or with mm)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DosResult<Paper> paper = PaperFromText(c.text);
    EXPECT_EQ(paper.Ok(), *c.error == '\0');
    EXPECT_EQ(paper.reason, c.error);
  }
}

}  // namespace

namespace {

TEST(PaperTest, LengthsWithAndWithoutTheirUnit) {
  // A bare number is in inches, and 50.8mm is 2 inches, hence 144 points. Zero is a length here,
  // though no paper side may be zero. The bound is 30 inches, itself taken.
  const struct {
    const char* text;
    double points;  // < 0: refused
  } cases[] = {
      {"2in", 144}, {"2", 144},      {"50.8mm", 144}, {"144pt", 144}, {"0", 0},
      {"2IN", 144}, {"30in", 2160},  {"31in", -1},    {"-1in", -1},   {"2cm", -1},
      {"", -1},     {"in", -1},      {"nan", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DosResult<double> length = LengthFromText(c.text, "envelope top");
    ASSERT_EQ(length.Ok(), c.points >= 0) << length.reason;
    if (length.Ok()) {
      EXPECT_NEAR(length.value, c.points, 1e-9);
    }
  }
  EXPECT_EQ(LengthFromText("2cm", "envelope top").reason,
            "envelope top '2cm' is not a length (2in, 50mm or 144pt; inches without a unit)");
  EXPECT_EQ(LengthFromText("31", "envelope top").reason,
            "envelope top '31' is longer than a printer feeds (30 inches)");
}

TEST(PaperTest, MarginsAreOneLengthOrFour) {
  // A side without a unit takes the one at the end: in 0.25in,12,0,1pt the first is 0.25 * 72 = 18
  // points, and the 12 is points, not inches.
  const struct {
    const char* text;
    Margins margins;
  } cases[] = {
      {"0.25in", {18, 18, 18, 18}},
      {"0.25", {18, 18, 18, 18}},
      {"12,18,24,6pt", {12, 18, 24, 6}},
      {"0.25in,12,0,1pt", {18, 12, 0, 1}},
      {"5,5,5,5mm", {5 * 72 / 25.4, 5 * 72 / 25.4, 5 * 72 / 25.4, 5 * 72 / 25.4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DosResult<Margins> margins = MarginsFromText(c.text);
    ASSERT_TRUE(margins.Ok()) << margins.reason;
    EXPECT_NEAR(margins.value.top, c.margins.top, 1e-9);
    EXPECT_NEAR(margins.value.right, c.margins.right, 1e-9);
    EXPECT_NEAR(margins.value.bottom, c.margins.bottom, 1e-9);
    EXPECT_NEAR(margins.value.left, c.margins.left, 1e-9);
  }
  for (const char* bad : {"", "1,2", "1,2,3", "1,2,3,4,5", "a", "-1", "1,,2,3"}) {
    SCOPED_TRACE(bad);
    DosResult<Margins> margins = MarginsFromText(bad);
    EXPECT_FALSE(margins.Ok());
    EXPECT_EQ(margins.reason, "margins '" + std::string(bad) +
                                  "' are not one length or four (top, right, bottom, left: "
                                  "0.25in or 12,18,12,18pt)");
  }
  // 16 inches is a good length by itself, but it stands for all four sides, and 16 + 16 is more
  // than the largest paper's 30.
  EXPECT_EQ(MarginsFromText("16in").reason, "margins '16in' leave no paper to print on");
}

TEST(PaperTest, SheetsTakeLegalBesideThePapers) {
  DosResult<Paper> legal = SheetFromText("Legal");
  ASSERT_TRUE(legal.Ok());
  EXPECT_DOUBLE_EQ(legal.value.width, 612);
  EXPECT_DOUBLE_EQ(legal.value.height, 1008);
  DosResult<Paper> a4 = SheetFromText("a4");
  ASSERT_TRUE(a4.Ok());
  EXPECT_NEAR(a4.value.width, 595.2756, 1e-3);
  EXPECT_EQ(SheetFromText("b5").reason,
            "unknown sheet 'b5' (letter, legal, a4, com10, dl, c5, labels, or WIDTHxHEIGHT in "
            "inches or with mm)");
  // A size out of range is refused in PaperFromText's words after "sheet: ", while an unknown name
  // gets a message that also lists legal.
  EXPECT_EQ(SheetFromText("40x40").reason,
            "sheet: paper '40x40' is larger than a printer feeds: each side from 1 to 30 inches");
}

// Size and direction both count: dl and 220x110mm are envelopes, but com10's 9.5 by 4.125 inches
// given the other way round is not.
TEST(PaperTest, TheNamedEnvelopesAreEnvelopesWhateverTheUnit) {
  const struct {
    const char* text;
    bool envelope;
  } cases[] = {
      {"com10", true},  {"9.5x4.125in", true}, {"dl", true},     {"220x110mm", true},
      {"c5", true},     {"229x162mm", true},   {"letter", false}, {"labels", false},
      {"4.125x9.5in", false}, {"9.5x4in", false},
  };
  for (const auto& c : cases) {
    DosResult<Paper> paper = PaperFromText(c.text);
    ASSERT_TRUE(paper.Ok()) << c.text;
    EXPECT_EQ(IsEnvelope(paper.value), c.envelope) << c.text;
  }
}

}  // namespace
