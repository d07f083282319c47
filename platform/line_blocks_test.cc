#include "platform/line_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every way gives the bits of the byte-at-a-time look, on blocks of every
// mix of the bytes that matter; a line feed behind a carriage return is
// no end of its own, one behind another byte is.
TEST(LineBlocks, EveryWayGivesTheSameBits) {
  const char kBytes[] = {'a', ' ', '\n', '\r', 26, '\t', '\x80', '\xc3', '\xff', '\x7f', 0};
  std::mt19937 random(64);
  for (int block = 0; block < 20000; ++block) {
    char bytes[kBlock];
    for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
    BlockBits one = LookAtBlock(bytes);
    BlockBits sse2 = LookAtBlockSse2(bytes);
    EXPECT_EQ(sse2.ends, one.ends) << block;
    EXPECT_EQ(sse2.stops, one.stops) << block;
    EXPECT_EQ(sse2.pairs, one.pairs) << block;
    if (HasAvx2()) {
      BlockBits avx2 = LookAtBlockAvx2(bytes);
      EXPECT_EQ(avx2.ends, one.ends) << block;
      EXPECT_EQ(avx2.stops, one.stops) << block;
      EXPECT_EQ(avx2.pairs, one.pairs) << block;
    }
  }
  std::string crlf(kBlock, 'a');
  crlf.replace(10, 4, "\r\n\n\r");
  crlf[kBlock - 1] = '\r';
  BlockBits bits = LookAtBlock(crlf.data());
  EXPECT_EQ(bits.ends, (std::uint64_t{1} << 10) | (std::uint64_t{1} << 12) |
                           (std::uint64_t{1} << 13) | (std::uint64_t{1} << 63));
  EXPECT_EQ(bits.stops, 0u);
  EXPECT_EQ(bits.pairs, std::uint64_t{1} << 10) << "the last 13's byte behind is not looked at";
}

}  // namespace
