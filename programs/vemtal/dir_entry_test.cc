/*
 * Checks the pieces that turn a search result into listing text: the padded display name and its
 * extension, the 8.3 test, the attribute letters and the date. The tests mostly loop over tables
 * of inputs with their expected results, with FakeFile building the search records where one is
 * needed. Names are compared with their trailing blanks, because Ext is cut by length from the
 * padded tail.
 */
#include "programs/vemtal/dir_entry.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_dos.h"

namespace {

// "page.html" fails the 8.3 test with four characters after the dot, so its base is padded to 8
// and ".html" keeps all 5, which gives 13 characters.
TEST(MakeDirEntry, DisplayNames) {
  struct Case {
    // Some literals below are broken after a hex escape, because \x takes in every hex digit that
    // follows: "\x1bE" would be read as one escape.
    const char* host_name;
    const char* name;
    const char* ext;
  } cases[] = {
      {"COMMAND.COM", "COMMAND .COM", ".COM"},
      {"FOO.C", "FOO     .C  ", ".C  "},
      {"README", "README      ", "    "},
      {"ABCDEFGH.TXT", "ABCDEFGH.TXT", ".TXT"},
      {".", "        .   ", ".   "},
      {"..", "        ..  ", "..  "},
      {"a.", "a       .   ", ".   "},
      {"notes.txt", "notes   .txt", ".txt"},
      // Longer host names are shown whole, split at the last ".".
      {"longer_name.txt", "longer_name.txt", ".txt"},
      {"archive.tar.gz", "archive.tar.gz ", ".gz "},
      {"page.html", "page    .html", ".html"},
      {".profile", ".profile    ", "    "},
      {".x", ".x          ", "    "},
      {".config.old", ".config .old", ".old"},
      {"NINECHARS", "NINECHARS    ", "    "},
      // Control characters would reach the printer as commands.
      {"a\x1b" "E.txt", "a?E     .txt", ".txt"},
      {"two\r\nlines\f", "two??lines?    ", "    "},
      {"del\x7f", "del?        ", "    "},
      // UTF-8 names in code page 437, "?" for what it lacks; the 8.3 form
      // counts characters ("\xc3\x9c" is one character, U+00DC).
      {"M\xc3\xbcller.txt", "M\x81ller  .txt", ".txt"},
      {"\xc4\x8c" "apek.txt", "?apek   .txt", ".txt"},
      {"\xc3\x9c" "berh\xc3\xb6ht.txt", "\x9a" "berh\x94ht.txt", ".txt"},
      {"note.\xc3\xa4\xc3\xb6\xc3\xbc", "note    .\x84\x94\x81", ".\x84\x94\x81"},
      {"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4",
       "\x84\x84\x84\x84\x84\x84\x84\x84\x84    ", "    "},  // nine characters
      // A byte that is not UTF-8, and U+0081, which would be a C1 control.
      {"bad\xff.c", "bad?    .c  ", ".c  "},
      {"c1\xc2\x81.c", "c1?     .c  ", ".c  "},
  };
  for (const Case& c : cases) {
    DirEntry entry = MakeDirEntry(FakeFile(c.host_name, 0));
    EXPECT_EQ(entry.Name, c.name) << c.host_name;
    EXPECT_EQ(entry.Ext(), c.ext) << c.host_name;
  }
}

// "ABCDEFGH.TXTX" is already too long at 13 characters, while "A.BCDE" passes the length check and
// fails on its four extension characters.
TEST(FitsEightDotThree, UpToEightThenOneDotAndThree) {
  struct Case {
    const char* name;
    bool fits;
  } cases[] = {
      {".", true},           {"..", true},          {"...", false},
      {"", false},           {"A", true},           {"ABCDEFGH", true},
      {"ABCDEFGHI", false},  {"A.", true},          {"A.B", true},
      {"A.BCD", true},       {"A.BCDE", false},     {"ABCDEFGH.TXT", true},
      {"ABCDEFGHI.T", false}, {"A.B.C", false},     {".X", false},
      {"AB..", false},       {"ABCDEFGH.TXTX", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsEightDotThree(c.name), c.fits) << c.name;
}

// The size is above 2^32, so cutting it to 32 bits on the way would show. 0x21 is 1 + 32, the bits
// of R and A.
TEST(MakeDirEntry, KeepsSizeTimeAndAttributeLetters) {
  SearchRec found = FakeFile("BIG.DAT", 5'000'000'000LL, 2000, 1, 1, 23, 59, 0x21);
  DirEntry entry = MakeDirEntry(found);
  EXPECT_EQ(entry.Size, 5'000'000'000LL);
  EXPECT_EQ(entry.Time, found.time);
  EXPECT_EQ(entry.Attr(), "RA");
}

// 0x27 is 1 + 2 + 4 + 32 and gives exactly four letters; 0x3F sets all six bits, so D and A drop
// off the end.
TEST(AttrLetters, InFixedOrderAtMostFour) {
  struct Case {
    uint8_t attr;
    const char* letters;
  } cases[] = {{0x00, ""},     {0x01, "R"},    {0x02, "H"},    {0x04, "S"},
               {0x08, "L"},    {0x10, "D"},    {0x20, "A"},    {0x27, "RHSA"},
               {0x36, "HSDA"}, {0x1F, "RHSL"}, {0x3F, "RHSL"}, {0x30, "DA"}};
  // The cast prints the failing attribute as a number; a uint8_t would be streamed as a character.
  for (const Case& c : cases) EXPECT_EQ(AttrLetters(c.attr), c.letters) << int(c.attr);
}

// 2107 is the last year the seven bits hold (1980 + 127), and its "12-31-207" is the longest text,
// 9 characters.
TEST(EntryDate, MonthDayYearLessNineteenHundred) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {{1988, 3, 5, " 3- 5-88"},  {1988, 12, 31, "12-31-88"},
               {2000, 1, 1, " 1- 1-100"}, {1980, 1, 1, " 1- 1-80"},
               {2107, 12, 31, "12-31-207"}, {2026, 10, 9, "10- 9-126"}};
  // The time of day, 13:30, sits in the low 16 bits and must leave the date text unchanged.
  for (const Case& c : cases)
    EXPECT_EQ(EntryDate(FakeFile("X", 0, c.year, c.month, c.day, 13, 30).time), c.text);
}

}  // namespace
