#ifndef PLATFORM_TESTING_CASE_NAMES_H_
#define PLATFORM_TESTING_CASE_NAMES_H_

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

// Names for the cases of a parameterised test, so that each case is named
// by what it is, never by the bytes of its parameter.

// The case's number followed by the first letters and digits of `text`:
// the number keeps apart cases whose texts differ only in other characters
// or further on.
inline std::string CaseNameFromText(std::size_t index, std::string_view text) {
  constexpr std::size_t kMostLetters = 32;
  std::string name = "Case" + std::to_string(index);
  std::size_t letters = 0;
  for (char ch : text)
    if (std::isalnum(static_cast<unsigned char>(ch)) && letters++ < kMostLetters) name += ch;
  return name;
}

#endif  // PLATFORM_TESTING_CASE_NAMES_H_
