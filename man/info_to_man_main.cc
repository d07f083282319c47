// info_to_man PROGRAM INFO_FILE INSTALLED_INFO_PATH SOURCE DATE OUTPUT:
// writes the man page made from a listing program's information file.
#include <fstream>
#include <iostream>
#include <iterator>

#include "man/info_to_man.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: info_to_man PROGRAM INFO_FILE INSTALLED_INFO_PATH "
                 "SOURCE DATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open()) {
    std::cerr << "info_to_man: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::string page, error;
  if (!InfoToMan(text, {argv[1], argv[3], argv[4], argv[5]}, &page, &error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[6], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "info_to_man: cannot write " << argv[6] << "\n";
    return 1;
  }
  return 0;
}
