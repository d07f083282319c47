#include "platform/text_file.h"

#include <cerrno>
#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "platform/testing/test_machine.h"

namespace {

std::vector<std::string> Lines(const std::string& bytes, std::size_t max = 80) {
  TextFile file(MemoryByteSource(bytes), "T");
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine(max));
  return lines;
}

using L = std::vector<std::string>;

TEST(TextFileTest, DosLineRules) {
  struct Case {
    std::string bytes;
    L lines;
  } cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\rtwo", {"one", "two"}},             // CR alone ends a line
      {"a\nb\r\nc", {"a\nb", "c"}},             // LF alone is a character
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},       // 26 ends the file
      {"\x1a", {}},
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"\xe9t\xe9\r\n", {"\xe9t\xe9"}},         // bytes as they are
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST(TextFileTest, LongLinesKeepTheirStartAndSkipTheRest) {
  std::string long_line(100, 'x');
  long_line[79] = 'y';
  EXPECT_EQ(Lines(long_line + "\r\nnext\r\n"),
            (L{std::string(79, 'x') + "y", "next"}));
  EXPECT_EQ(Lines("abcdef\r\ng", 3), (L{"abc", "g"}));
}

TEST(TextFileTest, LinesAcrossBufferBoundaries) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line" + std::to_string(i) + "\r\n";
  L lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[12345], "line12345");
}

class FailingSource : public ByteSource {
 public:
  std::ptrdiff_t Read(char* buffer, std::size_t) override {
    if (calls_++ == 0) {
      buffer[0] = 'a';
      return 1;
    }
    errno = EIO;
    return -1;
  }

 private:
  int calls_ = 0;
};

TEST(TextFileTest, ReadFailureIsARuntimeErrorNamingTheFile) {
  TextFile file(std::make_unique<FailingSource>(), "C:\\SRC\\PROG.PAS");
  try {
    file.ReadLine(80);
    FAIL() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, kDiskReadError);
    EXPECT_EQ(error.Report(), "Runtime error 100 at reading C:\\SRC\\PROG.PAS.");
  }
}

}  // namespace
