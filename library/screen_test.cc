/*
 * Checks the banner, windows, date text, adapter report and key prompt by calling the library on a
 * simulated machine and reading back screen text, attributes, the active window, the cursor and
 * the keys left. The banner tests run from whole start-ups down to the single actions of
 * DrawBanner, with tables of title lengths and adapter codes. Because the colour mode and the
 * first-call flag belong to a machine, a test that needs a first start-up per case makes a new
 * TestMachine inside its loop.
 */
#include "library/screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/testing/case_names.h"
#include "platform/testing/test_machine.h"

namespace {

const std::string kNotice(35, '-');
const char kSquare = static_cast<char>(254);

std::string Spaces(int count) { return std::string(count, ' '); }

class ScreenTest : public ::testing::Test {
 protected:
  // Every cell of columns first..last on `row` has `attr`.
  void ExpectAttr(int row, int first, int last, uint8_t attr) {
    // ASSERT_EQ leaves just this helper at the first wrong cell, so a bad row gives one message
    // and the calling test goes on. With first greater than last nothing is checked.
    for (int column = first; column <= last; ++column)
      ASSERT_EQ(pc.screen.AttrAt(column, row), attr)
          << "row " << row << " column " << column;
  }

  TestMachine pc;
};

// --- the five programs' banners -------------------------------------------

struct BannerCase {
  const char* title;
  int width;         // inner width after preparation
  int first_column;  // where the banner starts on screen
  int title_column;  // where the centred title starts
};

class ProgramBannerTest : public ScreenTest,
                          public ::testing::WithParamInterface<BannerCase> {};

TEST_P(ProgramBannerTest, CentredFramedBlockOnRowsOneToFour) {
  const BannerCase& c = GetParam();
  BannerRec b = MakeBanner(c.title, kNotice);
  ScreenStartup(pc.machine, b, false, false);

  EXPECT_EQ(b.Width, c.width);
  EXPECT_EQ(b.BottomRow, 4);
  const int first = c.first_column;
  const int last = first + c.width - 1;
  const std::string corners =
      Spaces(first - 1) + kSquare + Spaces(c.width - 2) + kSquare;
  EXPECT_EQ(pc.Row(1), corners);
  // Row gives the text without the blanks that pad the line on the right, so no trailing blanks
  // are expected here.
  EXPECT_EQ(pc.Row(2), Spaces(c.title_column - 1) + c.title);
  EXPECT_EQ(pc.Row(3), Spaces(first - 1 + (c.width - 35) / 2) + kNotice);
  EXPECT_EQ(pc.Row(4), corners);
  EXPECT_EQ(pc.Row(5), "");
  // Every banner line was padded to the full width.
  for (const std::string& line : b.Lines)
    EXPECT_EQ(line.size(), static_cast<std::size_t>(c.width));
  for (int row = 1; row <= 4; ++row) {
    ExpectAttr(row, first, last, 0x70);  // black on light grey
    ExpectAttr(row, 1, first - 1, 7);
    ExpectAttr(row, last + 1, 80, 7);
  }
}

// The widths follow from the title and the 35-character notice. The Vemtal title has 46
// characters: the width becomes 46 + 4 = 50, the banner starts in column (80 - 50) / 2 + 1 = 16
// and the title two columns further on. The Holbur title has 31, so it first sets 35; the notice
// is just as long and raises that to 39, which gives column 21 and a title four columns in.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramBannerTest,
    ::testing::Values(
        BannerCase{"Vemtal (v1.2): Prints Sorted Directory Listing", 50, 16,
                   18},
        BannerCase{"Quopel (v1.7): Extracts|Prints Pascal Subroutine Calls "
                   "and Comments",
                   71, 5, 7},
        BannerCase{"Sandik (v1.3): Merges and Prints Text Files", 47, 17, 19},
        BannerCase{"Holbur (v1.5): Envelope Printer", 39, 21, 25},
        BannerCase{"Tiskan (v1.3): Interactive Label Printing", 45, 18, 20}),
    [](const auto& info) {  // the program's name, the title's first word
      std::string_view title = info.param.title;
      return std::string(title.substr(0, title.find(' ')));
    });

// --- colour choice ----------------------------------------------------------

struct ColorCase {
  uint8_t equipment;
  bool color_wanted;
  bool color_used;
  uint8_t banner_attr;
};

