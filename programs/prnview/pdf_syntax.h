#ifndef PROGRAMS_PRNVIEW_PDF_SYNTAX_H_
#define PROGRAMS_PRNVIEW_PDF_SYNTAX_H_

#include <array>
#include <cstdint>
#include <string>

// Pieces of a PDF's own language: numbers, references, and the maps of a
// font addressed by one byte.

// `value` as a PDF number: fixed, with at most `decimals` decimals and no
// trailing zeros; 0 for what is not a finite number.
void PdfNumber(std::string& out, double value, int decimals = 3);
// A number of thousandths as a PDF number, exactly.
void PdfThousandths(std::string& out, int64_t value);
// "N 0 R".
std::string Reference(int object);

// The bytes a PDF string takes after a backslash: its delimiters, the
// backslash, and the line ends (which a reader would take as \n).
constexpr std::array<char, 256> kEscaped = [] {
  std::array<char, 256> escaped = {};
  escaped['('] = '(';
  escaped[')'] = ')';
  escaped['\\'] = '\\';
  escaped['\r'] = 'r';
  escaped['\n'] = 'n';
  return escaped;
}();

// The character collection of fonts addressed by their glyphs' numbers.
constexpr const char* kIdentitySystem =
    "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

// Codes of one byte, each the number of its character in the font.
std::string OneByteCMap();
// The Unicode character of each code whose glyph is not -1: code page 437.
std::string ToUnicodeCMap(const std::array<int32_t, 256>& glyphs);
// Six capital letters that tell one subset of a font from another.
std::string SubsetTag(const std::string& file, const std::array<int32_t, 256>& glyphs);

#endif  // PROGRAMS_PRNVIEW_PDF_SYNTAX_H_
