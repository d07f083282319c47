#ifndef LISTING_LIST_SETTINGS_H_
#define LISTING_LIST_SETTINGS_H_

#include <cstdint>
#include <string>

#include "library/printer_kinds.h"

// The run settings of the listing programs, also the printer settings of
// the envelope and label programs (which use only the printer fields:
// LineSpacing, LeftMargin, LineWidth, Port, Font, Quality, Pitch, Kind).
// Each program starts from its own built-in values.
struct ListSettings {
  bool MonoScreen = false;
  bool CenterTitles = false;
  bool DateLine = false;
  bool PageNumbers = false;
  bool ShowComments = false;  // Quopel only
  uint8_t LineSpacing = 6;    // lines per inch: 4, 6 or 8
  uint8_t LeftMargin = 0;     // 0 to 10
  uint8_t LineWidth = 80;     // 80 pica, 96 elite, 136 condensed
  uint8_t Port = 1;           // 1 or 2, or kNoSuchPort (library/printer.h)
  char Font = 'S';            // "S" standard, "W" wide, "H" high
  char Quality = 'D';         // "D" draft, "E" emphasized, "L" letter
  char Selection = 0;         // Vemtal: "A" lists every entry
  char SortKey = 'N';         // Vemtal: "N", "E", "S", "D", "A"
  char Pitch = 'P';           // "P" pica, "E" elite, "C" condensed
  uint8_t Kind = EpsonFX;     // a PrinterKind
  std::string Path;
  std::string SaveSpec;
  // Path as the user gave it (or the current directory) when the path check
  // has upper-cased Path for the heading. Host names keep their case, so
  // the upper-cased form may name another directory; this one is opened.
  // Empty when Path itself is the name to open.
  std::string HostPath;

  bool operator==(const ListSettings&) const = default;
};

// The name under which Path is opened on the host.
inline const std::string& PathToOpen(const ListSettings& settings) {
  return settings.HostPath.empty() ? settings.Path : settings.HostPath;
}

#endif  // LISTING_LIST_SETTINGS_H_