class ColorChoiceTest : public ScreenTest,
                        public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorChoiceTest, FirstStartupPicksColoursAndEndsBrightWhite) {
  const ColorCase& c = GetParam();
  pc.machine.bios.equipment = c.equipment;
  BannerRec b = MakeBanner("Holbur (v1.5): Envelope Printer", kNotice);
  EXPECT_EQ(ScreenStartup(pc.machine, b, c.color_wanted, false), c.color_used);
  EXPECT_EQ(b.UseColor, c.color_used);
  for (int row = 1; row <= 4; ++row) ExpectAttr(row, 21, 59, c.banner_attr);
  // Painting ends in bright white on black and leaves the banner's own rows as the window, so a
  // program has to open its text window before it writes below them.
  EXPECT_EQ(pc.console().Attribute(), 0x0F);
  EXPECT_EQ(pc.console().Window(), (Rect{1, 1, 80, 4}));
}

// The attribute holds the background in its high digit and the foreground in the low one. The
// colour pair is 4 and 8, hence 0x48; the monochrome pair is 15, of which three bits stay, and 0,
// hence 0x70. An undefined adapter counts as able to show colour.
INSTANTIATE_TEST_SUITE_P(
    Adapters, ColorChoiceTest,
    ::testing::Values(ColorCase{kColorEquipment, true, true, 0x48},
                      ColorCase{kColorEquipment, false, false, 0x70},
                      ColorCase{0x10, true, true, 0x48},
                      ColorCase{0x00, true, true, 0x48},  // EGA: undefined
                      ColorCase{kMonochromeEquipment, true, false, 0x70},
                      ColorCase{kMonochromeEquipment, false, false, 0x70}),
    [](const auto& info) {
      const ColorCase& c = info.param;
      return "Equipment" + std::to_string(c.equipment) +
             (c.color_wanted ? "ColourWanted" : "MonochromeWanted");
    });

// The first call settles the mode from the adapter, here to monochrome. After that a wanted colour
// flips whatever is in force and an unwanted one keeps it: off, on, on, off. The adapter code does
// not enter into the later calls, so the flip to colour is expected with the monochrome code as
// well.
TEST_F(ScreenTest, LaterStartupsToggleColourOnlyWhenColourIsWanted) {
  pc.machine.bios.equipment = kMonochromeEquipment;
  BannerRec b = MakeBanner("Tiskan (v1.3): Interactive Label Printing", kNotice);
  const struct {
    bool color_wanted;
    bool color_used;
  } calls[] = {{true, false}, {true, true}, {false, true}, {true, false}};
  EXPECT_FALSE(ScreenStartup(pc.machine, b, calls[0].color_wanted, false));
  const BannerRec prepared = b;
  for (std::size_t i = 1; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ScreenStartup(pc.machine, b, calls[i].color_wanted, false),
              calls[i].color_used);
    ExpectAttr(2, 18, 62, calls[i].color_used ? 0x48 : 0x70);
  }
  // The lines were prepared once: no second centring or corner marking.
  EXPECT_EQ(b.Lines, prepared.Lines);
  EXPECT_EQ(b.Width, prepared.Width);
}

// Each machine is a run of its own: what one run's start-ups left (colour
// toggled, banner prepared) does not reach the next machine.
TEST(ScreenStateTest, ANewMachineStartsAsAFreshRun) {
  // Each pass ends with the mode toggled off and the banner prepared. Were that state shared, the
  // second pass would still get true from its first call, by toggling, but its new record would
  // stay at width 20; the width check is what catches this.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    TestMachine pc;
    BannerRec b = MakeBanner("Holbur (v1.5): Envelope Printer", kNotice);
    EXPECT_TRUE(ScreenStartup(pc.machine, b, true, false));
    EXPECT_EQ(b.Width, 39);
    EXPECT_FALSE(ScreenStartup(pc.machine, b, true, false));
  }
}

TEST_F(ScreenTest, StartupClearsTheActiveWindowFirst) {
  pc.console().Write("left over");
  // Row 20 lies outside the banner's rows, so painting could not remove this text; the window has
  // to be cleared.
  pc.console().GoTo(1, 20);
  pc.console().Write("old text");
  BannerRec b = MakeBanner("Holbur (v1.5): Envelope Printer", kNotice);
  ScreenStartup(pc.machine, b, false, false);
  EXPECT_EQ(pc.Row(20), "");
  EXPECT_EQ(pc.Row(1).find("left"), std::string::npos);
}

