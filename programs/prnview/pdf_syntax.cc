/*
 * Writes the small pieces of PDF syntax that the writer puts together: numbers, references,
 * character maps and subset tags. The number functions append to the caller's string, so that page
 * content grows in place; the others return a string of their own. None of them keeps state
 * between calls.
 */
#include "programs/prnview/pdf_syntax.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace {

void Hex(std::string& out, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
}

}  // namespace

void PdfNumber(std::string& out, double value, int decimals) {
  char buffer[400];  // the widest finite double in fixed notation
  if (!std::isfinite(value)) value = 0;
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  // Only zeros after a point may go: without this check 600 with no decimals would shrink to "6".
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  // A small negative value rounds to "-0.000" and is cut to "-0" by now.
  out += text == "-0" ? "0" : text;
}

void PdfThousandths(std::string& out, int64_t value) {
  char buffer[32];
  char* end = buffer;
  if (value < 0) *end++ = '-';
  // Negated as unsigned, since the lowest int64_t has no positive counterpart.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  end = std::to_chars(end, buffer + sizeof buffer, magnitude / 1000).ptr;
  if (unsigned fraction = magnitude % 1000) {
    *end++ = '.';
    // Stops once nothing is left, so no trailing zeros appear: 12050 leaves 50, which gives "0",
    // then "5", for "12.05".
    for (unsigned digit = 100; fraction; digit /= 10) {
      *end++ = static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
  out.append(buffer, end);
}

std::string Reference(int object) { return std::to_string(object) + " 0 R"; }

// The single range starts at 0, so code 41 hex is character 65; the font's CIDToGIDMap leads from
// there to a glyph. The name has to match the /CMapName that PdfWriter::Finish gives the stream.
std::string OneByteCMap() {
  return std::string("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo ") +
         kIdentitySystem +
         " def\n/CMapName /OneByteIdentity def\n/CMapType 1 def\n"
         "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
         "1 begincidrange\n<00> <FF> 0\nendcidrange\n"
         "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string ToUnicodeCMap(const std::array<int32_t, 256>& glyphs) {
  std::vector<int> codes;
  for (int code = 0; code < 256; ++code)
    if (glyphs[code] >= 0) codes.push_back(code);
  std::string map =
      std::string("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                  "/CIDSystemInfo ") +
      kIdentitySystem +
      " def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  // A block holds at most 100 entries, so 256 codes give blocks of 100, 100 and 56.
  for (std::size_t first = 0; first < codes.size(); first += 100) {
    std::size_t last = std::min(codes.size(), first + 100);
    map += std::to_string(last - first) + " beginbfchar\n";
    for (std::size_t i = first; i < last; ++i) {
      map += '<';
      Hex(map, static_cast<unsigned>(codes[i]), 2);
      map += "> <";
      Hex(map, Cp437ToUnicode(static_cast<uint8_t>(codes[i])), 4);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string SubsetTag(const std::string& file, const std::array<int32_t, 256>& glyphs) {
  uint64_t hash = 14695981039346656037u;
  auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211u; };
  for (char c : file) mix(static_cast<uint8_t>(c));
  // Codes without a glyph are mixed in too, so it counts which code a glyph stands under.
  for (int32_t glyph : glyphs) mix(static_cast<uint32_t>(glyph));
  std::string tag;
  // Six base-26 digits of the hash, lowest first. Equal input gives an equal tag; different
  // subsets could still meet by chance among some 309 million tags.
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}
