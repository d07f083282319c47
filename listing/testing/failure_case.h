#ifndef LISTING_TESTING_FAILURE_CASE_H_
#define LISTING_TESTING_FAILURE_CASE_H_

#include <ostream>
#include <string>
#include <vector>

// A listing run that stops with its error report: the command line, the
// screen row where the report starts, and the report's rows joined and
// ended by "|".
struct FailureCase {
  const char* name;
  std::vector<std::string> parameters;
  int first_row;
  std::string rows;
};

inline void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

#endif  // LISTING_TESTING_FAILURE_CASE_H_
