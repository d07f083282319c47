#include "platform/text_file.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string_view>
#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "platform/testing/piece_source.h"
#include "platform/testing/test_machine.h"

namespace {

std::vector<std::string> ReadAll(TextFile& file, std::size_t max) {
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine(max));
  return lines;
}

std::vector<std::string> Lines(const std::string& bytes, std::size_t max = 80) {
  TextFile file(MemoryByteSource(bytes), "T");
  return ReadAll(file, max);
}

std::vector<std::string> LinesInPieces(const std::string& bytes,
                                       std::size_t piece,
                                       std::size_t max = 80) {
  TextFile file(std::make_unique<PieceSource>(bytes, piece), "T");
  return ReadAll(file, max);
}

// The same lines read with NextLine, whole (`piece` 0) or in pieces.
std::vector<std::string> NextLines(const std::string& bytes, std::size_t piece,
                                   std::size_t max = 80) {
  TextFile file(piece == 0 ? MemoryByteSource(bytes)
                           : std::make_unique<PieceSource>(bytes, piece),
                "T");
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.emplace_back(file.NextLine(max));
  return lines;
}

// The same lines taken with HeldLine where it gives one, else NextLine.
std::vector<std::string> HeldOrNextLines(const std::string& bytes, std::size_t piece,
                                         std::size_t max = 80) {
  TextFile file(piece == 0 ? MemoryByteSource(bytes)
                           : std::make_unique<PieceSource>(bytes, piece),
                "T");
  std::vector<std::string> lines;
  while (!file.AtEnd()) {
    std::optional<std::string_view> held = file.HeldLine(max);
    lines.emplace_back(held ? *held : file.NextLine(max));
  }
  return lines;
}

using L = std::vector<std::string>;

// Every case is read whole and in pieces of 1, 2 and 3 bytes, so that each
// line end, each character 26 and each UTF-8 character also falls across
// the end of a read.
TEST(TextFileTest, LineRulesInEveryPieceSize) {
  struct Case {
    std::string bytes;
    L lines;
    std::size_t max = 80;
  } cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},  // CR LF
      {"one\rtwo", {"one", "two"}},          // CR alone
      {"a\nb\r\nc", {"a", "b", "c"}},        // LF alone
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},            // LF then CR: two ends
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},  // 26 ends the file
      {"\x1a", {}},
      {"a\r\x1a\nb", {"a"}},                 // 26 after CR: no LF skipped
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"\t\f\x1b\x7f", {"\t\f\x1b\x7f"}},  // control bytes as they are
      // Lines over `max` characters keep their start.
      {"abcdef\r\ng", {"abc", "g"}, 3},
      {"abcdef\ng\rh", {"abc", "g", "h"}, 3},
      {"abc\r\n", {"abc"}, 3},
      {"ab\r\n", {"", }, 0},
      // UTF-8 characters become their code-page-437 codes.
      {"\xc3\xbc\xc3\xa9", {"\x81\x82"}},               // u-umlaut, e-acute
      {"\xe2\x95\x94\xe2\x95\x90\r\n", {"\xc9\xcd"}},  // box drawing
      {"\xe2\x96\xa0x", {"\xfex"}},                      // U+25A0, 3 bytes
      // Widths count characters: three 2-byte characters fill 3 columns.
      {"\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\r\nz", {"\x81\x81\x81", "z"}, 3},
      // A character the code page lacks, or one whose code would be a
      // control code (U+266A is 13, U+2190 is 27, U+2302 is 127), is "?".
      {"\xe2\x82\xac", {"?"}},            // U+20AC
      {"\xf0\x9f\x98\x80", {"?"}},        // U+1F600, 4 bytes
      {"a\xe2\x99\xaa" "b", {"a?b"}},      // U+266A: no line end
      {"\xe2\x86\x90\xe2\x8c\x82", {"??"}},
      // Bytes that are not UTF-8 stay as they are (DOS files print as
      // they are).
      {"\xe9t\xe9\r\n", {"\xe9t\xe9"}},
      {"\x81\xc9\xcd", {"\x81\xc9\xcd"}},
      {"\xc0\x80\xed\xa0\x80", {"\xc0\x80\xed\xa0\x80"}},  // overlong, surrogate
      {"\xf4\x90\x80\x80", {"\xf4\x90\x80\x80"}},          // past U+10FFFF
      {"\xe2\x95\r\n", {"\xe2\x95"}},      // cut by a line end
      {"\xe2\x95\x1a\x94", {"\xe2\x95"}},  // cut by 26
      {"x\xe2\x95", {"x\xe2\x95"}},          // cut by the physical end
      {"\xc3\xc3\xbc", {"\xc3\x81"}},       // a lead byte, then a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.bytes, c.max), c.lines) << c.bytes;
    for (std::size_t piece : {1, 2, 3})
      EXPECT_EQ(LinesInPieces(c.bytes, piece, c.max), c.lines)
          << c.bytes << " in pieces of " << piece;
    for (std::size_t piece : {0, 1, 2, 3})
      EXPECT_EQ(NextLines(c.bytes, piece, c.max), c.lines)
          << c.bytes << " by NextLine in pieces of " << piece;
    for (std::size_t piece : {0, 1, 2, 3})
      EXPECT_EQ(HeldOrNextLines(c.bytes, piece, c.max), c.lines)
          << c.bytes << " by HeldLine in pieces of " << piece;
  }
}

