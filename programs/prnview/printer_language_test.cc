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

TEST(PrinterLanguageTest, TextRunsEndAtTheFirstControlCodeWhereverItStands) {
  // Printable bytes of both edges of the text range, then a control code
  // or DEL after 1 to 23 of them: the run is those bytes, whole.
  const std::string text = B(32) + "AZaz09" + B(126) + B(128) + B(255) + "~!  text  x" + B(160) +
                           B(33) + B(254);
  ASSERT_EQ(text.size(), 24u);
  for (int stop : {0, 9, 10, 13, 27, 31, 127}) {
    for (std::size_t length = 1; length < text.size(); ++length) {
      std::string bytes = text.substr(0, length) + B(stop) + "after";
      std::vector<Seen> seen = Read(bytes, PrinterKind::EpsonFX);
      ASSERT_GE(seen.size(), 3u) << stop << " after " << length;
      EXPECT_EQ(seen[1].op, Op::kPrint) << stop << " after " << length;
      EXPECT_EQ(seen[1].bytes, text.substr(0, length)) << stop << " after " << length;
      EXPECT_EQ(seen[2].offset, length) << stop << " after " << length;
      EXPECT_NE(seen[2].op, Op::kPrint) << stop << " after " << length;
    }
  }
}

TEST(PrinterLanguageTest, EachKindsSequencesMeanWhatItsManualSays) {
  using K = PrinterKind;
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
      // The bell and DEL change nothing on paper.
      {K::EpsonFX, B(7), Op::kNoEffect, 0, 0},
      {K::EpsonFX, B(127), Op::kNoEffect, 0, 0},
  };
  for (const auto& c : cases) {
    Seen seen = Only(c.bytes, c.kind);
    SCOPED_TRACE(::testing::PrintToString(c.bytes) + " for " + std::string(KindName(c.kind)));
    EXPECT_EQ(seen.op, c.op);
    EXPECT_EQ(seen.value, c.value);
    EXPECT_DOUBLE_EQ(seen.amount, c.amount);
  }
}

TEST(PrinterLanguageTest, WhatAKindDoesNotKnowIsUnknownWithItsBytes) {
  using K = PrinterKind;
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

// Each sequence is read with all its parameters: none of its bytes is
// left to print, whatever its form.
TEST(PrinterLanguageTest, EverySequenceTakesItsParameters) {
  using K = PrinterKind;
  const struct {
    K kind;
    std::string bytes;
    Op op;
  } cases[] = {
      {K::EpsonFX, E + "$" + B(0x48) + B(0), Op::kAbsoluteX},
      {K::EpsonFX, E + "U0", Op::kNoEffect},
      {K::EpsonFX, E + "B" + B(2) + B(5) + B(0), Op::kVerticalTabStops},
      {K::EpsonFX, E + "b" + B(1) + B(2) + B(0), Op::kNoEffect},
      {K::EpsonFX, E + ":" + B(0) + B(0) + B(0), Op::kNoEffect},
      {K::EpsonFX, E + "&" + B(0) + "AB" + std::string(24, 'x'), Op::kNoEffect},
      {K::EpsonFX, E + "?K" + B(3), Op::kNoEffect},
      {K::EpsonFX, E + "R" + B(2), Op::kCharacterSet},
      {K::EpsonFX, E + "t" + B(1), Op::kCodeTable},
      {K::EpsonFX, E + "S" + B(1), Op::kScript},
      {K::EpsonFX, E + "j" + B(9), Op::kReverseFeed},
      {K::EpsonFX, E + " " + B(3), Op::kCharacterSpacing},
      {K::EpsonFX, B(8), Op::kBackspace},
      {K::EpsonFX, B(24), Op::kCancelLine},
      {K::EpsonFX, B(11), Op::kVerticalTab},
      {K::EpsonLQ, E + "(U" + B(1) + B(0) + B(10), Op::kUnit},
      {K::EpsonLQ, E + "(C" + B(2) + B(0) + B(16) + B(14), Op::kPageUnits},
      {K::EpsonLQ, E + "(V" + B(2) + B(0) + B(16) + B(1), Op::kAbsoluteY},
      {K::EpsonLQ, E + "(-" + B(3) + B(0) + B(1) + B(2) + B(1), Op::kScore},
      {K::EpsonLQ, E + "(G" + B(1) + B(0) + B(1), Op::kNoEffect},
      {K::EpsonLQ, E + "\\" + B(0xF0) + B(0xFF), Op::kRelativeX},
      {K::EpsonLQ, E + "X" + B(0) + B(20) + B(0), Op::kCharacterWidth},
      {K::EpsonLQ, E + "&" + B(0) + "AA" + B(1) + B(2) + B(1) + "abcdef", Op::kNoEffect},
      {K::Proprinter, E + "[@" + B(4) + B(0) + B(0) + B(0) + B(2) + B(2), Op::kDoubleHeightLine},
      {K::Proprinter, E + "[T" + B(2) + B(0) + B(1) + B(0xB5), Op::kNoEffect},
      {K::Proprinter, E + "=" + B(3) + B(0) + "abc", Op::kNoEffect},
      {K::Proprinter, E + "_" + B(1), Op::kOverline},
      {K::Proprinter, E + "B" + B(3) + B(0), Op::kVerticalTabStops},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes) + " for " + std::string(KindName(c.kind)));
    Seen seen = Only(c.bytes, c.kind);
    EXPECT_EQ(seen.op, c.op);
    EXPECT_EQ(seen.bytes, c.bytes);
  }
}

