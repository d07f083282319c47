#ifndef LISTING_TEXT_FIELDS_H_
#define LISTING_TEXT_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>

// Small text helpers of the listings.

// `text` right-aligned in a field of `width` characters; a longer text is
// returned whole, so it pushes the rest of its line to the right.
std::string RightAligned(std::string_view text, std::size_t width);
std::string RightAligned(long long value, std::size_t width);

#endif  // LISTING_TEXT_FIELDS_H_
