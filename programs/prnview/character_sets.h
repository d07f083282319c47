#ifndef PROGRAMS_PRNVIEW_CHARACTER_SETS_H_
#define PROGRAMS_PRNVIEW_CHARACTER_SETS_H_

#include <cstdint>

// The international character sets of the Epson printers (ESC "R"): each
// puts its own letters in place of twelve codes of ASCII (# $ @ [ \ ] ^ `
// { | } ~). The letters are given as their code page 437 codes; a letter
// that code page 437 lacks stays the ASCII character.

// The code page 437 character that `code` prints in the set `set` (0 USA,
// 1 France, 2 Germany, 3 UK, 4 Denmark I, 5 Sweden, 6 Italy, 7 Spain I,
// 8 Japan, 9 Norway, 10 Denmark II, 11 Spain II, 12 Latin America);
// another set prints as the USA's.
uint8_t InSet(int set, uint8_t code);

#endif  // PROGRAMS_PRNVIEW_CHARACTER_SETS_H_
