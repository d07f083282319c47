#ifndef PLATFORM_CP437_H_
#define PLATFORM_CP437_H_

#include <cstddef>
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

// One character at the start of UTF-8 text, decoded strictly: no overlong
// forms, no surrogates, nothing past U+10FFFF.
struct Utf8Char {
  enum Status {
    kValid,       // `code_point` is the character, `length` its bytes
    kInvalid,     // `length` bytes (at least 1) cannot be a character
    kIncomplete,  // the text ends inside a character that may be valid
  };
  Status status = kInvalid;
  char32_t code_point = 0;
  std::size_t length = 0;
};
Utf8Char DecodeUtf8Char(std::string_view text);

// Host text (a file or directory name, the current directory: UTF-8) as
// code-page-437 characters, one byte each: a character the code page
// lacks, one that would be a control code (below 32, 127) and each piece
// that is not UTF-8 (as DecodeUtf8Char delimits it: a stray byte, or a
// whole overlong or surrogate form) become one "?". So widths and cuts
// count characters, and no name can send control codes to a printer.
std::string HostTextToCp437(std::string_view host_text);

// Where the run of printable ASCII (32 to 126), which is its own UTF-8 and
// its own glyph, that starts at `from` ends: the first other byte, or the
// end of the text.
std::size_t PrintableAsciiEnd(std::string_view text, std::size_t from);

#endif  // PLATFORM_CP437_H_
