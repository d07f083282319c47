#include "platform/console_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_console.h"

namespace {

// What a text file reads from the console: its lines until the end, and
// the screen the typing left.
struct Typed {
  std::string lines;  // joined with "|"
  std::string row1, row2, row3;
};

Typed ReadTyped(const std::string& keys) {
  FakeConsole fake;
  fake.keyboard.Type(keys);
  TextFile file(ConsoleByteSource(fake.console), "");
  Typed typed;
  while (!file.AtEnd()) typed.lines += file.ReadLine(255) + "|";
  typed.row1 = fake.Row(1);
  typed.row2 = fake.Row(2);
  typed.row3 = fake.Row(3);
  return typed;
}

TEST(ConsoleByteSourceTest, LinesAsTypedUntilTheEndKeyAtTheStartOfALine) {
  struct Case {
    const char* keys;
    const char* lines;
    const char* row1;
    const char* row2;
    const char* row3;
  } cases[] = {
      {"one\rtwo\r\x1a", "one|two|", "one", "two", "^Z"},
      {"one\r\x04", "one|", "one", "^Z", ""},  // Ctrl-D, as on the host
      {"\x1a", "", "^Z", "", ""},              // no line at all
      {"\r\x1a", "|", "", "^Z", ""},           // an empty line is a line
      // Backspace and Esc edit the line; the end keys inside a line and
      // other control keys are not part of it.
      {"abx\bc\r\x1a", "abc|", "abc", "^Z", ""},
      {"wrong\x1bright\r\x1a", "right|", "right", "^Z", ""},
      {"a\x1a\x04" "b\x07\r\x1a", "ab|", "ab", "^Z", ""},
      // A line emptied by Backspace is at its start again.
      {"x\b\x1a", "", "^Z", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Typed typed = ReadTyped(c.keys);
    EXPECT_EQ(typed.lines, c.lines);
    EXPECT_EQ(typed.row1, c.row1);
    EXPECT_EQ(typed.row2, c.row2);
    EXPECT_EQ(typed.row3, c.row3);
  }
}

TEST(ConsoleByteSourceTest, ALineLongerThanTheReadersBufferComesWhole) {
  FakeConsole fake;
  fake.keyboard.Type("abcdefgh\r\x1a");
  std::unique_ptr<ByteSource> source = ConsoleByteSource(fake.console);
  std::string got;
  char buffer[3];
  for (DosResult<std::size_t> n; (n = source->Read(buffer, sizeof buffer)).value > 0;)
    got.append(buffer, n.value);
  EXPECT_EQ(got, "abcdefgh\r\n");
  DosResult<std::size_t> end = source->Read(buffer, sizeof buffer);
  EXPECT_TRUE(end.Ok());
  EXPECT_EQ(end.value, 0u) << "the end stays the end";
}

// A character above 127 (u-umlaut, 129) reaches the reader as its code,
// also next to one that could pass for the start of a UTF-8 form.
TEST(ConsoleByteSourceTest, TypedCodePageCharactersKeepTheirCodes) {
  FakeConsole fake;
  fake.keyboard.Type("\x81\xc3\xa9\r\x1a");
  TextFile file(ConsoleByteSource(fake.console), "");
  EXPECT_EQ(file.ReadLine(255), "\x81\xc3\xa9");
  EXPECT_TRUE(file.AtEnd());
}

}  // namespace
