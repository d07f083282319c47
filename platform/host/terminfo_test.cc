/*
 * Checks parameter expansion, padding removal and capability lookups; the first two work on
 * literal strings and load no terminal, while the last test needs a vt100 entry in the system's
 * database.
 */
#include "platform/host/terminfo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// %i adds one to both parameters, so 24 and 79 give 25;80. In the conditional case 9 is not below
// 8, so the else branch prints 9 and then 9 - 8 = 1: "91".
TEST(TerminfoTest, ParametersAreFilledIn) {
  const struct {
    const char* cap;
    int p1, p2;
    const char* expanded;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},  // cup counts from 0
      {"\x1b[%i%p1%d;%p2%dH", 24, 79, "\x1b[25;80H"},
      {"\x1b[3%p1%dm", 4, 0, "\x1b[34m"},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m", 9, 0, "\x1b[91m"},
      {"", 1, 2, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TerminfoExpand(c.cap, c.p1, c.p2), c.expanded) << c.cap;
}

TEST(TerminfoTest, PaddingIsLeftOut) {
  const struct {
    const char* cap;
    const char* plain;
  } cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[5m$<2>x$<2>", "\x1b[5mx"},
      {"\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
      {"$<1.5*>\x1b[K", "\x1b[K"},
      {"a$<b>c", "a$<b>c"},  // not a delay
      {"a$<>c", "a$<>c"},
      {"cost $<5", "cost $<5"},  // never closed
      {"$", "$"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPadding(c.cap), c.plain) << c.cap;
  // The delay goes after expansion: 1 and 2 become 2;3, then "$<5>" is dropped.
  EXPECT_EQ(TerminfoExpand("\x1b[%i%p1%d;%p2%dH$<5>", 1, 2), "\x1b[2;3H");
}

TEST(TerminfoTest, UnknownTerminalsAreNotLoaded) {
  int fd = open("/dev/null", O_WRONLY);
  // Null and empty names are turned away before setupterm is called.
  EXPECT_FALSE(LoadTerminfo(nullptr, fd));
  EXPECT_FALSE(LoadTerminfo("", fd));
  EXPECT_FALSE(LoadTerminfo("no-such-terminal-of-ours", fd));
  close(fd);
}

TEST(TerminfoTest, CapabilitiesOfALoadedTerminal) {
  int fd = open("/dev/null", O_WRONLY);
  ASSERT_TRUE(LoadTerminfo("vt100", fd));
  // The lookups below read the description already in memory, so the descriptor is no longer
  // needed.
  close(fd);
  // Its cup carries a padding delay ("$<5>") that must not reach the screen.
  EXPECT_EQ(TerminfoExpand(TerminfoString("cup"), 4, 9), "\x1b[5;10H");
  EXPECT_EQ(TerminfoString("clear"), "\x1b[H\x1b[J");
  EXPECT_EQ(TerminfoString("kcuu1"), "\x1bOA");
  // An unknown name and an absent capability both come back empty.
  EXPECT_EQ(TerminfoString("no-such-cap"), "");
  EXPECT_EQ(TerminfoString("setaf"), "");  // vt100 has no colours
  EXPECT_EQ(TerminfoNumber("cols"), 80);
  EXPECT_EQ(TerminfoNumber("colors"), -1);
  EXPECT_TRUE(TerminfoFlag("am"));
  EXPECT_FALSE(TerminfoFlag("bce"));
}

}  // namespace
