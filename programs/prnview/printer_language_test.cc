/*
 * Checks how a StreamReader turns printer bytes into commands. Read feeds a stream, whole or in
 * pieces, and Record gathers what the sink gets; Only narrows that to the single command a short
 * sequence should give. Two tables hold sequences that a kind knows and ones that it does not, and
 * the tests after them cover telling the kind from a job's set-up, cuts between pieces, the
 * assumed Epson FX and the names of the kinds.
 */
#include "programs/prnview/printer_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/prnview/testing/recorded_commands.h"

namespace {

using Seen = SeenCommand;

// With `piece` 0 the whole stream goes in by one Feed; otherwise each Feed gets at most `piece`
// bytes.
std::vector<Seen> Read(const std::string& bytes, std::optional<PrinterKind> kind,
                       std::size_t piece = 0) {
  std::vector<Seen> seen;
  StreamReader reader(kind, [&](const Command& c) { Record(seen, c); });
  // One more than the size, so that the loop's step is not 0 even for an empty stream.
  if (piece == 0) piece = bytes.size() + 1;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    reader.Feed(std::string_view(bytes).substr(at, piece));
  // Without this a sequence cut by the stream's end would stay in the reader and never reach
  // `seen`.
  reader.Finish();
  return seen;
}

// The one command that `bytes` is (after the job start), for `kind`.
Seen Only(const std::string& bytes, PrinterKind kind) {
  std::vector<Seen> seen = Read(bytes, kind);
  EXPECT_EQ(seen.size(), 2u) << "for " << ::testing::PrintToString(bytes);
  return seen.size() >= 2 ? seen[1] : Seen{Op::kNoEffect, -1, -1, 0, "", ""};
}

const std::string E = "\x1b";
// Built by count and not from a literal, so that byte 0 is kept as a character of the string.
std::string B(int byte) { return std::string(1, static_cast<char>(byte)); }

TEST(PrinterLanguageTest, EachKindsSequencesMeanWhatItsManualSays) {
  using K = PrinterKind;
  // Amounts are points, 72 to the inch: 8/48 inch is 12 points and 6/48 inch is 9. In the
  // Proprinter's ESC "X" the second column is the code of the letter P, 80.
  const struct {
    K kind;
    std::string bytes;
    Op op;
    int value;
    double amount;
  } cases[] = {
      {K::EpsonFX, E + "2", Op::kLineSpacing, 0, 12},
      {K::EpsonFX, E + "0", Op::kLineSpacing, 0, 9},
      {K::EpsonFX, E + "A" + B(18), Op::kLineSpacing, 18, 18},
      {K::EpsonFX, E + "C" + B(66), Op::kPageLength, 66, 0},
      {K::EpsonFX, E + "W" + B(1), Op::kWide, 1, 0},
      {K::EpsonFX, E + "W1", Op::kWide, 1, 0},
      {K::EpsonFX, E + "w" + B(0), Op::kHigh, 0, 0},
      {K::EpsonFX, E + "l" + B(5), Op::kLeftMargin, 5, 0},
      {K::EpsonFX, E + "x" + B(1), Op::kLetterQuality, 1, 0},
      {K::EpsonFX, E + "M", Op::kElite, 0, 0},
      {K::EpsonFX, B(15), Op::kCondensed, 1, 0},
      {K::EpsonFX, E + "E", Op::kEmphasized, 1, 0},
      // The Proprinter keeps ESC "A" until ESC "2" puts it in force.
      {K::Proprinter, E + "A" + B(9), Op::kStoreSpacing, 9, 9},
      {K::Proprinter, E + "2", Op::kUseStoredSpacing, 0, 0},
      {K::Proprinter, E + "G", Op::kDoubleStrike, 1, 0},
      {K::Proprinter, B(18), Op::kPicaOnly, 0, 0},
      {K::Proprinter, E + ":", Op::kElite, 0, 0},
      {K::Proprinter, E + "X" + B(3) + "P", Op::kMargins, 3, 80},
      // ESC "B,n,$" is in 1/48 inch: 8 is 1/6 inch, 6 is 1/8.
      {K::PrinterD, E + "B,8,$", Op::kLineSpacing, 8, 12},
      {K::PrinterD, E + "B,6,$", Op::kLineSpacing, 6, 9},
      {K::PrinterD, E + "R,101,$", Op::kLetterQuality, 1, 0},
      {K::PrinterD, E + "R,2,$", Op::kLetterQuality, 0, 0},
      {K::PrinterD, E + "J,0,$", Op::kLeftMargin, 0, 0},
      {K::PrinterD, B(30), Op::kElite, 0, 0},
      {K::PrinterD, B(31), Op::kCondensed, 1, 0},
      {K::PrinterD, B(29), Op::kReset, 0, 0},
      {K::Riteman, E + "G", Op::kDoubleStrike, 1, 0},
      {K::Riteman, E + "0", Op::kLineSpacing, 0, 9},
      {K::Riteman, "\t", Op::kTab, 0, 0},
      {K::Riteman, B(0xC9), Op::kPrint, 0xC9, 0},
  };
  for (const auto& c : cases) {
    Seen seen = Only(c.bytes, c.kind);
    // The bytes are printed escaped, since most rows hold control characters.
    SCOPED_TRACE(::testing::PrintToString(c.bytes) + " for " + std::string(KindName(c.kind)));
    EXPECT_EQ(seen.op, c.op);
    EXPECT_EQ(seen.value, c.value);
    EXPECT_DOUBLE_EQ(seen.amount, c.amount);
  }
}

TEST(PrinterLanguageTest, WhatAKindDoesNotKnowIsUnknownWithItsBytes) {
  using K = PrinterKind;
  // `unknown` is the part reported, which ends where the reader can tell that the sequence is none
  // of the kind's. Bytes after it are read afresh: of ESC "B8$" only ESC "B" is unknown, and "8$"
  // follows as something else.
  const struct {
    K kind;
    std::string bytes;
    std::string unknown;
  } cases[] = {
      {K::Riteman, E + "w" + B(1), E + "w"},     // no double height
      {K::Riteman, E + "x" + B(1), E + "x"},     // no near letter quality
      {K::EpsonFX, E + ":", E + ":"},  // the Proprinter's elite
      {K::EpsonFX, E + "W" + B(7), E + "W" + B(7)},  // not a flag
      {K::Proprinter, E + "l" + B(0), E + "l"},
      {K::PrinterD, E + "R,7,$", E + "R,7,$"},  // not a print mode it has
      {K::PrinterD, E + "B8$", E + "B"},
      {K::EpsonFX, B(7), B(7)},
      {K::EpsonFX, B(127), B(127)},
      {K::EpsonFX, E + E + "E", E},  // the second ESC starts its own
      {K::Riteman, E + "g", E + "g"},
      {K::Proprinter, E + "@", E + "@"},
      {K::Proprinter, E + "*" + B(0) + B(1) + B(0) + "x", E + "*"},
      {K::PrinterD, E + "K" + B(1) + B(0) + "x", E + "K"},
      {K::EpsonFX, E + "*" + B(9) + B(1) + B(0) + "x", E + "*" + B(9)},  // no such mode
      {K::EpsonFX, E + "C" + B(0) + B(0), E + "C" + B(0) + B(0)},     // a page of 0 inches
      // Cut off by the stream's end: all that is left.
      {K::EpsonFX, E + "K" + B(9) + B(0) + "abc", E + "K" + B(9) + B(0) + "abc"},
      {K::EpsonFX, E + "D" + B(8) + B(16), E + "D" + B(8) + B(16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::vector<Seen> seen = Read(c.bytes, c.kind);
    // At least two, not exactly two: the job start, the unknown part, and whatever the remaining
    // bytes give.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1].op, Op::kUnknown);
    EXPECT_EQ(seen[1].bytes, c.unknown);
    EXPECT_EQ(seen[1].offset, 0u);
  }
}

TEST(PrinterLanguageTest, TheKindIsToldFromEachJobsSetUp) {
  // The Epson FX's and the Riteman's set-ups both begin with ESC "2", so the first sequence alone
  // cannot tell them apart; the job start must still carry the offset of that first ESC.
  const std::string epson_list = E + "2" + E + "A" + B(12) + E + "C" + B(66) + E + "F" + E + "H" +
                                 E + "P" + E + "W" + B(0);
  const std::string riteman = E + "2" + E + "F" + E + "H" + E + "P" + E + "W" + B(0) + E + "l" +
                              B(0);
  const std::string dollar = B(29) + E + "c";
  std::string stream = epson_list + "A\r\n" + riteman + "B" + dollar + "C";
  std::vector<Seen> seen = Read(stream, std::nullopt);
  std::vector<std::pair<int, uint64_t>> starts;
  for (const Seen& s : seen)
    if (s.op == Op::kJobStart) starts.push_back({s.value, s.offset});
  // The Epson set-up is 17 bytes and "A\r\n" 3, so the Riteman's job starts at 20; its 14 bytes
  // and the "B" put the last one at 35.
  std::vector<std::pair<int, uint64_t>> want = {
      {static_cast<int>(EpsonFX), 0},
      {static_cast<int>(Riteman), epson_list.size() + 3},
      {static_cast<int>(PrinterD), epson_list.size() + 3 + riteman.size() + 1}};
  EXPECT_EQ(starts, want);
  // A forced kind reads the whole stream in its language: ESC "c" is not
  // the Riteman's.
  std::vector<Seen> forced = Read(dollar, Riteman);
  // The job start, then byte 29 and ESC "c", neither of which the forced kind knows; no second job
  // start comes for the other printer's reset.
  ASSERT_EQ(forced.size(), 3u);
  EXPECT_EQ(forced[1].op, Op::kUnknown);
}

TEST(PrinterLanguageTest, PiecesCutAnywhereReadTheSame) {
  std::string stream = B(29) + E + "c" + E + "R,101,$" + E + "B,6,$" + "Hi\r\n" + B(7) + E + "J,3,$" +
                       "x" + E;
  std::vector<Seen> whole = Read(stream, std::nullopt);
  // The commands of a length of their own: images, lists, inches.
  std::string epson = E + "@" + E + "K" + B(3) + B(0) + "a\rc" + E + "D" + B(4) + B(0) + "t" + E +
                      "C" + B(0) + B(11) + E + "*" + B(1) + B(2) + B(0) + "\n\f" + "text" + E + "3";
  std::vector<Seen> whole_epson = Read(epson, EpsonFX);
  // ESC "R,101,$" is 8 bytes long, so pieces of 1 to 7 bytes cut it in each round, and the
  // different sizes move the cuts through the other sequences.
  for (std::size_t piece = 1; piece < 8; ++piece) {
    EXPECT_EQ(Read(stream, std::nullopt, piece), whole) << "pieces of " << piece;
    EXPECT_EQ(Read(epson, EpsonFX, piece), whole_epson) << "pieces of " << piece;
  }
  // Job start, ESC "@", the ESC "K" picture, the tab list, "t", the page length, the ESC "*"
  // picture, "text" and the cut ESC "3". A picture's "\r", "\n" or "\f" read as a control would
  // change this count.
  EXPECT_EQ(whole_epson.size(), 9u);
  // The two bytes after "K" give the picture's length, low byte first: 3 + 256 * 0 = 3 bytes, the
  // carriage return among them.
  EXPECT_EQ(whole_epson[2].bytes, E + "K" + B(3) + B(0) + "a\rc");
  // The 0 that ends the list belongs to the command's bytes but not to its data.
  EXPECT_EQ(whole_epson[3].data, B(4));
  // The ESC at the very end is cut off: unknown, at its offset.
  EXPECT_EQ(whole.back().op, Op::kUnknown);
  // The offset counts from the start of the stream, not of the piece, so it holds for each piece
  // size above.
  EXPECT_EQ(whole.back().offset, stream.size() - 1);
}

TEST(PrinterLanguageTest, AStreamWithoutASetUpIsReadAsAnEpsonsAndSaysSo) {
  StreamReader reader(std::nullopt, [](const Command&) {});
  reader.Feed("plain text\r\n");
  reader.Finish();
  EXPECT_TRUE(reader.KindAssumed());
  EXPECT_EQ(reader.Kind(), EpsonFX);
  StreamReader forced(Proprinter, [](const Command&) {});
  // The same text as above: a forced kind is not an assumed one, even when no set-up comes.
  forced.Feed("plain text\r\n");
  EXPECT_FALSE(forced.KindAssumed());
}

// Full names and single letters both count, in either case; a name that is not in the list gives
// no kind rather than a default.
TEST(PrinterLanguageTest, KindNames) {
  EXPECT_EQ(KindFromName("Epson"), EpsonFX);
  EXPECT_EQ(KindFromName("i"), Proprinter);
  EXPECT_EQ(KindFromName("ESCDOLLAR"), PrinterD);
  EXPECT_EQ(KindFromName("r"), Riteman);
  EXPECT_EQ(KindFromName("laser"), std::nullopt);
}

}  // namespace
