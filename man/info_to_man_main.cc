// info_to_man PROGRAM INFO_FILE INSTALLED_INFO_PATH SOURCE DATE OUTPUT [NOTES]:
// writes the man page made from a listing program's information file, with
// the roff text of the file NOTES as its NOTES section.
#include <fstream>
#include <iostream>
#include <iterator>

#include "man/info_to_man.h"

namespace {

bool ReadWhole(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.is_open() && !in.bad()) return true;
  std::cerr << "info_to_man: cannot read " << path << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::cerr << "usage: info_to_man PROGRAM INFO_FILE INSTALLED_INFO_PATH "
                 "SOURCE DATE OUTPUT [NOTES]\n";
    return 2;
  }
  ManPageFacts facts{argv[1], argv[3], argv[4], argv[5]};
  std::string text;
  if (!ReadWhole(argv[2], text)) return 1;
  if (argc == 8 && !ReadWhole(argv[7], facts.notes)) return 1;
  DosResult<std::string> page = InfoToMan(text, facts);
  if (!page.Ok()) {
    std::cerr << argv[2] << ": " << page.reason << "\n";
    return 1;
  }
  std::ofstream out(argv[6], std::ios::binary);
  out << page.value;
  out.close();
  if (!out) {
    std::cerr << "info_to_man: cannot write " << argv[6] << "\n";
    return 1;
  }
  return 0;
}
