#ifndef PROGRAMS_PRNVIEW_LOWER_CASE_H_
#define PROGRAMS_PRNVIEW_LOWER_CASE_H_

#include <string>
#include <string_view>

// The command line's and the CUPS job's words are read without regard to
// case: names of papers, layouts, kinds and formats are compared in lower
// case. Only the letters A to Z change.
std::string LowerCase(std::string_view text);

#endif  // PROGRAMS_PRNVIEW_LOWER_CASE_H_
