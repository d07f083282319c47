/*
 * Runs the file opening, listing and name functions on a simulated PC and compares what reached
 * the screen and keyboard with worked-out values. In most tests a fresh TestMachine gets its files
 * and typed keys first; then the function runs, and the text written, the screen rows, the key
 * waits and the keys left over are checked. Calls that may end the program go through ExitCodeOf,
 * which gives -1 when the call returned. Tables hold the cases where only the input differs, above
 * all the page arithmetic of ShowTextFile.
 */
#include "library/file_view.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/testing/case_names.h"
#include "platform/testing/test_machine.h"

namespace {

// How often `piece` occurs in `text`.
int Count(const std::string& text, const std::string& piece) {
  int count = 0;
  // The search goes on behind each match, so matches do not overlap. `piece` must not be empty,
  // because the search advances by its length.
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

// --- text files -------------------------------------------------------------

TEST(OpenTextFileTest, OpensAGivenNameWithoutAsking) {
  // The name has 108 characters. Its first 64 form the last case, which names no file, so a name
  // cut on the way would fail to open.
  const std::string long_name =
      "C:\\" + std::string(70, 'd') + "\\" + std::string(30, 'f') + ".TXT";
  const struct {
    std::string name;
    bool opens;
  } cases[] = {{"notes.txt", true},
               {"NOTES.TXT", true},
               {"missing.txt", false},
               {"locked.txt", false},
               {long_name, true},  // not cut to 64 characters
               {long_name.substr(0, 64), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps the written text and the key waits of one case out of the
    // next.
    TestMachine pc;
    pc.dos.AddFile("notes.txt", "first line\r\n");
    pc.dos.AddFile("locked.txt", "x");
    pc.dos.FailOpen("locked.txt", kDosAccessDenied);
    pc.dos.AddFile(long_name, "deep\r\n");
    DosResult<std::unique_ptr<TextFile>> f = OpenTextFile(pc.machine, c.name);
    EXPECT_EQ(f.Ok(), c.opens);
    EXPECT_EQ(f.value != nullptr, c.opens);
    if (c.opens) {
      // The name is kept as given: "NOTES.TXT" opens the file added as "notes.txt" and is still
      // reported in capitals.
      EXPECT_EQ(f.value->Name(), c.name);
    }
    // A name that was given must cause no prompt and no key wait, even when the open fails.
    EXPECT_EQ(pc.screen.display.Written(), "");
    EXPECT_EQ(pc.keys().KeyWaits(), 0);
  }
}

TEST(OpenTextFileTest, EmptyNameAsksOnce) {
  const std::string long_name = std::string(90, 'a') + ".txt";
  const struct {
    std::string typed;
    bool opens;
    const char* first_line;
  } cases[] = {{"notes.txt\r", true, "first line"},
               {"nope\r", false, ""},
               {long_name + "\r", true, "long"},  // not cut to 64
               {"\r", true, "from stdin"}};  // empty name: standard input
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestMachine pc;
    pc.dos.AddFile("notes.txt", "first line\r\n");
    pc.dos.AddFile(long_name, "long\r\n");
    pc.dos.AddFile("", "from stdin\r\n");
    pc.keys().Type(c.typed);
    DosResult<std::unique_ptr<TextFile>> f = OpenTextFile(pc.machine, "");
    // ASSERT ends the test here, since the value read below would be null after a failed open.
    ASSERT_EQ(f.Ok(), c.opens);
    // One prompt takes the whole answer with its Enter, and a name that fails to open is not asked
    // for again.
    EXPECT_EQ(pc.keys().KeysLeft(), 0u);
    EXPECT_EQ(Count(pc.screen.display.Written(), "Enter complete filespec: "),
              1);
    // rfind from position 0 can match only at the start of the row, so whatever follows the prompt
    // there does not matter.
    EXPECT_EQ(pc.Row(1).rfind("Enter complete filespec:", 0), 0u);
    if (c.opens) {
      EXPECT_EQ(f.value->ReadLine(80), c.first_line);
    }
  }
}

// --- listing a file ---------------------------------------------------------

const char kPagePrompt[] = "Press any key to proceed.";

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

struct PagingCase {
  int top, bottom;  // window rows
  int lines;        // in the file
  int pauses;
};

class ShowTextFilePagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ShowTextFilePagingTest, PausesAfterEachPageAndAtTheEnd) {
  const PagingCase& c = GetParam();
  TestMachine pc;
  pc.dos.AddFile("list.txt", NumberedLines(c.lines));
  // One key for each pause; a further key is never read.
  pc.keys().Type(std::string(c.pauses, ' ') + "x");
  WindowRec w;
  w.Y1 = static_cast<uint8_t>(c.top);
  w.Y2 = static_cast<uint8_t>(c.bottom);
  EXPECT_EQ(ExitCodeOf([&] { ShowTextFile(pc.machine, "list.txt", 't', w); }),
            -1);
  EXPECT_EQ(pc.keys().KeyWaits(), c.pauses);
  // The "x" must still be there. A pause too many would take it, and one too few would leave a
  // space as well.
  EXPECT_EQ(pc.keys().KeysLeft(), 1u);
  EXPECT_EQ(Count(pc.screen.display.Written(), kPagePrompt), c.pauses);
  if (c.lines > 0) {
    EXPECT_NE(pc.screen.display.Written().find(
                  "line " + std::to_string(c.lines) + "\r\n"),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShowTextFilePagingTest,
                         ::testing::Values(PagingCase{1, 25, 0, 1},
                                           PagingCase{1, 25, 1, 1},
                                           PagingCase{1, 25, 23, 1},
                                           PagingCase{1, 25, 24, 2},
                                           PagingCase{1, 25, 46, 2},
                                           PagingCase{1, 25, 47, 3},
                                           PagingCase{6, 25, 18, 1},
                                           PagingCase{6, 25, 19, 2},
                                           PagingCase{6, 25, 37, 3},
                                           PagingCase{6, 8, 3, 3},
                                           // Windows too small to page
                                           // pause after every line.
                                           PagingCase{6, 7, 3, 3},
                                           PagingCase{6, 6, 3, 3}),
                         [](const auto& info) {
                           const PagingCase& c = info.param;
                           return "Rows" + std::to_string(c.top) + "To" + std::to_string(c.bottom) +
                                  "With" + std::to_string(c.lines) + "Lines";
                         });

TEST(ShowTextFileTest, PromptLineInPromptColoursIsTakenAwayAfterTheKey) {
  TestMachine pc;
  pc.dos.AddFile("two.txt", "alpha\r\nbeta\r\n");
  pc.keys().Type("k");
  WindowRec w;  // rows 6 to 25
  w.NormalAttr = 0x17;
  w.PromptAttr = 0x1E;
  // Set by the callback and checked after the call; without it the checks inside would pass
  // unnoticed if no key wait happened.
  bool paused = false;
  // Runs while the prompt still stands. The cursor was on row 8 after "beta", and the line break
  // before the prompt moved it to row 9, which leaves row 8 blank.
  pc.console().SetBeforeKeyWait([&] {
    paused = true;
    EXPECT_EQ(pc.Row(6), "alpha");
    EXPECT_EQ(pc.Row(7), "beta");
    EXPECT_EQ(pc.Row(8), "");
    EXPECT_EQ(pc.Row(9), std::string(27, ' ') + kPagePrompt);
    // 27 leading blanks and the 25 characters of the prompt end at column 52, so the blanks carry
    // the prompt's colours too.
    for (int column = 1; column <= 52; ++column)
      EXPECT_EQ(pc.screen.AttrAt(column, 9), 0x1E) << column;
    EXPECT_EQ(pc.console().Attribute(), 0x17);  // no echo in prompt colours
  });
  ShowTextFile(pc.machine, "two.txt", 't', w);
  EXPECT_TRUE(paused);
  // The prompt line is gone: the blank row below it moved up.
  EXPECT_EQ(pc.Row(9), "");
  // Attribute 7 shows that an untouched row moved up; a row filled in the window's colours would
  // have 0x17, and the prompt's own 0x1E.
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(pc.screen.AttrAt(column, 9), 7) << column;
  EXPECT_EQ(pc.console().WhereX(), 1);
  // WhereY counts from the window's top: the prompt stood on screen row 9, which is window row 4,
  // and the line break leads to 5.
  EXPECT_EQ(pc.console().WhereY(), 5);  // a line break after the deletion
  EXPECT_EQ(pc.console().Window(), (Rect{1, 6, 80, 25}));
  EXPECT_EQ(pc.console().Attribute(), 0x17);
  EXPECT_EQ(pc.screen.AttrAt(1, 6), 0x17);
}

TEST(ShowTextFileTest, EachPauseEndsWithTheDeletionAndALineBreak) {
  TestMachine pc;
  pc.dos.AddFile("page.txt", NumberedLines(4));
  pc.keys().Type("ab");
  WindowRec w;
  w.Y1 = 10;
  w.Y2 = 13;  // pauses after every 2 lines
  ShowTextFile(pc.machine, "page.txt", 't', w);
  // Both prompts stood on the bottom row; each was deleted and the line
  // break after it scrolled the window, leaving only the last line.
  const char* rows[] = {"line 4", "", "", ""};
  for (int row = 10; row <= 13; ++row)
    EXPECT_EQ(pc.Row(row), rows[row - 10]) << row;
  EXPECT_EQ(pc.console().WhereY(), 4);
  EXPECT_EQ(pc.keys().KeysLeft(), 0u);
}

TEST(ShowTextFileTest, LongLinesAreCutToEighty) {
  TestMachine pc;
  pc.dos.AddFile("wide.txt", std::string(85, 'x') + "yyyy\r\nnext\r\n");
  pc.keys().Type(" ");
  WindowRec w;
  w.Y1 = 1;
  // Listing mode writes no prompt. That matters for the search for 'y' below, which would
  // otherwise find the one in "any key".
  ShowTextFile(pc.machine, "wide.txt", 'L', w);
  const std::string& written = pc.screen.display.Written();
  // The 9 characters beyond column 80 are dropped, not handed to the next read, so "next" follows
  // directly.
  EXPECT_NE(written.find(std::string(80, 'x') + "\r\nnext\r\n"),
            std::string::npos);
  EXPECT_EQ(written.find(std::string(81, 'x')), std::string::npos);
  EXPECT_EQ(written.find('y'), std::string::npos);
  EXPECT_EQ(pc.Row(1), std::string(80, 'x'));
}

TEST(ShowTextFileTest, ListingModeWaitsOnceWithoutPrompt) {
  for (char mode : {'L', 'l'}) {
    TestMachine pc;
    pc.dos.AddFile("long.txt", NumberedLines(60));
    pc.keys().PressExtended(81);  // taken whole
    pc.keys().Type("z");
    WindowRec w;
    ShowTextFile(pc.machine, "long.txt", mode, w);
    EXPECT_EQ(pc.keys().KeyWaits(), 1);
    // If the pause had taken only part of the extended key, its remainder would be read here
    // instead of 'z'.
    EXPECT_EQ(pc.console().ReadKey(), 'z');
    EXPECT_EQ(Count(pc.screen.display.Written(), kPagePrompt), 0);
    EXPECT_EQ(pc.Row(24), "line 60");
  }
}

TEST(ShowTextFileTest, MissingFileIsARunTimeError) {
  TestMachine pc;
  WindowRec w;
  EXPECT_EQ(ExitCodeOf([&] { ShowTextFile(pc.machine, "gone.txt", 't', w); }),
            kFileNotFound);
  // No file of this name is added, so the forced error has to win over "file not found".
  pc.dos.FailOpen("locked.txt", kDosAccessDenied);
  EXPECT_EQ(
      ExitCodeOf([&] { ShowTextFile(pc.machine, "locked.txt", 't', w); }),
      kAccessDenied);
}

// --- information files ------------------------------------------------------

struct InfoCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool first_present;
  bool second_present;
  int exit_code;       // -1: returned
  const char* shown;   // first line in the window, "" when none
};

class ShowInfoFileTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ShowInfoFileTest, ShowsTheFirstThatOpensOrAborts) {
  const InfoCase& c = GetParam();
  TestMachine pc;
  if (c.first_present) pc.dos.AddFile("Quopel.Txt", "Local help\r\n");
  if (c.second_present)
    pc.dos.AddFile("\\Print\\Quopel.Txt", "Installed help\r\n");
  pc.keys().Type(" ");
  WindowRec w;  // rows 6 to 25
  int code = ExitCodeOf([&] {
    ShowInfoFile(pc.machine, "Quopel.Txt", "\\Print\\Quopel.Txt", w);
  });
  EXPECT_EQ(code, c.exit_code);
  const std::string& written = pc.screen.display.Written();
  EXPECT_EQ(written.find("Enter complete filespec"), std::string::npos);
  if (c.exit_code == 1) {
    // Comparing the whole output shows that neither failed open left anything on the screen before
    // the message.
    EXPECT_EQ(written,
              "Information file Quopel.Txt not available, aborting.\r\n");
    EXPECT_EQ(pc.keys().KeyWaits(), 0);
    return;
  }
  EXPECT_EQ(pc.Row(6), c.shown);
  EXPECT_EQ(Count(written, kPagePrompt), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShowInfoFileTest,
    ::testing::Values(InfoCase{"Both", true, true, -1, "Local help"},
                      InfoCase{"FirstOnly", true, false, -1, "Local help"},
                      InfoCase{"SecondOnly", false, true, -1,
                               "Installed help"},
                      InfoCase{"Neither", false, false, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without keys (standard input used up) every pause goes on: the whole
// file is listed and the display returns, in both modes.
TEST(ShowTextFileTest, AtTheEndOfTheInputTheWholeFileIsListed) {
  for (char mode : {kListPaged, kListWhole}) {
    SCOPED_TRACE(mode);
    TestMachine pc;
    pc.dos.AddFile("list.txt", NumberedLines(47));
    WindowRec w;
    w.Y1 = 1;
    EXPECT_EQ(ExitCodeOf([&] { ShowTextFile(pc.machine, "list.txt", mode, w); }),
              -1);
    EXPECT_EQ(pc.keys().KeyWaits(), mode == kListWhole ? 1 : 3);
    EXPECT_NE(pc.screen.display.Written().find("line 47\r\n"),
              std::string::npos);
    EXPECT_EQ(pc.screen.display.Written().find("^C"), std::string::npos);
  }
}

TEST(ShowInfoFileEmptyTest, EmptyFileStillPauses) {
  TestMachine pc;
  pc.dos.AddFile("Vemtal.Txt", "");
  pc.keys().Type(" ");
  WindowRec w;
  EXPECT_EQ(ExitCodeOf([&] {
              ShowInfoFile(pc.machine, "Vemtal.Txt", "\\Print\\Vemtal.Txt", w);
            }),
            -1);
  // No line is read, so this is the pause after the loop, which does not depend on the line count.
  EXPECT_EQ(pc.keys().KeyWaits(), 1);
  EXPECT_EQ(Count(pc.screen.display.Written(), kPagePrompt), 1);
}

// --- bare file names --------------------------------------------------------

struct BareCase {
  const char* name;
  const char* bare;
};

class BareFileNameTest : public ::testing::TestWithParam<BareCase> {};

TEST_P(BareFileNameTest, DropsDriveAndDirectories) {
  EXPECT_EQ(BareFileName(GetParam().name), GetParam().bare);
}

// The backslash is cut first, then the slash: "\dir\sub/name.ext" becomes "sub/name.ext", then
// "name.ext". Only the first colon counts, so "a:b:c" keeps "B:C". The literal with \x81 is split
// because the hex escape would otherwise take in the "be" that follows.
INSTANTIATE_TEST_SUITE_P(
    Names, BareFileNameTest,
    ::testing::Values(BareCase{"D:\\WORK\\TOOLS\\scan.pas", "SCAN.PAS"},
                      BareCase{"a:list.pas", "LIST.PAS"},
                      BareCase{"plain.Txt", "PLAIN.TXT"},
                      BareCase{"\\dir\\sub/name.ext", "NAME.EXT"},
                      BareCase{"dir/sub\\name.ext", "NAME.EXT"},
                      BareCase{"b:", ""},
                      BareCase{"c:\\dir\\", ""},
                      BareCase{"a:b:c", "B:C"},
                      BareCase{"", ""},
                      BareCase{"\x81" "ber.txt", "\x81" "BER.TXT"}),
    [](const auto& info) { return CaseNameFromText(info.index, info.param.name); });

TEST(BareFileNameLongTest, LongNamesAreKeptWhole) {
  const std::string name(100, 'n');
  EXPECT_EQ(BareFileName("C:\\deep\\" + name), std::string(100, 'N'));
}

}  // namespace
