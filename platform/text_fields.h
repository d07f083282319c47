#ifndef PLATFORM_TEXT_FIELDS_H_
#define PLATFORM_TEXT_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>

// Text in a field of a given width, as the console writes it and as the
// listings print their columns.

// `text` right-aligned in a field of `width` characters; a longer text is
// returned whole, so it pushes the rest of its line to the right. A width
// of 0 is no field.
std::string RightAligned(std::string_view text, std::size_t width);
std::string RightAligned(long long value, std::size_t width);

#endif  // PLATFORM_TEXT_FIELDS_H_
