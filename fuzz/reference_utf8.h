#ifndef FUZZ_REFERENCE_UTF8_H_
#define FUZZ_REFERENCE_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// A strict UTF-8 decoder written from the table of well-formed byte
// sequences, kept apart from the product's decoder so that the fuzz
// targets can hold one against the other.

struct ReferenceChar {
  bool valid = false;      // the bytes start with a well-formed character
  char32_t code_point = 0;
  std::size_t length = 0;  // its bytes when valid
};

// The bytes a character with this first byte has: 1 for ASCII, 2 to 4 for
// the lead bytes of well-formed sequences, 0 for any other byte.
inline std::size_t ReferenceLength(uint8_t lead) {
  if (lead <= 0x7F) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

inline bool IsContinuation(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

inline ReferenceChar ReferenceDecode(std::string_view text) {
  if (text.empty()) return {};
  uint8_t lead = static_cast<uint8_t>(text[0]);
  std::size_t length = ReferenceLength(lead);
  if (length == 0 || text.size() < length) return {};
  if (length == 1) return {true, lead, 1};
  // The second byte's range narrows after four of the lead bytes: this
  // shuts out overlong forms, surrogates and values past U+10FFFF.
  uint8_t low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  uint8_t second = static_cast<uint8_t>(text[1]);
  if (second < low || second > high) return {};
  char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (!IsContinuation(b)) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {true, cp, length};
}

#endif  // FUZZ_REFERENCE_UTF8_H_
