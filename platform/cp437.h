#ifndef PLATFORM_CP437_H_
#define PLATFORM_CP437_H_

#include <cstdint>
#include <string>
#include <string_view>

// The glyphs of code page 437 as the terminal shows them. Every one of the
// 256 codes has a glyph: 0 is a blank, 1-31 and 127 are the PC's picture
// characters (smileys, card suits, arrows, the house), 128-255 the accented
// letters, box drawing and symbols of the PC character set.

// The Unicode code point of the glyph of `code`.
char32_t Cp437ToUnicode(uint8_t code);

// The glyph of `code` in UTF-8, ready to write to a terminal.
std::string_view Cp437Utf8(uint8_t code);

// Appends the UTF-8 form of `code_point` (a scalar value) to `out`.
void AppendUtf8(std::string& out, char32_t code_point);

// The code-page-437 code whose glyph is `code_point`, or -1 when the code
// page has no such character (a typed character that cannot be shown is
// dropped). ASCII maps to itself; U+0020 is 32, never the blank glyph of 0.
int UnicodeToCp437(char32_t code_point);

#endif  // PLATFORM_CP437_H_
