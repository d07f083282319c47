#ifndef LISTING_TESTING_KEPT_PRINTOUT_H_
#define LISTING_TESTING_KEPT_PRINTOUT_H_

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// A printout compared byte for byte with one kept in a file: the printer
// bytes that a fixed input gave once, made by the program and checked when
// they were kept, so that work on how a program reads and prints can be
// seen to send the very same bytes. When the two differ (or nothing is
// kept yet) the printout is saved in the tests' temporary directory under
// the kept file's name, to be looked at (and, once checked, kept).
inline testing::AssertionResult SameAsKeptPrintout(const std::string& printout,
                                                   const std::string& kept_path) {
  std::ifstream kept_file(kept_path, std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(kept_file)), std::istreambuf_iterator<char>());
  if (kept_file && kept == printout) return testing::AssertionSuccess();
  std::string name = kept_path.substr(kept_path.find_last_of('/') + 1);
  std::string saved = testing::TempDir() + name;
  std::ofstream(saved, std::ios::binary) << printout;
  std::size_t first = 0;
  while (first < kept.size() && first < printout.size() && kept[first] == printout[first])
    ++first;
  return testing::AssertionFailure()
         << (kept_file ? "" : "nothing kept yet; ") << "the printout (" << printout.size()
         << " bytes, saved as " << saved << ") differs from " << kept_path << " ("
         << kept.size() << " bytes) from byte " << first;
}

#endif  // LISTING_TESTING_KEPT_PRINTOUT_H_
