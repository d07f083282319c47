/*
 * Runs a table of sizes through PaperFromText and compares the whole reason, so a change to the
 * wording, the bounds or the list of names shows up here.
 */
#include "programs/prnview/paper.h"

#include <gtest/gtest.h>

namespace {

// Sizes no printer feeds are refused with the reason; the limits
// themselves are taken.
TEST(PaperTest, SizesOutsideWhatAPrinterFeedsAreRefused) {
  // The first three rows sit right on the bounds, once in millimetres: 25.4 and 762 mm are 1 and
  // 30 inches. In "100x0.001" both sides are wrong and the width decides the message. "1e308x1" is
  // still a finite number and fails on size, while "1e400x1" does not fit a double and fails as
  // unknown.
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
    // Compared for sizes taken as well: success has to leave the reason empty.
    EXPECT_EQ(paper.reason, c.error);
  }
}

}  // namespace
