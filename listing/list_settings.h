#ifndef LISTING_LIST_SETTINGS_H_
#define LISTING_LIST_SETTINGS_H_

#include <cstdint>
#include <string>

#include "library/printer_settings.h"

// The run settings of the listing programs: the printer settings with the
// options that only the listings read. Each program starts from its own
// built-in values.
struct ListSettings : PrinterSettings {
  bool MonoScreen = false;
  bool CenterTitles = false;
  bool DateLine = false;
  bool PageNumbers = false;
  bool ShowComments = false;  // Quopel only
  char Selection = 0;         // Vemtal: "A" lists every entry
  char SortKey = 'N';         // Vemtal: "N", "E", "S", "D", "A"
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