// --- preparing: widths, centring, corners ----------------------------------

struct WidthCase {
  const char* name;
  // Becomes the banner's LineCount. Lines past it are filled in all the same, to show that they
  // have no effect on the width.
  int line_count;
  std::array<int, 4> lengths;  // lengths of the lines, 'x' characters
  int width;
};

class BannerWidthTest : public ScreenTest,
                        public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BannerWidthTest, WidthGrowsPastTheLongestLine) {
  const WidthCase& c = GetParam();
  BannerRec b;
  b.LineCount = static_cast<uint8_t>(c.line_count);
  for (int i = 0; i < 4; ++i) b.Lines[i] = std::string(c.lengths[i], 'x');
  DrawBanner(pc.machine, b, 'i');
  EXPECT_EQ(b.Width, c.width);
  for (int i = 0; i < c.line_count; ++i) {
    const std::string& line = b.Lines[i];
    int length = c.lengths[i];
    if (length > c.width) {
      EXPECT_EQ(line, std::string(length, 'x'));  // left as it was
      continue;
    }
    EXPECT_EQ(line.size(), static_cast<std::size_t>(c.width));
    if (length == 0) {
      EXPECT_EQ(line, Spaces(c.width));
    } else {
      EXPECT_EQ(line.find('x'),
                static_cast<std::size_t>((c.width - length) / 2));
    }
  }
  // Lines beyond the count are not touched.
  for (int i = c.line_count; i < 4; ++i)
    EXPECT_EQ(b.Lines[i], std::string(c.lengths[i], 'x'));
}

