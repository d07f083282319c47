#include "programs/vemtal/dir_entry.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_dos.h"

namespace {

TEST(MakeDirEntry, DisplayNames) {
  struct Case {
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
  };
  for (const Case& c : cases) {
    DirEntry entry = MakeDirEntry(FakeFile(c.host_name, 0));
    EXPECT_EQ(entry.Name, c.name) << c.host_name;
    EXPECT_EQ(entry.Ext, c.ext) << c.host_name;
  }
}

TEST(MakeDirEntry, KeepsSizeTimeAndAttributeLetters) {
  SearchRec found = FakeFile("BIG.DAT", 5'000'000'000LL, 2000, 1, 1, 23, 59, 0x21);
  DirEntry entry = MakeDirEntry(found);
  EXPECT_EQ(entry.Size, 5'000'000'000LL);
  EXPECT_EQ(entry.Time, found.time);
  EXPECT_EQ(entry.Attr, "RA");
}

TEST(AttrLetters, InFixedOrderAtMostFour) {
  struct Case {
    uint8_t attr;
    const char* letters;
  } cases[] = {{0x00, ""},     {0x01, "R"},    {0x02, "H"},    {0x04, "S"},
               {0x08, "L"},    {0x10, "D"},    {0x20, "A"},    {0x27, "RHSA"},
               {0x36, "HSDA"}, {0x1F, "RHSL"}, {0x3F, "RHSL"}, {0x30, "DA"}};
  for (const Case& c : cases) EXPECT_EQ(AttrLetters(c.attr), c.letters) << int(c.attr);
}

TEST(EntryDate, MonthDayYearLessNineteenHundred) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {{1988, 3, 5, " 3- 5-88"},  {1988, 12, 31, "12-31-88"},
               {2000, 1, 1, " 1- 1-100"}, {1980, 1, 1, " 1- 1-80"},
               {2107, 12, 31, "12-31-207"}, {2026, 10, 9, "10- 9-126"}};
  for (const Case& c : cases)
    EXPECT_EQ(EntryDate(FakeFile("X", 0, c.year, c.month, c.day, 13, 30).time), c.text);
}

}  // namespace