TEST(TextFileTest, LineEndsAndCharactersAcrossTheReadBuffer) {
  // The reader asks for 64 KiB at a time: put a CR LF, and a 3-byte
  // character, across that boundary.
  constexpr std::size_t kRead = 64 * 1024;
  std::string crlf(kRead - 1, 'a');
  crlf += "\r\nb";
  EXPECT_EQ(Lines(crlf, kRead), (L{std::string(kRead - 1, 'a'), "b"}));
  std::string box(kRead - 2, 'a');
  box += "\xe2\x95\x94\n";
  EXPECT_EQ(Lines(box, kRead), (L{std::string(kRead - 2, 'a') + "\xc9"}));
}

TEST(TextFileTest, LongLinesKeepTheirStartAndSkipTheRest) {
  std::string long_line(100, 'x');
  long_line[79] = 'y';
  EXPECT_EQ(Lines(long_line + "\r\nnext\r\n"),
            (L{std::string(79, 'x') + "y", "next"}));
  EXPECT_EQ(Lines("abcdef\r\ng", 3), (L{"abc", "g"}));
}

// The reader looks for the bytes that matter several bytes at a time: a
// line end, a 26 and a UTF-8 character at every place of a long line are
// each found where they stand.
TEST(TextFileTest, SpecialBytesAtEveryPlaceOfALongLine) {
  for (std::size_t at = 0; at < 72; ++at) {
    const std::string before(at, 'a');
    EXPECT_EQ(Lines(before + "\xc3\xa9" "b\r\nc"), (L{before + "\x82" "b", "c"}))
        << at;
    EXPECT_EQ(Lines(before + "\rc"), (L{before, "c"})) << at;
    EXPECT_EQ(Lines(before + "\nc"), (L{before, "c"})) << at;
    EXPECT_EQ(Lines(before + "\x1a" "c"), at == 0 ? L{} : L{before}) << at;
    EXPECT_EQ(NextLines(before + "\xc3\xa9" "b\r\nc\nd", 0), (L{before + "\x82" "b", "c", "d"}))
        << at;
    EXPECT_EQ(NextLines(before + "\nc\r\x1a", 0), (L{before, "c"})) << at;
  }
}

// The cut counts the line's own characters, not what the string held.
TEST(TextFileTest, AppendLineKeepsTheHeldTextAndCutsOnlyTheLine) {
  TextFile file(MemoryByteSource("abcdef\r\n\xc3\xa9t\nlast"), "T");
  std::string line = "12345";
  file.AppendLine(line, 3);
  EXPECT_EQ(line, "12345abc");
  line.assign("  ");
  file.AppendLine(line, 80);
  EXPECT_EQ(line, "  \x82t");
  file.AppendLine(line, 80);
  EXPECT_EQ(line, "  \x82tlast");
  EXPECT_TRUE(file.AtEnd());
}

TEST(TextFileTest, LinesAcrossBufferBoundaries) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line" + std::to_string(i) + "\r\n";
  L lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[12345], "line12345");
  // A view of a line is good until the next read, across every refill.
  std::string lf_bytes;
  for (int i = 0; i < 20000; ++i) lf_bytes += "line" + std::to_string(i) + "\n";
  EXPECT_EQ(NextLines(lf_bytes, 0), lines);
  EXPECT_EQ(NextLines(lf_bytes, 4093), lines);
}