// An ESC "(" or ESC "[" command that the kind does not know is one
// unknown sequence, its whole length; one that the stream's end cuts is
// told as cut.
TEST(PrinterLanguageTest, AnUnknownCountedCommandIsSkippedWhole) {
  std::vector<Seen> seen = Read(E + "(z" + B(3) + B(0) + "abc" + "after", EpsonLQ);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].op, Op::kUnknown);
  EXPECT_EQ(seen[1].bytes, E + "(z" + B(3) + B(0) + "abc");
  EXPECT_EQ(seen[2].bytes, "after");
  std::vector<Seen> proprinter = Read(E + "[q" + B(2) + B(0) + "\r\n" + "x", Proprinter);
  ASSERT_EQ(proprinter.size(), 3u);
  EXPECT_EQ(proprinter[1].bytes, E + "[q" + B(2) + B(0) + "\r\n");
  bool cut = false;
  StreamReader reader(EpsonLQ, [&](const Command& c) {
    if (c.op == Op::kUnknown) cut = c.cut;
  });
  reader.Feed(E + "(z" + B(9) + B(0) + "ab");
  reader.Finish();
  EXPECT_TRUE(cut);
}

// The 24-pin printer moves by 180ths and 360ths of an inch where the
// 9-pin one moves by 216ths and 72nds.
TEST(PrinterLanguageTest, TheTwentyFourPinUnits) {
  const struct {
    PrinterKind kind;
    std::string bytes;
    Op op;
    double amount;
  } cases[] = {
      {EpsonLQ, E + "J" + B(180), Op::kFeed, 72},
      {EpsonLQ, E + "3" + B(30), Op::kLineSpacing, 12},
      {EpsonLQ, E + "A" + B(10), Op::kLineSpacing, 12},
      {EpsonLQ, E + "+" + B(60), Op::kLineSpacing, 12},
      {EpsonFX, E + "J" + B(216), Op::kFeed, 72},
      {EpsonFX, E + "3" + B(36), Op::kLineSpacing, 12},
      {EpsonFX, E + "A" + B(12), Op::kLineSpacing, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes) + " for " + std::string(KindName(c.kind)));
    Seen seen = Only(c.bytes, c.kind);
    EXPECT_EQ(seen.op, c.op);
    EXPECT_NEAR(seen.amount, c.amount, 1e-9);
  }
  // ESC "+" is the 24-pin printer's alone.
  EXPECT_EQ(Read(E + "+" + B(60), EpsonFX)[1].op, Op::kUnknown);
}

// Each image's dots as they lie in its bytes, and their density.
TEST(PrinterLanguageTest, BitImagesComeWithTheirDots) {
  const struct {
    PrinterKind kind;
    std::string bytes;
    std::string dots;
    ImageLayout layout;
  } cases[] = {
      {EpsonFX, E + "K" + B(2) + B(0) + "\xff\x01", "\xff\x01", {false, 2, 8, 1, 1.2, 1}},
      {EpsonFX, E + "Z" + B(1) + B(0) + "\x80", "\x80", {false, 1, 8, 1, 0.3, 1}},
      {EpsonFX, E + "*" + B(6) + B(1) + B(0) + "\x80", "\x80", {false, 1, 8, 1, 0.8, 1}},
      {EpsonFX, E + "^" + B(0) + B(1) + B(0) + "\xff\x80", "\xff\x80", {false, 1, 9, 2, 1.2, 1}},
      {EpsonLQ, E + "K" + B(1) + B(0) + "\x80", "\x80", {false, 1, 8, 1, 1.2, 1.2}},
      {EpsonLQ, E + "*" + B(39) + B(1) + B(0) + "abc", "abc", {false, 1, 24, 3, 0.4, 0.4}},
      {EpsonLQ, E + "*" + B(40) + B(1) + B(0) + "abc", "abc", {false, 1, 24, 3, 0.2, 0.4}},
      // Raster graphics, 1/360 inch across and down: as they are, and in
      // runs (three bytes 0xAA, then two as they are).
      {EpsonLQ, E + "." + B(0) + B(10) + B(10) + B(2) + B(9) + B(0) + "abcd", "abcd",
       {true, 9, 2, 0, 0.2, 0.2}},
      {EpsonLQ, E + "." + B(1) + B(10) + B(10) + B(1) + B(40) + B(0) + "\xfe\xaa\x01\x0f\xf0",
       "\xaa\xaa\xaa\x0f\xf0", {true, 40, 1, 0, 0.2, 0.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes) + " for " + std::string(KindName(c.kind)));
    std::vector<Command> images;
    std::vector<std::string> dots;
    StreamReader reader(c.kind, [&](const Command& command) {
      if (command.op != Op::kBitImage) return;
      images.push_back(command);
      dots.emplace_back(command.data);
    });
    reader.Feed(c.bytes + "x");
    reader.Finish();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bytes.size(), c.bytes.size());
    EXPECT_EQ(dots[0], c.dots);
    const ImageLayout& layout = images[0].image;
    EXPECT_EQ(layout.by_rows, c.layout.by_rows);
    EXPECT_EQ(layout.columns, c.layout.columns);
    EXPECT_EQ(layout.rows, c.layout.rows);
    EXPECT_EQ(layout.column_bytes, c.layout.column_bytes);
    EXPECT_NEAR(layout.dot_width, c.layout.dot_width, 1e-9);
    EXPECT_NEAR(layout.dot_height, c.layout.dot_height, 1e-9);
  }
}

