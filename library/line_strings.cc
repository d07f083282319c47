/*
 * Edits lines in place or as copies, bringing positions into range first because std::string
 * throws on a start past its end.
 */
#include "library/line_strings.h"

#include <algorithm>

std::string CutTo(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

void InsertAt(std::string& line, std::string_view piece, int position) {
  std::size_t at = position < 1 ? 0 : static_cast<std::size_t>(position - 1);
  line.insert(std::min(at, line.size()), piece);
  // Cutting after the insertion drops the end of the combined line, whichever part stands there.
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
}

void DeleteAt(std::string& line, int position, int count) {
  if (position < 1 || count <= 0) return;
  std::size_t at = static_cast<std::size_t>(position - 1);
  if (at >= line.size()) return;
  // erase stops at the end: position 6, count 3 takes one character from "abcdef".
  line.erase(at, static_cast<std::size_t>(count));
}

char UpperCase(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = UpperCase(ch);
  return upper;
}
