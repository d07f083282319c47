/*
 * Checks that sequences put together at compile time from codes, letters, numbers and text hold
 * exactly the bytes to send, zeros included.
 */
#include "library/control_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(ControlSequenceTest, ReadsAsTheManualsWriteIt) {
  constexpr ControlSequence kLineSpacing = Esc('A', 12);
  constexpr ControlSequence kWideOff = Esc('W', 0);
  constexpr ControlSequence kPrintMode = Esc("R,101,$");
  constexpr ControlSequence kJoined = Code(29) + Esc('c') + Esc('X', 0, 'P');
  // The literal is split because a hex escape would take the A as another digit.
  EXPECT_EQ(kLineSpacing.Bytes(), "\x1b" "A\x0c"s);
  EXPECT_EQ(kWideOff.Bytes(), "\x1bW\0"s);  // the 0 is a byte, not an end
  EXPECT_EQ(kPrintMode.Bytes(), "\x1bR,101,$"s);
  EXPECT_EQ(kJoined.Bytes(), "\x1d\x1b" "c\x1bX\0P"s);
  EXPECT_TRUE(ControlSequence().Empty());
  EXPECT_FALSE(Code(0).Empty());
}

}  // namespace
