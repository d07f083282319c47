/*
 * Upper-cases the letters a to z, leaving other bytes alone, and pads text or numbers on the left.
 */
#include "listing/text_fields.h"

char UpperAscii(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = UpperAscii(ch);
  return upper;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string field;
  // Without this test a text longer than width would make the unsigned subtraction wrap.
  if (text.size() < width) field.assign(width - text.size(), ' ');
  field += text;
  return field;
}

std::string RightAligned(long long value, std::size_t width) {
  return RightAligned(std::to_string(value), width);
}
