/*
 * Checks which TERM values count as the Linux console, and the exact bytes and clamped lengths
 * produced for notes.
 */
#include "platform/host/bell_notes.h"

#include <gtest/gtest.h>

namespace {

TEST(BellNotesTest, OnlyTheLinuxConsoleTakesPitches) {
  EXPECT_TRUE(IsLinuxConsole("linux"));
  EXPECT_TRUE(IsLinuxConsole("linux-16color"));
  EXPECT_FALSE(IsLinuxConsole("xterm-256color"));
  // A longer name needs the hyphen after "linux"; the bare prefix is not enough.
  EXPECT_FALSE(IsLinuxConsole("linuxish"));
  EXPECT_FALSE(IsLinuxConsole(""));
  EXPECT_FALSE(IsLinuxConsole(nullptr));
}

TEST(BellNotesTest, NoteSetsPitchAndLengthThenRings) {
  EXPECT_EQ(LinuxConsoleNote({440, 200}), "\x1b[10;440]\x1b[11;200]\a");
  // Out of the console's range: its limits, never a negative number.
  EXPECT_EQ(LinuxConsoleNote({-5, 99999}), "\x1b[10;0]\x1b[11;2000]\a");
  // The length alone is clamped to the same 0 to 2000 as inside the sequence.
  EXPECT_EQ(NoteLengthMs({440, 99999}), 2000);
  EXPECT_EQ(NoteLengthMs({440, -1}), 0);
  EXPECT_EQ(LinuxConsoleBellDefaults(), "\x1b[10]\x1b[11]");
}

}  // namespace