// A stream without a set-up is told by what only one kind has; ESC "@"
// alone is an Epson FX's, and says nothing of an assumption.
TEST(PrinterLanguageTest, AStreamWithoutASetUpIsToldByItsCommands) {
  const struct {
    std::string bytes;
    PrinterKind kind;
    bool assumed;
  } cases[] = {
      {E + "@" + "text\r\n", EpsonFX, false},
      {E + "@" + E + "+" + B(60) + "text", EpsonLQ, false},
      {E + "@" + E + "*" + B(39) + B(1) + B(0) + "abc", EpsonLQ, false},
      {E + "@" + E + "(U" + B(1) + B(0) + B(10), EpsonLQ, false},
      {E + "@" + E + "*" + B(1) + B(1) + B(0) + "a", EpsonFX, false},
      {"text" + E + "[T" + B(2) + B(0) + B(1) + B(0xB5), Proprinter, false},
      {"text" + E + "X" + B(0) + B(80), Proprinter, false},
      {"plain text\r\n", EpsonFX, true},
      // Image data read by another kind's grammar tells nothing.
      {E + "@" + E + "*" + B(1) + B(2) + B(0) + E + "[", EpsonFX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    for (std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
      StreamReader reader(std::nullopt, [](const Command&) {});
      if (piece == 0) {
        reader.Feed(c.bytes);
      } else {
        for (char byte : c.bytes) reader.Feed(std::string(1, byte));
      }
      reader.Finish();
      EXPECT_EQ(reader.Kind(), c.kind);
      EXPECT_EQ(reader.KindAssumed(), c.assumed);
    }
  }
}

// The index holds each kind's rules by their first byte, in the order
// the grammar tries them, and a byte read alone only where its first rule
// is a code of its own that takes nothing.
TEST(PrinterLanguageTest, TheRulesOfAByteAreTriedInTheGrammarsOrder) {
  for (const PrinterKindRec& record : kPrinterKinds) {
    SCOPED_TRACE(std::string(record.name));
    RuleIndex index(record.grammar);
    for (int byte = 0; byte < 256; ++byte) {
      std::vector<const SequenceRule*> expected;
      for (std::span<const SequenceRule> rules : record.grammar.tables)
        for (const SequenceRule& rule : rules)
          if (static_cast<unsigned char>(rule.lead.Bytes()[0]) == byte) expected.push_back(&rule);
      std::span<const SequenceRule* const> leading = index.Leading(static_cast<unsigned char>(byte));
      EXPECT_EQ(std::vector<const SequenceRule*>(leading.begin(), leading.end()), expected) << byte;
      const SequenceRule* alone = index.Alone(static_cast<unsigned char>(byte));
      bool by_itself = !expected.empty() && expected[0]->lead.Bytes().size() == 1 &&
                       expected[0]->form == Form::kFixed && expected[0]->op != Op::kUnknown &&
                       expected[0]->op != Op::kPrint;
      EXPECT_EQ(alone, by_itself ? expected[0] : nullptr) << byte;
    }
  }
  // The codes of a listing's lines are among those read alone.
  RuleIndex epson(kPrinterKinds[0].grammar);
  for (unsigned char code : {'\r', '\n', '\f'}) EXPECT_NE(epson.Alone(code), nullptr) << int{code};
}

TEST(PrinterLanguageTest, KindNames) {
  EXPECT_EQ(KindFromName("Epson"), EpsonFX);
  EXPECT_EQ(KindFromName("i"), Proprinter);
  EXPECT_EQ(KindFromName("ESCDOLLAR"), PrinterD);
  EXPECT_EQ(KindFromName("r"), Riteman);
  EXPECT_EQ(KindFromName("LQ"), EpsonLQ);
  EXPECT_EQ(KindFromName("laser"), std::nullopt);
}

}  // namespace
