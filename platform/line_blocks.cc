/*
 * Turns 64 bytes into bit masks, bit i for byte i, either byte by byte or in two AVX2 loads. Both
 * gather feeds, returns and stops first, then combine them with the same shifts. Neither looks
 * outside its block, so a 13 10 split across two blocks gives an end in each and no pair.
 */
#include "platform/line_blocks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

BlockBits LookAtBlock(const char* bytes) {
  std::uint64_t feeds = 0;
  std::uint64_t returns = 0;
  std::uint64_t stops = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    unsigned char ch = static_cast<unsigned char>(bytes[i]);
    std::uint64_t bit = std::uint64_t{1} << i;
    if (ch == '\n') feeds |= bit;
    if (ch == '\r') returns |= bit;
    if (ch == 26 || ch >= 128) stops |= bit;
  }
  // The left shift moves each 13 onto the byte behind it and so drops that 10: 13 10 10 13 at
  // bytes 10 to 13 gives ends 10, 12 and 13, pair 10.
  return {returns | (feeds & ~(returns << 1)), stops, returns & (feeds >> 1)};
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) BlockBits LookAtBlockAvx2(const char* bytes) {
  const __m256i line_feed = _mm256_set1_epi8('\n');
  const __m256i carriage_return = _mm256_set1_epi8('\r');
  const __m256i end_of_file = _mm256_set1_epi8(26);
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
  auto both = [](int low_bits, int high_bits) {
    // Through unsigned first: a match at byte 31 makes the int negative, and widening that
    // directly would set bits 32 to 63 too.
    return static_cast<std::uint64_t>(static_cast<unsigned>(low_bits)) |
           static_cast<std::uint64_t>(static_cast<unsigned>(high_bits)) << 32;
  };
  std::uint64_t feeds = both(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, line_feed)),
                             _mm256_movemask_epi8(_mm256_cmpeq_epi8(high, line_feed)));
  std::uint64_t returns =
      both(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, carriage_return)),
           _mm256_movemask_epi8(_mm256_cmpeq_epi8(high, carriage_return)));
  // A byte's own top bit marks 128 and above.
  std::uint64_t stops =
      both(_mm256_movemask_epi8(_mm256_or_si256(low, _mm256_cmpeq_epi8(low, end_of_file))),
           _mm256_movemask_epi8(_mm256_or_si256(high, _mm256_cmpeq_epi8(high, end_of_file))));
  return {returns | (feeds & ~(returns << 1)), stops, returns & (feeds >> 1)};
}

bool CpuHasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
// Keeps callers linking on other processors, with the same bits.
BlockBits LookAtBlockAvx2(const char* bytes) { return LookAtBlock(bytes); }
bool CpuHasAvx2() { return false; }
#endif
