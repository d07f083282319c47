/*
 * Compares the report's text functions with exact expected lines, using entries made by
 * MakeDirEntry so that its padding is tested together with the columns. No printer or screen is
 * needed, as these functions only return strings.
 */
#include "programs/vemtal/dir_report.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_dos.h"

namespace {

TEST(ReportLines, ColumnsWithAndWithoutMargin) {
  ListSettings plain;
  ListSettings margin;
  margin.LeftMargin = 5;
  DirEntry entry = MakeDirEntry(FakeFile("COMMAND.COM", 25307, 1988, 3, 5, 0, 0, 0x21));
  // Twelve digits in a column of eight: the expected line has no blank between name and size, and
  // the date moves right by four.
  DirEntry huge = MakeDirEntry(FakeFile("HUGE.DAT", 123456789012LL, 1988, 12, 31));
  // The 15-character name overruns its column by three and shifts the later columns by as much.
  DirEntry long_name = MakeDirEntry(FakeFile("longer_name.txt", 7, 1988, 12, 31));
  struct Case {
    std::string line, expected;
  } cases[] = {
      {ColumnTitlesLine(plain), "        NAME    SIZE      DATE  ATTR"},
      {ColumnTitlesLine(margin), "             NAME    SIZE      DATE  ATTR"},
      {EntryLine(plain, entry), "COMMAND .COM   25307   3- 5-88    RA"},
      {EntryLine(margin, entry), "     COMMAND .COM   25307   3- 5-88    RA"},
      {EntryLine(plain, huge), "HUGE    .DAT123456789012  12-31-88      "},
      {EntryLine(plain, long_name), "longer_name.txt       7  12-31-88      "},
      {TotalsLine(plain, 2, 300), "TOTALS     Files:  2   Size:     300"},
      {TotalsLine(margin, 0, 0), "     TOTALS     Files:  0   Size:       0"},
      {TotalsLine(plain, 40000, 9876543210LL), "TOTALS     Files:40000   Size:9876543210"},
      // Sparse files: totals past 2^63 and 2^64 stay exact.
      {TotalsLine(plain, 2, TotalSize{INT64_MAX} + (TotalSize{1} << 62)),
       "TOTALS     Files:  2   Size:13835058055282163711"},
      {TotalsLine(plain, 3, TotalSize{INT64_MAX} * 3),
       "TOTALS     Files:  3   Size:27670116110564327421"},
  };
  // Margins and inner blanks count, since whole lines are compared.
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// The square of INT64_MAX has 38 digits, about twice what 64 bits can hold. The first factor is
// made a TotalSize so that the multiplication itself is done in 128 bits.
TEST(DecimalText, EveryDigitOfA128BitValue) {
  struct Case {
    TotalSize value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-42, "-42"},
      {TotalSize{INT64_MAX} * INT64_MAX, "85070591730234615847396907784232501249"},
      {-(TotalSize{INT64_MAX} * INT64_MAX), "-85070591730234615847396907784232501249"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalText(c.value), c.text);
}

}  // namespace
