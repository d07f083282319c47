#ifndef PLATFORM_LINE_BLOCKS_H_
#define PLATFORM_LINE_BLOCKS_H_

#include <cstddef>
#include <cstdint>

// A text file's bytes looked at 64 at a time, one bit a byte, for the line
// ends that TextFile::NextLine takes inline: each way gives the same bits,
// the fastest the processor has doing the most at once.

constexpr std::size_t kBlock = 64;

struct BlockBits {
  std::uint64_t ends;   // 13, and 10 not behind a 13 of the block
  std::uint64_t stops;  // 26 and the bytes of 128 or more
  std::uint64_t pairs;  // the 13s with a 10 behind them in the block
};

// The 64 bytes at `bytes`, one at a time.
BlockBits LookAtBlock(const char* bytes);
// 16 at a time where there is SSE2 (else as LookAtBlock); inline.
inline BlockBits LookAtBlockSse2(const char* bytes);
// 32 at a time; only where HasAvx2().
BlockBits LookAtBlockAvx2(const char* bytes);
bool CpuHasAvx2();
inline bool HasAvx2() {
  static const bool kHas = CpuHasAvx2();  // the processor is asked once
  return kHas;
}

#if defined(__SSE2__)
#include <emmintrin.h>

inline BlockBits LookAtBlockSse2(const char* bytes) {
  std::uint64_t feeds = 0;
  std::uint64_t returns = 0;
  std::uint64_t stops = 0;
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i carriage_return = _mm_set1_epi8('\r');
  const __m128i end_of_file = _mm_set1_epi8(26);
  auto bits = [](__m128i lanes) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lanes)));
  };
#pragma GCC unroll 4
  for (std::size_t i = 0; i < kBlock; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    feeds |= bits(_mm_cmpeq_epi8(v, line_feed)) << i;
    returns |= bits(_mm_cmpeq_epi8(v, carriage_return)) << i;
    // A byte's own top bit marks 128 and above.
    stops |= bits(_mm_or_si128(v, _mm_cmpeq_epi8(v, end_of_file))) << i;
  }
  return {returns | (feeds & ~(returns << 1)), stops, returns & (feeds >> 1)};
}
#else
inline BlockBits LookAtBlockSse2(const char* bytes) { return LookAtBlock(bytes); }
#endif

#endif  // PLATFORM_LINE_BLOCKS_H_
