/*
 * Reads terminal capabilities through ncurses: LoadTerminfo makes one description current, the
 * later lookups read it, and strings come back as copies with their padding delays cut out.
 */
#include "platform/host/terminfo.h"

#include <curses.h>
#include <term.h>

#include <string_view>

bool LoadTerminfo(const char* term, int fd) {
  // Given a null name, setupterm would take TERM from the environment instead.
  if (term == nullptr || *term == '\0') return false;
  int error = 0;
  // With an error pointer, setupterm returns on failure instead of ending the program.
  return setupterm(term, fd, &error) == OK && error == 1;
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // The pointer value -1 marks a name that is no string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

int TerminfoNumber(const char* name) {
  int value = tigetnum(name);
  return value < 0 ? -1 : value;
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string TerminfoExpand(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return {};
  const char* expanded = tiparm(cap.c_str(), p1, p2);
  return expanded ? WithoutPadding(expanded) : std::string();
}

std::string WithoutPadding(const std::string& cap) {
  std::string plain;
  std::size_t at = 0;
  while (at < cap.size()) {
    std::size_t start = cap.find("$<", at);
    std::size_t end = start == std::string::npos ? start : cap.find('>', start + 2);
    if (end == std::string::npos) break;
    std::string_view delay(cap.data() + start + 2, end - start - 2);
    // For "a$<b>c", start is 1 and end 4; "b" is no delay, so "$<b>" is copied and the scan goes
    // on at 5.
    bool padding = !delay.empty() && delay.find_first_not_of("0123456789.*/") ==
                                         std::string_view::npos;
    plain.append(cap, at, start - at);
    if (!padding) plain.append(cap, start, end + 1 - start);
    at = end + 1;
  }
  plain.append(cap, at, std::string::npos);
  return plain;
}
