#include "platform/host/bell_notes.h"

#include <algorithm>

namespace {

// The console takes a pitch up to 32767 Hz and a length up to 2 seconds.
constexpr int kHighestPitch = 32767;
constexpr int kLongestNoteMs = 2000;

}  // namespace

bool IsLinuxConsole(const char* term) {
  if (term == nullptr) return false;
  std::string_view name = term;
  return name == "linux" || name.starts_with("linux-");
}

std::string LinuxConsoleNote(const Note& note) {
  int hertz = std::clamp(note.hertz, 0, kHighestPitch);
  return "\x1b[10;" + std::to_string(hertz) + "]\x1b[11;" +
         std::to_string(NoteLengthMs(note)) + "]\a";
}

int NoteLengthMs(const Note& note) {
  return std::clamp(note.milliseconds, 0, kLongestNoteMs);
}

std::string_view LinuxConsoleBellDefaults() { return "\x1b[10]\x1b[11]"; }
