// mime_types OUTPUT: writes the CUPS MIME type file of the suite's printer
// stream, its patterns made from the printer kinds' job starts.
#include <fstream>
#include <iostream>

#include "packaging/mime_types.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mime_types OUTPUT\n";
    return 2;
  }
  constexpr JobStartList kStarts = JobStarts();
  std::ofstream out(argv[1], std::ios::binary);
  out << MimeTypes({kStarts.begin(), kStarts.end()});
  out.close();
  if (!out) {
    std::cerr << "mime_types: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
