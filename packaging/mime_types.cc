/*
 * Builds the text of a CUPS MIME type file from the bytes that begin print jobs. MimeTypes turns
 * each start into a pattern through MimeStartPattern, drops repeats and writes the rest after a
 * fixed comment header.
 */
#include "packaging/mime_types.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kPatternBytes = 6;
constexpr char kEsc = 0x1B;

constexpr std::string_view kHeader =
    "# The byte stream that the printing suite's programs send to a dot-matrix\n"
    "# printer. Each job starts with its printer's set-up or reset sequence:\n"
    "# ESC 2 ESC A 12 (a listing for the Epson FX or the Proprinter), ESC 2\n"
    "# ESC F ESC H (an envelope or label run), or 29 ESC c (the printer of\n"
    "# ESC-letter-numbers-$ commands).\n";
constexpr std::string_view kType = "application/vnd.printsuite-prn";

// A byte above 7F fails one of the two range tests whether char is signed or not.
bool Literal(char byte) {
  return byte > ' ' && byte < 0x7F && std::string_view("<>()\"'\\").find(byte) == std::string_view::npos;
}

}  // namespace

std::string MimeStartPattern(std::string_view start) {
  std::string_view bytes = start.substr(0, kPatternBytes);
  // Only an ESC that the cut parted from its command is dropped: 1B 32 1B 41 0C 1B 43 leaves five
  // bytes.
  if (bytes.size() < start.size() && !bytes.empty() && bytes.back() == kEsc)
    bytes.remove_suffix(1);
  std::string pattern = "string(0,";
  for (char byte : bytes) {
    if (Literal(byte)) {
      pattern += byte;
      continue;
    }
    constexpr std::string_view kHex = "0123456789ABCDEF";
    // A negative char would give a negative index into kHex.
    const auto value = static_cast<unsigned char>(byte);
    pattern += '<';
    pattern += kHex[value >> 4];
    pattern += kHex[value & 0xF];
    pattern += '>';
  }
  return pattern + ")";
}

std::string MimeTypes(std::span<const JobStart> starts) {
  std::vector<std::string> patterns;
  for (const JobStart& start : starts) {
    std::string pattern = MimeStartPattern(start.bytes.Bytes());
    // Patterns are compared, not starts: starts that differ only after the sixth byte share one
    // entry.
    if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
      patterns.push_back(pattern);
  }
  // Two patterns a line, the rule's lines joined by a backslash.
  std::string text(kHeader);
  text += kType;
  text += '\t';
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (i > 0) text += (i % 2 == 0) ? " \\\n\t\t\t\t" : " ";
    text += patterns[i];
  }
  return text + "\n";
}
