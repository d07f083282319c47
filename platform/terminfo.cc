/*
 * Turns ncurses' capability lookups into plain C++ values, so callers don't meet its error codes;
 * LoadTerminfo must succeed first, because the lookups read the description it made current.
 */
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

bool LoadTerminfo(const char* term, int fd) {
  if (term == nullptr || *term == '\0') return false;
  int error = 0;
  // With `&error` given, setupterm returns on failure instead of printing a message and ending the
  // program.
  return setupterm(term, fd, &error) == OK && error == 1;
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

int TerminfoNumber(const char* name) {
  int value = tigetnum(name);
  return value < 0 ? -1 : value;
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string TerminfoExpand(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return {};
  const char* expanded = tiparm(cap.c_str(), p1, p2);
  return expanded ? expanded : std::string();
}
