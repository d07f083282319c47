/*
 * Builds the padding first, and only for text shorter than the width, since the unsigned
 * subtraction would otherwise wrap.
 */
#include "platform/text_fields.h"

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string field;
  if (text.size() < width) field.assign(width - text.size(), ' ');
  field += text;
  return field;
}

std::string RightAligned(long long value, std::size_t width) {
  return RightAligned(std::to_string(value), width);
}
