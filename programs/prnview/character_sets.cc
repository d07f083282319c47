#include "programs/prnview/character_sets.h"

#include <array>
#include <iterator>

namespace {

// The codes a set changes, in the order of the table's columns.
constexpr std::array<uint8_t, 12> kChanged = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D,
                                              0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

// Each set's characters in code page 437; 0 keeps the ASCII character.
constexpr uint8_t kSets[][12] = {
    //  #     $     @     [     \     ]     ^     `     {     |     }     ~
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // USA
    {0, 0, 0x85, 0xF8, 0x87, 0x15, 0, 0, 0x82, 0x97, 0x8A, 0},           // France
    {0, 0, 0x15, 0x8E, 0x99, 0x9A, 0, 0, 0x84, 0x94, 0x81, 0xE1},        // Germany
    {0x9C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                             // UK
    {0, 0, 0, 0x92, 0, 0x8F, 0, 0, 0x91, 0, 0x86, 0},                    // Denmark I
    {0, 0, 0x90, 0x8E, 0x99, 0x8F, 0x9A, 0x82, 0x84, 0x94, 0x86, 0x81},  // Sweden
    {0, 0, 0, 0xF8, 0, 0x82, 0, 0x97, 0x85, 0x95, 0x8A, 0x8D},           // Italy
    {0x9E, 0, 0, 0xAD, 0xA5, 0xA8, 0, 0, 0, 0xA4, 0, 0},                 // Spain I
    {0, 0, 0, 0, 0x9D, 0, 0, 0, 0, 0, 0, 0},                             // Japan
    {0, 0, 0x90, 0x92, 0, 0x8F, 0x9A, 0x82, 0x91, 0, 0x86, 0x81},        // Norway
    {0, 0, 0x90, 0x92, 0, 0x8F, 0x9A, 0x82, 0x91, 0, 0x86, 0x81},        // Denmark II
    {0, 0, 0xA0, 0xAD, 0xA5, 0xA8, 0x82, 0, 0xA1, 0xA4, 0xA2, 0xA3},     // Spain II
    {0, 0, 0xA0, 0xAD, 0xA5, 0xA8, 0x82, 0x81, 0xA1, 0xA4, 0xA2, 0xA3},  // Latin America
};

}  // namespace

uint8_t InSet(int set, uint8_t code) {
  if (set <= 0 || set >= static_cast<int>(std::size(kSets))) return code;
  for (std::size_t i = 0; i < kChanged.size(); ++i)
    if (kChanged[i] == code) return kSets[set][i] ? kSets[set][i] : code;
  return code;
}
