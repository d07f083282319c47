/*
 * Lowers a copy byte by byte; bytes outside ASCII pass through.
 */
#include "programs/prnview/lower_case.h"

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}
