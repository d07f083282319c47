#include "programs/prnview/character_sets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

// The twelve codes as each set prints them, as Unicode text.
std::string Printed(int set) {
  std::string text;
  for (char c : std::string("#$@[\\]^`{|}~")) text += Cp437Utf8(InSet(set, static_cast<uint8_t>(c)));
  return text;
}

TEST(CharacterSetsTest, EachSetPrintsItsLetters) {
  const struct {
    int set;
    std::string printed;
  } cases[] = {
      {0, "#$@[\\]^`{|}~"},
      {1, "#$\u00e0\u00b0\u00e7\u00a7^`\u00e9\u00f9\u00e8~"},  // no diaeresis in 437
      {2, "#$\u00a7\u00c4\u00d6\u00dc^`\u00e4\u00f6\u00fc\u00df"},
      {3, "\u00a3$@[\\]^`{|}~"},
      {5, "#$\u00c9\u00c4\u00d6\u00c5\u00dc\u00e9\u00e4\u00f6\u00e5\u00fc"},
      {8, "#$@[\u00a5]^`{|}~"},
      {12, "#$\u00e1\u00a1\u00d1\u00bf\u00e9\u00fc\u00ed\u00f1\u00f3\u00fa"},
      {64, "#$@[\\]^`{|}~"},  // a set it does not have: the USA's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Printed(c.set), c.printed);
  }
  // Other codes are as they are.
  EXPECT_EQ(InSet(2, 'A'), 'A');
  EXPECT_EQ(InSet(2, 0xC9), 0xC9);
}

}  // namespace
