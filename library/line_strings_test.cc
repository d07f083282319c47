/*
 * Checks the line helpers at the edges of their ranges: positions before the start and past the
 * end, results over the line limit, and bytes without a capital.
 */
#include "library/line_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineStringsTest, InsertAtPositionsFromOne) {
  const struct {
    const char* line;
    const char* piece;
    int position;
    std::string result;
  } cases[] = {
      {"bcd", "a", 1, "abcd"},
      {"abd", "c", 3, "abcd"},
      {"abc", "d", 4, "abcd"},
      {"abc", "z", 9, "abcz"},  // past the end appends
      {"abc", "z", 0, "zabc"},  // before the start inserts at the start
      {"", "", 1, ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    InsertAt(line, c.piece, c.position);
    EXPECT_EQ(line, c.result) << c.line << " + " << c.piece << " at "
                              << c.position;
  }
}

TEST(LineStringsTest, InsertAtKeepsEightyCharacters) {
  // 79 characters and 2 more make 81, so the last 'x' falls off and 78 stay.
  std::string line(79, 'x');
  InsertAt(line, "ab", 1);
  EXPECT_EQ(line, "ab" + std::string(78, 'x'));
}

TEST(LineStringsTest, DeleteAtRemovesWhatIsThere) {
  const struct {
    const char* line;
    int position, count;
    const char* result;
  } cases[] = {
      {"abcdef", 1, 2, "cdef"}, {"abcdef", 5, 2, "abcd"},
      {"abcdef", 6, 3, "abcde"}, {"abcdef", 7, 2, "abcdef"},
      {"abcdef", 0, 2, "abcdef"}, {"abcdef", 2, 0, "abcdef"},
  };
  // In six characters, position 5 with count 2 ends exactly at the end, 6 with 3 reaches beyond
  // it, and 7 starts behind it.
  for (const auto& c : cases) {
    std::string line = c.line;
    DeleteAt(line, c.position, c.count);
    EXPECT_EQ(line, c.result) << c.line << " " << c.position << "," << c.count;
  }
}

TEST(LineStringsTest, CutToAndUpperCase) {
  EXPECT_EQ(CutTo("abcdef", 3), "abc");
  EXPECT_EQ(CutTo("ab", 3), "ab");
  // The byte 0x81 stays as it is, while the 'x' after it is raised.
  EXPECT_EQ(UpperCase("a:\\Zz9_\x81x"), "A:\\ZZ9_\x81X");
}

}  // namespace
