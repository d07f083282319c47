#ifndef PROGRAMS_PRNVIEW_TESTING_KNOWN_PAGE_H_
#define PROGRAMS_PRNVIEW_TESTING_KNOWN_PAGE_H_

#include <string>

// A short Epson FX page that uses every kind of print: a double-lined
// box, accented letters, emphasized, wide, high, letter quality, elite
// and condensed, ended with a form feed.
inline std::string KnownPageStream() {
  const std::string esc = "\x1b";
  auto b = [](int byte) { return std::string(1, static_cast<char>(byte)); };
  std::string s = esc + "2" + esc + "A" + b(12) + esc + "C" + b(30) + esc + "F" + esc + "H" + esc +
                  "P" + esc + "W" + b(0) + esc + "w" + b(0) + esc + "l" + b(0);
  std::string top = b(201), middle = b(186), bottom = b(200);
  for (int i = 0; i < 20; ++i) top += b(205), bottom += b(205);
  top += b(187);
  bottom += b(188);
  s += "\r\n" + top + "\r\n" + middle + " Caf" + b(130) + " " + b(148) + "l " + b(129) + "ber " +
       b(156) + "5    " + middle + "\r\n" + bottom + "\r\n\r\n";
  s += esc + "E" + "Emphasized" + esc + "F" + "  draft  " + esc + "x" + b(1) + "Letter quality" +
       esc + "x" + b(0) + "\r\n";
  s += esc + "W" + b(1) + "Wide" + esc + "W" + b(0) + "\r\n\r\n";
  s += esc + "w" + b(1) + "High" + esc + "w" + b(0) + "\r\n";
  s += esc + "M" + "Elite: 12 characters an inch" + esc + "P" + "\r\n";
  s += b(15) + "Condensed: 17.1 characters an inch" + "\r\n";
  s += "\f";
  return s;
}

#endif  // PROGRAMS_PRNVIEW_TESTING_KNOWN_PAGE_H_