// NextLine finds most lines by the line ends of 64-byte blocks: texts of
// lines of every length up to a few blocks, with every kind of line end,
// UTF-8 and other bytes of 128 and more, and a 26 now and then, read by
// NextLine alone and by NextLine and ReadLine in turn, give the lines that
// ReadLine alone gives.
TEST(TextFileTest, NextLineGivesReadLinesLinesAcrossBlocks) {
  const char* const kEnds[] = {"\n", "\r\n", "\r", "\n\r", "\r\r\n"};
  const char* const kOdd[] = {"\xc3\xa9", "\xe9", "\xe2\x95\x94", "\t"};
  std::mt19937 random(26);
  for (int text = 0; text < 300; ++text) {
    std::string bytes;
    std::size_t limit = 2000 + random() % 3000;
    while (bytes.size() < limit) {
      std::size_t length = random() % (random() % 4 == 0 ? 200 : 40);
      for (std::size_t i = 0; i < length; ++i)
        bytes += random() % 50 == 0 ? kOdd[random() % 4] : std::string(1, 'a' + i % 26);
      bytes += kEnds[random() % 5];
    }
    if (text % 10 == 0) bytes.insert(random() % bytes.size(), "\x1a");
    for (std::size_t max : {std::size_t{80}, std::size_t{3}, std::size_t{500}}) {
      L expected = Lines(bytes, max);
      for (std::size_t piece : {std::size_t{0}, std::size_t{97}, std::size_t{1000}}) {
        EXPECT_EQ(NextLines(bytes, piece, max), expected) << text << " " << max << " " << piece;
        EXPECT_EQ(HeldOrNextLines(bytes, piece, max), expected) << text << " " << max << " " << piece;
      }
      TextFile file(MemoryByteSource(bytes), "T");
      L mixed;
      for (int i = 0; !file.AtEnd(); ++i)
        mixed.push_back(i % 3 == 2 ? file.ReadLine(max) : std::string(file.NextLine(max)));
      EXPECT_EQ(mixed, expected) << text << " " << max;
    }
  }
}

// Counts its reads.
class CountingSource : public ByteSource {
 public:
  CountingSource(std::string bytes, int& reads) : bytes_(std::move(bytes)), reads_(reads) {}
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    ++reads_;
    std::size_t count = bytes_.copy(buffer, size, position_);
    position_ += count;
    return {kDosOk, count, {}};
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  int& reads_;
};

// HeldLine never reads: it gives lines that stand whole in what was read,
// and nothing (taking nothing) where the next line takes a read.
TEST(TextFileTest, HeldLineTakesOnlyWhatWasRead) {
  std::string bytes;
  L expected;
  for (int i = 0; i < 40; ++i) {
    expected.push_back("line " + std::to_string(i));
    bytes += expected.back() + (i % 10 == 9 ? "\r\n" : "\n");
  }
  bytes += "CR\rthree\n\xc3\xa9\nlast";
  expected.insert(expected.end(), {"CR", "th", "\x82"});
  int reads = 0;
  TextFile file(std::make_unique<CountingSource>(bytes, reads), "T");
  EXPECT_FALSE(file.HeldLine(80));  // nothing read yet
  EXPECT_EQ(reads, 0);
  L lines{std::string(file.NextLine(80))};
  EXPECT_EQ(reads, 1);
  int held = 0;
  while (lines.size() < expected.size()) {
    std::optional<std::string_view> line = file.HeldLine(expected.size() - lines.size() == 2 ? 2 : 80);
    held += line.has_value();
    lines.emplace_back(line ? *line : file.NextLine(expected.size() - lines.size() == 2 ? 2 : 80));
  }
  EXPECT_EQ(lines, expected);
  EXPECT_GT(held, 30);  // most lines are held
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(file.HeldLine(80));  // its end is known only by a read
  EXPECT_FALSE(file.HeldLine(80));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(file.NextLine(80), "last");
  EXPECT_TRUE(file.AtEnd());
  EXPECT_FALSE(file.HeldLine(80));
}

class FailingSource : public ByteSource {
 public:
  DosResult<std::size_t> Read(char* buffer, std::size_t) override {
    if (calls_++ == 0) {
      buffer[0] = 'a';
      return {kDosOk, 1, {}};
    }
    return DosFailure<std::size_t>(kDiskReadError, "Input/output error");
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
