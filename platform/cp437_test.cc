/*
 * Checks the conversions between code page 437, Unicode and UTF-8, and the scan for printable
 * ASCII runs. Most tests walk a table of inputs with expected results and stream the input into
 * the failure message, so a failing row can be told from the others. The two directions of the
 * code page are also checked against each other over codes 1 to 255. The tests share no state and
 * can run in any order.
 */
#include "platform/cp437.h"

#include <set>

#include <gtest/gtest.h>

namespace {

struct GlyphCase {
  uint8_t code;
  char32_t glyph;
  const char* utf8;
};

TEST(Cp437Test, SampleGlyphsAndTheirUtf8) {
  const GlyphCase cases[] = {
      {0, 0x0020, " "},
      {1, 0x263A, "\u263A"},
      {7, 0x2022, "\u2022"},
      {13, 0x266A, "\u266A"},
      {31, 0x25BC, "\u25BC"},
      {'A', 'A', "A"},
      {'~', '~', "~"},
      {127, 0x2302, "\u2302"},
      {128, 0x00C7, "\u00C7"},
      {129, 0x00FC, "\u00FC"},
      {158, 0x20A7, "\u20A7"},
      {176, 0x2591, "\u2591"},
      {179, 0x2502, "\u2502"},
      {201, 0x2554, "\u2554"},
      {205, 0x2550, "\u2550"},
      {219, 0x2588, "\u2588"},
      {224, 0x03B1, "\u03B1"},
      {254, 0x25A0, "\u25A0"},
      {255, 0x00A0, "\u00A0"},
  };
  for (const GlyphCase& c : cases) {
    // The cast to int prints the code as a number; a uint8_t would be streamed as a raw character.
    EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << int(c.code);
    EXPECT_EQ(Cp437Utf8(c.code), c.utf8) << int(c.code);
  }
}

TEST(Cp437Test, EveryCodeHasItsOwnGlyphAndTypesBackAsItself) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shares U+0020 with code 32: it would count as a repeat, and the
  // space types back as 32.
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats";
    EXPECT_EQ(UnicodeToCp437(glyph), code) << code;
  }
}

TEST(Cp437Test, CharactersTheCodePageLacksAreDropped) {
  // 0x7F is missing because code 127 shows U+2302 instead, and 0x110000 lies just past the last
  // Unicode code point.
  const char32_t missing[] = {0x20AC /* euro */, 0x00E3 /* a tilde */, 0x7F,
                              0x4E2D, 0x1F600, 0x110000};
  for (char32_t cp : missing) EXPECT_EQ(UnicodeToCp437(cp), -1) << uint32_t(cp);
  EXPECT_EQ(UnicodeToCp437(' '), 32);
}

TEST(Cp437Test, Utf8EncodingLengths) {
  // 0x7FF and 0xFFFF are the largest values that fit two and three bytes. 0xA2 splits into 2 and
  // 0x22, giving C2 A2.
  const struct {
    char32_t cp;
    const char* utf8;
  } cases[] = {
      {0x24, "\x24"},
      {0xA2, "\xC2\xA2"},
      {0x7FF, "\xDF\xBF"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10348, "\xF0\x90\x8D\x88"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, c.utf8) << uint32_t(c.cp);
  }
}

TEST(Cp437Test, Utf8CharactersAreDecodedStrictly) {
  using S = Utf8Char::Status;
  // An invalid length tells how far to skip: for C3 followed by "A" it is 1, so the "A" is still
  // read as a character. Literals are split where the next letter would be taken as another hex
  // digit of the escape.
  const struct {
    std::string_view text;
    S status;
    char32_t cp;
    std::size_t length;
  } cases[] = {
      {"A", S::kValid, 'A', 1},
      {"\xC3\xBC" "x", S::kValid, 0xFC, 2},
      {"\xE2\x99\xAA", S::kValid, 0x266A, 3},
      {"\xF0\x9F\x98\x80", S::kValid, 0x1F600, 4},
      {"\x80", S::kInvalid, 0, 1},            // a continuation byte alone
      {"\xC0\xAF", S::kInvalid, 0, 1},        // overlong lead
      {"\xE0\x80\xAF", S::kInvalid, 0, 3},    // overlong three-byte form
      {"\xED\xA0\x80", S::kInvalid, 0, 3},    // a surrogate
      {"\xF4\x90\x80\x80", S::kInvalid, 0, 4},  // past U+10FFFF
      {"\xC3" "A", S::kInvalid, 0, 1},        // broken off by another byte
      {"\xE2\x99", S::kIncomplete, 0, 2},
      {"", S::kIncomplete, 0, 0},
  };
  for (const auto& c : cases) {
    Utf8Char ch = DecodeUtf8Char(c.text);
    EXPECT_EQ(ch.status, c.status) << c.text;
    EXPECT_EQ(ch.length, c.length) << c.text;
    // Rows that are not valid carry 0 only as a filler, so their code point is not compared.
    if (c.status == S::kValid) {
      EXPECT_EQ(uint32_t(ch.code_point), uint32_t(c.cp));
    }
  }
}

TEST(Cp437Test, HostTextBecomesOneCodePageCharacterEach) {
  const struct {
    std::string_view host;
    std::string_view cp437;
  } cases[] = {
      {"M\xC3\xBCller.txt", "M\x81ller.txt"},      // u-umlaut is 129
      {"\xC4\x8C" "apek.txt", "?apek.txt"},        // C caron: not in the page
      {"\xE2\x95\x94\xE2\x95\x90", "\xC9\xCD"},   // box drawing
      {"a\xFF" "b\xC3", "a?b?"},                   // bytes that are not UTF-8
      {"\xE2\x99\xAA\xE2\x86\x90\xE2\x97\x98", "???"},  // glyphs of 13, 27, 8
      {"tab\there\x7F", "tab?here?"},              // control characters
      {"\xC2\x85", "?"},                           // a C1 control: lacking
  };
  for (const auto& c : cases) EXPECT_EQ(HostTextToCp437(c.host), c.cp437) << c.host;
}

// Every byte at every place of a text a few words long, looked for from
// every start: the run ends at the first byte outside 32..126.
TEST(Cp437Test, PrintableAsciiRunEndsAtTheFirstOtherByte) {
  constexpr std::size_t kLength = 21;
  for (int byte = 0; byte < 256; ++byte) {
    bool printable = byte >= 32 && byte < 127;
    for (std::size_t at = 0; at < kLength; ++at) {
      // The filler is 126, the highest printable code, so a bound set one too low fails at once.
      std::string text(kLength, '~');
      text[at] = static_cast<char>(byte);
      for (std::size_t from = 0; from <= kLength; ++from) {
        // With the byte at 5, a scan from 3 ends at 5, but one from 6 has passed it and reaches
        // 21. A start at 21 is an empty run.
        std::size_t expected = printable || at < from ? kLength : at;
        ASSERT_EQ(PrintableAsciiEnd(text, from), expected)
            << "byte " << byte << " at " << at << " from " << from;
      }
    }
  }
  EXPECT_EQ(PrintableAsciiEnd("", 0), 0u);
  EXPECT_EQ(PrintableAsciiEnd(" !}~\x7f", 0), 4u);
}

}  // namespace