// The margin is 4 with three or four lines and 2 with fewer, and it is added when a line reaches
// the current width: 19 keeps 20, while 20 gives 24. Widths build up line by line, so 31 gives 35
// and the 35 after it gives 39. The cap makes 74 + 4 just 78; 79 would need 83, is held at 78 and
// stays unpadded, though the 10 beside it is still centred.
INSTANTIATE_TEST_SUITE_P(
    Lines, BannerWidthTest,
    ::testing::Values(
        WidthCase{"ShortLinesKeepTwenty", 4, {0, 10, 19, 0}, 20},
        WidthCase{"FourLinesAddFour", 4, {0, 20, 5, 0}, 24},
        WidthCase{"ThreeLinesAddFour", 3, {0, 30, 0, 0}, 34},
        WidthCase{"TwoLinesAddTwo", 2, {0, 30, 0, 0}, 32},
        WidthCase{"OneLineAddsTwo", 1, {20, 0, 0, 0}, 22},
        WidthCase{"LineAsLongAsWidthWidens", 4, {0, 31, 35, 0}, 39},
        WidthCase{"SeventyThreeGivesSeventySeven", 4, {0, 73, 0, 0}, 77},
        WidthCase{"SeventyFourCapsAtSeventyEight", 4, {0, 74, 0, 0}, 78},
        WidthCase{"LongLineUnpadded", 4, {0, 79, 10, 0}, 78},
        WidthCase{"FullLineUnpadded", 4, {0, 80, 0, 0}, 78},
        WidthCase{"UnusedLinesIgnored", 2, {0, 10, 60, 60}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, MarkCornersFramesTheOuterLinesOfAFourLineBanner) {
  BannerRec b;
  b.Width = 10;
  b.Lines = {"abcdefghij", "title", "notice", "ABCDEFGHIJ"};
  MarkCorners(b);
  EXPECT_EQ(b.Lines[0], kSquare + std::string("abcdefgh") + kSquare);
  EXPECT_EQ(b.Lines[1], "title");
  EXPECT_EQ(b.Lines[2], "notice");
  EXPECT_EQ(b.Lines[3], kSquare + std::string("ABCDEFGH") + kSquare);
}

TEST_F(ScreenTest, BannersOfThreeOrFewerLinesGetNoCorners) {
  for (int count = 1; count <= 3; ++count) {
    SCOPED_TRACE(count);
    TestMachine fresh;
    BannerRec b;
    b.LineCount = static_cast<uint8_t>(count);
    b.Lines = {"", "a title", "", ""};
    ScreenStartup(fresh.machine, b, false, false);
    for (const std::string& line : b.Lines)
      EXPECT_EQ(line.find(kSquare), std::string::npos);
    EXPECT_EQ(b.BottomRow, count);
  }
}

struct PlacementCase {
  int length;       // of the title line
  int first_column; // where row 2 starts showing it
};

class LongTitleTest : public ScreenTest,
                      public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LongTitleTest, WideBannersStartInColumnTwo) {
  std::string title;
  for (int i = 0; i < GetParam().length; ++i)
    title.push_back(static_cast<char>('A' + i % 26));
  BannerRec b = MakeBanner(title, kNotice);
  ScreenStartup(pc.machine, b, false, false);
  const int first = GetParam().first_column;
  std::string shown = pc.console().Screen().RowText(2).substr(first - 1);
  // From column first there are 81 - first columns left, so an 80-character title that starts in
  // column 2 shows 79 characters.
  EXPECT_EQ(shown.substr(0, std::min<std::size_t>(title.size(), 81 - first)),
            title.substr(0, 81 - first));
  EXPECT_EQ(pc.screen.AttrAt(1, 2), 7);
  EXPECT_EQ(pc.screen.AttrAt(2, 2), 0x70);
}

// The five banners are 78 wide and start in column 2. A title of 74 has two blanks in front and
// appears in column 4, 76 has one blank, and from 78 on there is none.
INSTANTIATE_TEST_SUITE_P(Lengths, LongTitleTest,
                         ::testing::Values(PlacementCase{74, 4},   // 78 wide
                                           PlacementCase{76, 3},
                                           PlacementCase{78, 2},
                                           PlacementCase{79, 2},
                                           PlacementCase{80, 2}),
                         [](const auto& info) {
                           return "Title" + std::to_string(info.param.length) + "Long";
                         });

TEST_F(ScreenTest, MakeBannerCutsLinesToEighty) {
  BannerRec b = MakeBanner(std::string(90, 't'), std::string(85, 'n'));
  EXPECT_EQ(b.Lines[0], "");
  EXPECT_EQ(b.Lines[1], std::string(80, 't'));
  EXPECT_EQ(b.Lines[2], std::string(80, 'n'));
  EXPECT_EQ(b.Lines[3], "");
  EXPECT_EQ(b.LineCount, 4);
  EXPECT_EQ(b.Width, 20);
}

// --- drawing and clearing ---------------------------------------------------

TEST_F(ScreenTest, OneLineBannerDrawsIntoTheActiveWindow) {
  pc.console().SetWindow(1, 10, 80, 12);
  BannerRec b;
  b.LineCount = 1;
  b.Lines[0] = "one line";
  DrawBanner(pc.machine, b, 'b');
  EXPECT_EQ(b.BottomRow, 1);
  EXPECT_EQ(b.Width, 20);
  // Width 20 starts in column 31, and (20 - 8) / 2 = 6 blanks of padding come first, so the text
  // is in column 37.
  EXPECT_EQ(pc.Row(10), Spaces(30 + 6) + "one line");
  EXPECT_EQ(pc.Row(1), "");
  EXPECT_EQ(pc.console().Window(), (Rect{1, 10, 80, 12}));
}

TEST_F(ScreenTest, ActionsPrepareDrawOrBothInEitherCase) {
  const struct {
    char action;
    bool prepares;
    bool draws;
  } cases[] = {{'i', true, false}, {'I', true, false}, {'p', false, true},
               {'P', false, true}, {'b', true, true},  {'B', true, true},
               {'x', false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    TestMachine fresh;
    BannerRec b = MakeBanner("A title of thirty characters..", kNotice);
    DrawBanner(fresh.machine, b, c.action);
    // The title has 30 characters and sets 34; the 35 of the notice then make it 39. A width of 39
    // thus shows that the lines were prepared, against the default 20.
    EXPECT_EQ(b.Width == 39, c.prepares);
    EXPECT_EQ(fresh.Row(2).find("A title") != std::string::npos, c.draws);
  }
}

TEST_F(ScreenTest, ClearActionBlanksTheBannerRows) {
  BannerRec b = MakeBanner("Sandik (v1.3): Merges and Prints Text Files",
                           kNotice);
  ScreenStartup(pc.machine, b, true, false);
  pc.console().SetWindow(1, 6, 80, 25);
  pc.console().Write("below");
  DrawBanner(pc.machine, b, 'c');
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(pc.Row(row), "");
    ExpectAttr(row, 1, 80, 7);
  }
  EXPECT_EQ(pc.Row(6), "below");
  // Clearing leaves the banner's rows as the window, so the caller has to select its own again.
  EXPECT_EQ(pc.console().Window(), (Rect{1, 1, 80, 4}));
}

TEST_F(ScreenTest, ClearActionOnOneLineBannerClearsTheWindowsFirstRow) {
  pc.console().SetWindow(11, 10, 30, 12);
  pc.console().SetAttribute(0x1E);
  // One short of the window's 60 cells, so that the cursor does not run past the end and scroll
  // the rows.
  pc.console().Write(std::string(59, 'z'));  // rows 10 to 12 of the window
  BannerRec b;
  b.LineCount = 1;
  DrawBanner(pc.machine, b, 'C');
  EXPECT_EQ(pc.Row(10), "");
  EXPECT_EQ(pc.Row(11), Spaces(10) + std::string(20, 'z'));
  // Here the line is cleared in the current colours, unlike the attribute 7 that ClearRows uses.
  ExpectAttr(10, 11, 30, 0x1E);
}

TEST_F(ScreenTest, MoreThanFourLinesUseTheFourThereAre) {
  BannerRec b = MakeBanner("title", "notice");
  b.LineCount = 6;
  DrawBanner(pc.machine, b, 'b');
  // The bottom row follows the count, 1 + 6 - 1, while drawing stops after the four stored lines.
  EXPECT_EQ(b.BottomRow, 6);
  EXPECT_NE(pc.Row(2).find("title"), std::string::npos);
}

// --- windows and rows -------------------------------------------------------

TEST_F(ScreenTest, ClearRowsBlanksWholeRowsAndKeepsWindowAndCursor) {
  for (int row = 1; row <= 25; ++row) {
    pc.console().GoTo(1, row);
    pc.console().SetAttribute(0x4F);
    // Row 25 gets 79 characters because filling its last cell would scroll the screen.
    pc.console().Write(std::string(row == 25 ? 79 : 80, '#'));
  }
  pc.console().SetWindow(20, 3, 40, 8);
  pc.console().GoTo(5, 2);
  // The rows given are screen rows, not rows of the narrow window, and the blanking covers columns
  // outside it too.
  ClearRows(pc.machine, 5, 7);
  for (int row = 1; row <= 25; ++row) {
    bool blank = row >= 5 && row <= 7;
    EXPECT_EQ(pc.Row(row).empty(), blank) << row;
    if (blank) ExpectAttr(row, 1, 80, 7);
  }
  EXPECT_EQ(pc.console().Window(), (Rect{20, 3, 40, 8}));
  EXPECT_EQ(pc.console().WhereX(), 5);
  EXPECT_EQ(pc.console().WhereY(), 2);
}

TEST_F(ScreenTest, OpenWindowActivatesBlanksAndSelectsNormalText) {
  pc.console().SetAttribute(0x1F);
  pc.console().ClearWindow();
  WindowRec w;
  w.NormalAttr = 0x17;
  OpenWindow(pc.machine, w);
  EXPECT_EQ(pc.console().Window(), (Rect{1, 6, 80, 25}));
  EXPECT_EQ(pc.console().WhereX(), 1);
  EXPECT_EQ(pc.console().WhereY(), 1);
  EXPECT_EQ(pc.console().Attribute(), 0x17);
  // Row 5 lies just outside the window and keeps the old attribute. The blanked rows get 7, not
  // 0x17, since NormalAttr is selected after the blanking and applies to text written later.
  ExpectAttr(5, 1, 80, 0x1F);
  for (int row = 6; row <= 25; ++row) ExpectAttr(row, 1, 80, 7);
}

TEST_F(ScreenTest, OpenWindowWithImpossibleRectangleStillBlanksItsRows) {
  pc.console().SetWindow(1, 6, 80, 24);
  for (int row = 1; row <= 19; ++row) pc.console().WriteLine("text");
  WindowRec w;
  w.X1 = 50;
  w.X2 = 10;  // empty: ignored by the console
  w.Y1 = 8;
  w.Y2 = 9;
  OpenWindow(pc.machine, w);
  // The console ignores the rectangle and keeps the old window, but ClearRows goes by Y1 and Y2
  // alone, so rows 8 and 9 are blanked across the screen.
  EXPECT_EQ(pc.console().Window(), (Rect{1, 6, 80, 24}));
  EXPECT_EQ(pc.Row(7), "text");
  EXPECT_EQ(pc.Row(8), "");
  EXPECT_EQ(pc.Row(9), "");
  EXPECT_EQ(pc.Row(10), "text");
}

// --- date -------------------------------------------------------------------

struct DateCase {
  // In the order weekday with Sunday as 0, year, month, day.
  DosDate date;
  const char* text;
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, DayDateMonthYear) {
  TestMachine pc;
  pc.dos.today = GetParam().date;
  EXPECT_EQ(DateText(pc.machine), GetParam().text);
}

// The first twelve cases cover the twelve months and the seven weekdays. The weekday is taken from
// the date given, not worked out, and a one-digit day gets no leading blank.
INSTANTIATE_TEST_SUITE_P(
    EveryName, DateTextTest,
    ::testing::Values(DateCase{{3, 1988, 9, 28}, "Wed 28 Sep 1988"},
                      DateCase{{5, 1988, 1, 1}, "Fri 1 Jan 1988"},
                      DateCase{{0, 1989, 2, 12}, "Sun 12 Feb 1989"},
                      DateCase{{1, 1990, 3, 5}, "Mon 5 Mar 1990"},
                      DateCase{{2, 1991, 4, 30}, "Tue 30 Apr 1991"},
                      DateCase{{4, 1992, 5, 7}, "Thu 7 May 1992"},
                      DateCase{{6, 1993, 6, 19}, "Sat 19 Jun 1993"},
                      DateCase{{3, 1994, 7, 13}, "Wed 13 Jul 1994"},
                      DateCase{{1, 1995, 8, 14}, "Mon 14 Aug 1995"},
                      DateCase{{2, 1996, 10, 1}, "Tue 1 Oct 1996"},
                      DateCase{{0, 2026, 11, 29}, "Sun 29 Nov 2026"},
                      DateCase{{2, 2026, 12, 22}, "Tue 22 Dec 2026"},
                      // A five-digit year is cut to fifteen characters.
                      DateCase{{3, 10000, 9, 28}, "Wed 28 Sep 1000"}),
    [](const auto& info) {
      const DosDate& d = info.param.date;
      return "Year" + std::to_string(d.year) + "Month" + std::to_string(d.month) + "Day" +
             std::to_string(d.day);
    });

// --- adapter report and key prompt ------------------------------------------

struct EquipmentCase {
  uint8_t equipment;
  uint8_t code;
  const char* eqpt_line;
};

class VideoEquipmentTest : public ::testing::TestWithParam<EquipmentCase> {};

TEST_P(VideoEquipmentTest, ReportsTheFourLinesAndWaits) {
  TestMachine pc;
  pc.machine.bios = {GetParam().equipment, 7, 32768, 0x60};
  pc.keys().Type("k");
  bool ega = false;
  EXPECT_EQ(VideoEquipment(pc.machine, true, ega), GetParam().code);
  EXPECT_TRUE(ega);
  EXPECT_EQ(pc.Row(1), GetParam().eqpt_line);
  EXPECT_EQ(pc.Row(2), "Mode: 7.");
  EXPECT_EQ(pc.Row(3), "EGA available: yes.");
  EXPECT_EQ(pc.Row(4), "Video buffer: 32768 bytes.");
  EXPECT_EQ(pc.Row(5), "");
  EXPECT_EQ(pc.Row(6), Spaces(22) + "Press any key to proceed, or break.");
  EXPECT_EQ(pc.keys().KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, VideoEquipmentTest,
    ::testing::Values(EquipmentCase{0x00, 0, "Eqpt: undefined (0)."},
                      EquipmentCase{0x10, 1, "Eqpt: color (1)."},
                      EquipmentCase{0x20, 2, "Eqpt: color (2)."},
                      EquipmentCase{0x30, 3, "Eqpt: monochrome (3)."},
                      // Only bits 4 and 5 count.
                      EquipmentCase{0xEF, 2, "Eqpt: color (2)."}),
    [](const auto& info) { return "Equipment" + std::to_string(info.param.equipment); });

TEST_F(ScreenTest, VideoEquipmentWithoutReportIsSilent) {
  pc.machine.bios.ega_info = 0;
  // Starts as true so that the false has to come from the call.
  bool ega = true;
  EXPECT_EQ(VideoEquipment(pc.machine, false, ega), 2);
  EXPECT_FALSE(ega);
  EXPECT_EQ(pc.screen.display.Written(), "");
  EXPECT_EQ(pc.keys().KeyWaits(), 0);
}

TEST_F(ScreenTest, StartupWithReportShowsTheAdapterFirst) {
  pc.keys().Type(" ");
  // The report is gone once the banner is painted, so it is inspected while the key wait holds it
  // on screen.
  pc.console().SetBeforeKeyWait(
      [&] { EXPECT_EQ(pc.Row(1), "Eqpt: color (2)."); });
  BannerRec b = MakeBanner("Holbur (v1.5): Envelope Printer", kNotice);
  ScreenStartup(pc.machine, b, false, true);
  // Also proves that the callback ran; without a wait its check would be skipped silently.
  EXPECT_EQ(pc.keys().KeyWaits(), 1);
  EXPECT_NE(pc.Row(2).find("Holbur"), std::string::npos);
}

struct PromptCase {
  char mode;
  const char* msg;
  std::string written;
};

class PressAnyKeyTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PressAnyKeyTest, MessagePromptAndOneKey) {
  TestMachine pc;
  pc.keys().Type("q");
  PressAnyKey(pc.machine, GetParam().mode, GetParam().msg);
  EXPECT_EQ(pc.screen.display.Written(), GetParam().written);
  EXPECT_EQ(pc.keys().KeysLeft(), 0u);
}

// A macro so that it can join the neighbouring string literals. Its 22 leading blanks are the
// field of 57 less the 35 characters of the prompt.
#define PROMPT "                      Press any key to proceed, or break."
// The mode affects the message alone, so the prompt is centred for 'x' and 'l' as well. Odd
// lengths round down: "Odd" gets a field of 1 + 40 = 41 and so 38 blanks, "Ready." one of 43 and
// so 37.
INSTANTIATE_TEST_SUITE_P(
    Modes, PressAnyKeyTest,
    ::testing::Values(
        PromptCase{'c', "", "\r\n" PROMPT "\r\n"},
        PromptCase{'x', "", "\r\n" PROMPT "\r\n"},
        PromptCase{'c', "Ready.", "\r\n" + std::string(37, ' ') + "Ready.\r\n"
                   PROMPT "\r\n"},
        PromptCase{'C', "Odd", "\r\n" + std::string(38, ' ') + "Odd\r\n"
                   PROMPT "\r\n"},
        PromptCase{'l', "Ready.", "\r\nReady.\r\n" PROMPT "\r\n"}),
    [](const auto& info) {
      const PromptCase& c = info.param;
      return CaseNameFromText(info.index, std::string("Mode") + c.mode + c.msg);
    });
#undef PROMPT

TEST_F(ScreenTest, PressAnyKeyTakesAnExtendedKeyWhole) {
  pc.keys().PressExtended(59);
  pc.keys().Type("z");
  PressAnyKey(pc.machine, 'c', "");
  // If the wait took just the leading zero, the scan code would be read here in place of the z.
  EXPECT_EQ(pc.console().ReadKey(), 'z');
}

TEST_F(ScreenTest, BreakAtThePromptEndsTheProgram) {
  pc.keys().PressBreak();
  EXPECT_EQ(ExitCodeOf([&] { PressAnyKey(pc.machine, 'c', ""); }),
            kBreakExitCode);
  EXPECT_NE(pc.screen.display.Written().find("^C"), std::string::npos);
}

// The half is rounded down: 19 characters give 9 + 40 and 61 give 30 + 40. An empty text gives 40.
TEST(CentringWidthTest, HalfTheTextPlusForty) {
  EXPECT_EQ(CentringWidth("OK to print (y|n)? "), 49);
  EXPECT_EQ(CentringWidth(std::string(61, 'x')), 70);
  EXPECT_EQ(CentringWidth(""), 40);
}

}  // namespace
