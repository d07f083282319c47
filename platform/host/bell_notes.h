#ifndef PLATFORM_HOST_BELL_NOTES_H_
#define PLATFORM_HOST_BELL_NOTES_H_

#include <string>
#include <string_view>

#include "platform/console_io.h"

// Notes on the Linux console: its bell takes a pitch and a length from the
// sequences ESC [10;hz] and ESC [11;ms], so a note is those two and a bell.
// Other terminals have one bell sound only.

// True when TERM names the Linux console ("linux", "linux-16color").
bool IsLinuxConsole(const char* term);

// The bytes that sound `note` on the Linux console.
std::string LinuxConsoleNote(const Note& note);
// How long a note sounds: its length, within what the Linux console takes.
int NoteLengthMs(const Note& note);

// Sets the console's bell back to its own pitch and length.
std::string_view LinuxConsoleBellDefaults();

#endif  // PLATFORM_HOST_BELL_NOTES_H_
