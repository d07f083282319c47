#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Codes 0-31: the picture characters the PC shows for control codes.
constexpr char32_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Codes 128-255.
constexpr char32_t kHighGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kHouse = 0x2302;  // code 127

// Holds each glyph already encoded, so that Cp437Utf8 can return a view of stored text and not
// build a string per call.
struct Utf8Table {
  std::array<std::string, 256> glyphs;
  Utf8Table() {
    for (int code = 0; code < 256; ++code)
      AppendUtf8(glyphs[code], Cp437ToUnicode(static_cast<uint8_t>(code)));
  }
};

// (code point, code) for every non-ASCII glyph, sorted by code point.
using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 32 + 1 + 128>;

ReverseTable BuildReverseTable() {
  ReverseTable table{};
  std::size_t n = 0;
  for (int code = 1; code < 32; ++code)
    table[n++] = {kLowGlyphs[code], static_cast<uint8_t>(code)};
  table[n++] = {kHouse, 127};
  for (int code = 128; code < 256; ++code)
    table[n++] = {kHighGlyphs[code - 128], static_cast<uint8_t>(code)};
  // Codes 1-31, 127 and 128-255 make n = 160. Sorting stops there, so the last of the 161 slots
  // stays free for the sentinel.
  std::sort(table.begin(), table.begin() + n);
  // The blank glyph of code 0 stays out: U+0020 is the space, code 32.
  table[n] = {0x10FFFF + 1, 0};
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return kHouse;
  if (code < 128) return code;
  return kHighGlyphs[code - 128];
}

std::string_view Cp437Utf8(uint8_t code) {
  // Never destroyed: a drawing thread may still use it while the process
  // exits.
  static const Utf8Table& table = *new Utf8Table;
  return table.glyphs[code];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int UnicodeToCp437(char32_t cp) {
  // U+007F is left to the table, which lacks it, so it gives -1: code 127 shows the house, U+2302.
  if (cp < 0x7F) return static_cast<int>(cp);
  static const ReverseTable table = BuildReverseTable();
  auto end = table.end() - 1;  // the last slot is a sentinel
  // Codes in the table start at 1, so pairing cp with 0 finds its entry and does not land past it.
  auto it = std::lower_bound(table.begin(), end, std::make_pair(cp, uint8_t{0}));
  if (it == end || it->first != cp) return -1;
  return it->second;
}

namespace {

// Bytes a UTF-8 character starting with `lead` has, or 0 for a byte that
// cannot start one.
std::size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 only values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Utf8Char DecodeUtf8Char(std::string_view text) {
  if (text.empty()) return {Utf8Char::kIncomplete, 0, 0};
  uint8_t lead = static_cast<uint8_t>(text[0]);
  std::size_t length = Utf8Length(lead);
  if (length == 0) return {Utf8Char::kInvalid, 0, 1};
  if (length == 1) return {Utf8Char::kValid, lead, 1};
  // Drops the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4
  // bytes.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) return {Utf8Char::kIncomplete, 0, i};
    uint8_t b = static_cast<uint8_t>(text[i]);
    // The length leaves out the byte that does not fit, so the caller tries it again as the start
    // of a character.
    if ((b & 0xC0) != 0x80) return {Utf8Char::kInvalid, 0, i};
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes E0 80 80 decode to 0, below the 0x800 that three bytes must reach, so all three are
  // rejected as one piece.
  bool valid = cp >= kSmallest[length] && cp <= 0x10FFFF &&
               !(cp >= 0xD800 && cp <= 0xDFFF);
  if (!valid) return {Utf8Char::kInvalid, 0, length};
  return {Utf8Char::kValid, cp, length};
}

std::string HostTextToCp437(std::string_view host_text) {
  // Most names are printable ASCII, which is the same in both.
  if (PrintableAsciiEnd(host_text, 0) == host_text.size()) return std::string(host_text);
  std::string out;
  out.reserve(host_text.size());
  while (!host_text.empty()) {
    Utf8Char ch = DecodeUtf8Char(host_text);
    int code = ch.status == Utf8Char::kValid ? UnicodeToCp437(ch.code_point) : -1;
    if (code < 32 || code == 127) code = '?';
    out.push_back(static_cast<char>(code));
    host_text.remove_prefix(ch.length == 0 ? host_text.size() : ch.length);
  }
  return out;
}

std::size_t PrintableAsciiEnd(std::string_view text, std::size_t from) {
  // Eight bytes at a time: a word whose bytes all lie in 32..126 has no
  // byte below 32 (no borrow into a top bit when 32 is taken from each)
  // and none of 127 or more (no top bit once 1 is added to each). A carry
  // or borrow across bytes only ever sends a word to the byte loop.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  while (from + sizeof(std::uint64_t) <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    std::uint64_t below_32 = (word - 32 * kOnes) & ~word & kTops;
    std::uint64_t from_127 = (word | (word + kOnes)) & kTops;
    if ((below_32 | from_127) != 0) break;
    from += sizeof word;
  }
  while (from < text.size() && text[from] >= 32 && text[from] < 127) ++from;
  return from;
}
