/*
 * Checks the reading of label sheet texts from both sides: accepted ones by the count, sheet size
 * and label corners they lead to, refused ones by their error and full reason. Both tests run
 * through tables of cases, with the case's text in the trace so that a failure names its input.
 */
#include "programs/prnview/label_sheet.h"

#include <gtest/gtest.h>

namespace {

// Points in a millimetre, worked out here on its own so that the expected values don't lean on the
// code under test.
constexpr double kMm = 72 / 25.4;

// The named layouts and the same written out: each label's corner, left
// to right, then down.
TEST(LabelSheetTest, LabelsLieLeftToRightThenDown) {
  // `index` picks the label whose corner is checked. In the 3x8 case, label 5 is column 2, row 1:
  // pitches of 2.5 and 1.25 inches, given without a unit, put it 2 * 180 points right of and 90
  // below the first corner. The 1x1 case shows that a lone label needs no pitch.
  const struct {
    const char* text;
    int count;
    double sheet_width, sheet_height;
    int index;
    double x, y;
  } cases[] = {
      {"letter-2x10", 20, 612, 792, 0, 11.25, 36},
      {"letter-2x10", 20, 612, 792, 1, 11.25 + 301.5, 36},
      {"letter-2x10", 20, 612, 792, 4, 11.25, 36 + 2 * 72},
      {"letter-2x10", 20, 612, 792, 19, 11.25 + 301.5, 36 + 9 * 72},
      {"Letter-2x10", 20, 612, 792, 2, 11.25, 108},
      {"2x10:4x1in:0.15625x0.5in:4.1875x1in:letter", 20, 612, 792, 19, 312.75, 684},
      {"a4-2x7", 14, 210 * kMm, 297 * kMm, 0, 4.65 * kMm, 15.15 * kMm},
      {"a4-2x7", 14, 210 * kMm, 297 * kMm, 13, (4.65 + 101.6) * kMm, (15.15 + 6 * 38.1) * kMm},
      {"2x7:99.1x38.1mm:4.65x15.15mm:101.6x38.1mm:a4", 14, 210 * kMm, 297 * kMm, 3,
       (4.65 + 101.6) * kMm, (15.15 + 38.1) * kMm},
      {"3x8:2x1:0.5x0.5:2.5x1.25:8.5x11", 24, 612, 792, 5, 36 + 2 * 180, 36 + 90},
      {"1x1:100x50pt:0x0pt:0x0pt:letter", 1, 612, 792, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " label " + std::to_string(c.index));
    DosResult<LabelSheet> layout = LabelSheetFromText(c.text);
    // A refused text has no layout worth comparing, so the test ends here and shows the reason.
    ASSERT_TRUE(layout.Ok()) << layout.reason;
    EXPECT_EQ(LabelCount(layout.value), c.count);
    EXPECT_NEAR(layout.value.sheet.width, c.sheet_width, 1e-9);
    EXPECT_NEAR(layout.value.sheet.height, c.sheet_height, 1e-9);
    SheetPoint corner = LabelCorner(layout.value, c.index);
    EXPECT_NEAR(corner.x, c.x, 1e-9);
    EXPECT_NEAR(corner.y, c.y, 1e-9);
  }
  // The table has no column for a label's own size, so it is checked here once: 4 x 1 inches is
  // 288 x 72 points.
  DosResult<LabelSheet> letter = LabelSheetFromText("letter-2x10");
  ASSERT_TRUE(letter.Ok());
  EXPECT_DOUBLE_EQ(letter.value.label.width, 288);
  EXPECT_DOUBLE_EQ(letter.value.label.height, 72);
}

// Each text fails at a different point or in a different way, roughly in the order the reader
// checks. Reasons are compared whole, so adding a named layout or a paper name, or rewording a
// message, means changing these strings too.
TEST(LabelSheetTest, ALayoutThatCannotBeIsRefusedWithTheReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"letter-3x10", "label sheet 'letter-3x10' is not one of letter-2x10, a4-2x7, nor "
                      "COLUMNSxROWS:WIDTHxHEIGHT:LEFTxTOP:ACROSSxDOWN:SHEET"},
      {"", "label sheet '' is not one of letter-2x10, a4-2x7, nor "
           "COLUMNSxROWS:WIDTHxHEIGHT:LEFTxTOP:ACROSSxDOWN:SHEET"},
      {"0x10:4x1:0x0:4x1:letter", "label sheet '0x10:4x1:0x0:4x1:letter' has no COLUMNSxROWS of 1 "
                                  "to 100 each"},
      {"2:4x1:0x0:4x1:letter", "label sheet '2:4x1:0x0:4x1:letter' has no COLUMNSxROWS of 1 to "
                               "100 each"},
      {"2x10:4:0x0:4x1:letter", "label sheet '2x10:4:0x0:4x1:letter' has a size, an offset or a "
                                "pitch that is not two lengths (4x1in)"},
      {"2x10:0x1:0x0:4x1:letter", "label sheet '2x10:0x1:0x0:4x1:letter' has a size, an offset or "
                                  "a pitch that is not two lengths (4x1in)"},
      {"2x10:4x1:-1x0:4x1:letter", "label sheet '2x10:4x1:-1x0:4x1:letter' has a size, an offset "
                                   "or a pitch that is not two lengths (4x1in)"},
      {"2x10:4x1:0x0:3x1:letter", "label sheet '2x10:4x1:0x0:3x1:letter' lays its labels over "
                                  "each other: from one to the next is less than a label"},
      {"2x10:4x1:0.5x0.5:4.25x1:letter", "label sheet '2x10:4x1:0.5x0.5:4.25x1:letter' does not "
                                         "fit its labels on its sheet"},
      {"2x10:4x1:0x0:4x1:tiny", "label sheet '2x10:4x1:0x0:4x1:tiny' names no sheet: unknown "
                                "paper 'tiny' (letter, a4, com10, dl, c5, labels, or WIDTHxHEIGHT "
                                "in inches or with mm)"},
  };
  // Empty text still makes one field, so it gets the same reason as an unknown name. The 3x1 pitch
  // is refused because 216 points is less than the label's 288.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DosResult<LabelSheet> layout = LabelSheetFromText(c.text);
    EXPECT_EQ(layout.error, kDosInvalidParameter);
    EXPECT_EQ(layout.reason, c.reason);
  }
}

}  // namespace
