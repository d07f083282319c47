#include "library/printer_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The codes are what settings records hold and the letters what users
// type; neither may change.
TEST(PrinterKindsTest, EachKindHasItsCodeNamesAndLetter) {
  const struct {
    uint8_t code;
    std::string_view name;
    std::string_view option_name;
    char letter;
    bool listings;
    bool envelopes;
  } cases[] = {
      {0, "Epson FX", "epson", 'E', true, true},
      {1, "Proprinter", "proprinter", 'I', true, true},
      {2, "ESC-letter-$ printer", "escdollar", 'D', true, false},
      {4, "Riteman", "riteman", 'R', false, true},
      {5, "Epson LQ", "lq", 'L', false, false},  // prnview reads it only
  };
  EXPECT_EQ(std::size(kPrinterKinds), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PrinterKindRec* kind = FindKind(c.code);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->kind, c.code);
    EXPECT_EQ(kind->name, c.name);
    EXPECT_EQ(kind->option_name, c.option_name);
    EXPECT_EQ(KindOfLetter(c.letter), kind);
    EXPECT_EQ(ForListings(*kind), c.listings);
    EXPECT_EQ(ForEnvelopes(*kind), c.envelopes);
  }
  EXPECT_EQ(FindKind(3), nullptr);
  EXPECT_EQ(FindKind(255), nullptr);
  EXPECT_EQ(KindOfLetter('e'), nullptr);  // the callers fold the case
  EXPECT_EQ(KindOfLetter('X'), nullptr);
}

// Codes, names and letters pick one kind each.
TEST(PrinterKindsTest, NoTwoKindsShareACodeANameOrALetter) {
  std::set<int> codes;
  std::set<std::string_view> names, option_names;
  std::set<char> letters;
  for (const PrinterKindRec& kind : kPrinterKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(codes.insert(kind.kind).second);
    EXPECT_TRUE(names.insert(kind.name).second);
    EXPECT_TRUE(option_names.insert(kind.option_name).second);
    EXPECT_TRUE(letters.insert(kind.letter).second);
    EXPECT_TRUE(kind.letter >= 'A' && kind.letter <= 'Z');
  }
}

// prnview reads every kind's streams by the grammar of its record: none
// is left to text alone, and each has the movements first.
TEST(PrinterKindsTest, EachKindHasAGrammar) {
  for (const PrinterKindRec& kind : kPrinterKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_FALSE(kind.grammar.Empty());
    ASSERT_FALSE(kind.grammar.tables[0].empty());
    EXPECT_EQ(kind.grammar.tables[0].data(), grammar::kMovements);
  }
}

std::string BytesOf(const ControlSequence& sequence) {
  return std::string(sequence.Bytes());
}

// prnview tells a job's kind from its first bytes: no job start may begin
// with another kind's, and each sender's first bytes begin with one of its
// own kind's.
TEST(PrinterKindsTest, EachJobStartTellsItsKind) {
  constexpr JobStartList kStarts = JobStarts();
  for (const JobStart& a : kStarts) {
    // An empty start would be a prefix of any job and match them all.
    EXPECT_FALSE(a.bytes.Empty());
    for (const JobStart& b : kStarts) {
      // Compares addresses, not bytes: a start is a prefix of itself, but two entries with equal
      // bytes must still fail.
      if (&a == &b) continue;
      EXPECT_FALSE(BytesOf(a.bytes).starts_with(BytesOf(b.bytes)))
          << FindKind(a.kind)->name << " begins with a job start of "
          << FindKind(b.kind)->name;
    }
  }
  // Returns the kind of the first start that matches; since no start is a prefix of another, the
  // order of the list does not matter. 255 is no kind's code, so a miss cannot equal an expected
  // kind.
  auto told = [&kStarts](const std::string& first_bytes) {
    for (const JobStart& start : kStarts)
      if (first_bytes.starts_with(BytesOf(start.bytes))) return start.kind;
    return PrinterKind(255);
  };
  for (const PrinterKindRec& kind : kPrinterKinds) {
    SCOPED_TRACE(kind.name);
    std::string initialize = BytesOf(kind.initialize);
    if (ForListings(kind)) {
      EXPECT_EQ(told(initialize + BytesOf(kind.listing.reset)), kind.kind);
    }
    if (ForEnvelopes(kind)) {
      EXPECT_EQ(told(initialize + BytesOf(kind.envelope.base)), kind.kind);
    }
  }
}

TEST(PrinterKindsTest, AKindWithAResetOfItsOwnIsKnownByIt) {
  constexpr JobStartList kStarts = JobStarts();
  std::set<std::string> epson, escdollar;
  for (const JobStart& start : kStarts) {
    if (start.kind == EpsonFX) epson.insert(BytesOf(start.bytes));
    if (start.kind == PrinterD) escdollar.insert(BytesOf(start.bytes));
  }
  const PrinterKindRec& fx = *FindKind(EpsonFX);
  EXPECT_EQ(epson, (std::set<std::string>{BytesOf(fx.listing.reset),
                                          BytesOf(fx.envelope.base)}));
  // The literal is split because c is a hex digit and would be read as part of the escape before
  // it.
  EXPECT_EQ(escdollar, (std::set<std::string>{"\x1d\x1b" "c"}));
}

}  // namespace
