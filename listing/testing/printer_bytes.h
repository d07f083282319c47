#ifndef LISTING_TESTING_PRINTER_BYTES_H_
#define LISTING_TESTING_PRINTER_BYTES_H_

#include <initializer_list>
#include <string>

// The printers' control sequences as their manuals give them, byte by byte,
// for tests that check what a listing sends.

inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// Epson FX: the reset of font, spacing and modes, then wide-high and
// left-margin defaults; together they are also the restore sequence.
const std::string kEpsonStep1 =
    Bytes({27, 50, 27, 65, 12, 27, 67, 66, 27, 70, 27, 72, 27, 80, 27, 87, 0});
const std::string kEpsonStep2 = Bytes({27, 119, 0, 27, 108, 0});
const std::string kEpsonBase = kEpsonStep1 + kEpsonStep2;
const std::string kEpsonCancel = Bytes({27, 87, 0, 27, 119, 0});

// IBM Proprinter.
const std::string kProStep1 =
    Bytes({27, 50, 27, 65, 12, 27, 67, 66, 27, 70, 27, 72, 18, 27, 87, 0});
const std::string kProStep2 = Bytes({27, 88, 0, 80});
const std::string kProCancel = Bytes({27, 87, 0});
const std::string kProRestore = kProStep1 + Bytes({27, 119, 0}) + kProStep2;

// The ESC-letter-numbers-$ model.
const std::string kDStep1 = Bytes({29, 27, 99, 27, 82, 44, 50, 44, 36, 27, 74,
                                   44, 48, 44, 36, 27, 66, 44, 56, 44, 36});

#endif  // LISTING_TESTING_PRINTER_BYTES_H_
