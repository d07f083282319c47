#ifndef LIBRARY_PRINTER_SETTINGS_H_
#define LIBRARY_PRINTER_SETTINGS_H_

#include <cstdint>

#include "library/printer_kinds.h"
#include "platform/printer_port.h"

// What the printing programs tell the printer: its port and kind, and the
// font, quality, pitch, line spacing and margins they print with. The
// listing programs' run settings hold it, and so do the envelope and label
// programs; each program starts from its own built-in values.
struct PrinterSettings {
  uint8_t LineSpacing = 6;  // lines per inch: 4, 6 or 8
  uint8_t LeftMargin = 0;   // 0 to 10
  uint8_t LineWidth = 80;   // 80 pica, 96 elite, 136 condensed
  LptNumber Port = 1;       // 1 or 2, or kNoSuchPort (library/printer.h)
  char Font = 'S';          // "S" standard, "W" wide, "H" high
  char Quality = 'D';       // "D" draft, "E" emphasized, "L" letter
  char Pitch = 'P';         // "P" pica, "E" elite, "C" condensed
  PrinterKind Kind = EpsonFX;

  bool operator==(const PrinterSettings&) const = default;
};

#endif  // LIBRARY_PRINTER_SETTINGS_H_
