/*
 * Checks the bytes that SetUpPrinter and ResetPrinter send, and how they are split into writes,
 * against a fake port that records each write. Set-up runs as a table of cases, each giving the
 * settings, the expected writes in order and the line spacing left behind. Reset is checked once
 * per supported kind with one expected write, and both functions must stay silent for a kind
 * without envelope sequences.
 */
#include "programs/envlabel/control_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/testing/fake_printer.h"
#include "programs/envlabel/testing/session_machine.h"

namespace {

PrinterSettings Settings(PrinterKind kind, char font, char quality, uint8_t spacing) {
  PrinterSettings settings;
  settings.Kind = kind;
  settings.Font = font;
  settings.Quality = quality;
  settings.LineSpacing = spacing;
  return settings;
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
struct SetUpCase {
  const char* name;
  PrinterSettings settings;
  std::vector<std::string> pieces;  // one write each, in order
  // Differs from the spacing in `settings` only where a High font forces it to 6.
  uint8_t spacing_after;
};

class SetUpPrinterTest : public testing::TestWithParam<SetUpCase> {};

TEST_P(SetUpPrinterTest, SendsEachPieceAsOneWrite) {
  const SetUpCase& c = GetParam();
  FakePrinterPorts ports;
  std::unique_ptr<PrinterChannel> printer = ports.Open("LPT1");
  // A copy, because SetUpPrinter may change LineSpacing and the parameter is const.
  PrinterSettings settings = c.settings;
  SetUpPrinter(settings, *printer);
  // Comparing whole vectors fails on a missing, extra, reordered, merged or split write.
  EXPECT_EQ(ports.ports[0].writes, c.pieces);
  EXPECT_EQ(settings.LineSpacing, c.spacing_after);
}

// In EpsonHighAtFour the spacing starts at 4, but the High font sets it to 6 before the spacing is
// tested, so 27 48 is not sent and 6 remains.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SetUpPrinterTest,
    testing::Values(
        // The four worked sequences.
        SetUpCase{"AllDefaults", Settings(EpsonFX, 'S', 'D', 4),
                  {kEpsonReset, Bytes({27, 48})}, 4},
        SetUpCase{"EpsonHighLetter", Settings(EpsonFX, 'H', 'L', 8),
                  {kEpsonReset, Bytes({27, 119, 1}), Bytes({27, 120, 1})}, 6},
        SetUpCase{"ProprinterEmphasized", Settings(Proprinter, 'S', 'E', 8),
                  {kProprinterReset, Bytes({27, 48}), Bytes({27, 69})}, 8},
        SetUpCase{"RitemanWideLetter", Settings(Riteman, 'W', 'L', 6),
                  {kRitemanReset, Bytes({27, 87, 1}), Bytes({27, 71})}, 6},
        // Six lines per inch and Draft add nothing to the base.
        SetUpCase{"EpsonSixDraft", Settings(EpsonFX, 'S', 'D', 6),
                  {kEpsonReset}, 6},
        SetUpCase{"EpsonHighAtFour", Settings(EpsonFX, 'H', 'D', 4),
                  {kEpsonReset, Bytes({27, 119, 1})}, 6},
        SetUpCase{"EpsonWideEmphasized", Settings(EpsonFX, 'W', 'E', 4),
                  {kEpsonReset, Bytes({27, 87, 1}), Bytes({27, 48}),
                   Bytes({27, 69})}, 4},
        SetUpCase{"ProprinterLetter", Settings(Proprinter, 'S', 'L', 6),
                  {kProprinterReset, Bytes({27, 71})}, 6},
        SetUpCase{"ProprinterWide", Settings(Proprinter, 'W', 'D', 4),
                  {kProprinterReset, Bytes({27, 87, 1}), Bytes({27, 48})}, 4},
        SetUpCase{"RitemanEmphasizedAtEight", Settings(Riteman, 'S', 'E', 8),
                  {kRitemanReset, Bytes({27, 48}), Bytes({27, 69})}, 8},
        SetUpCase{"UnknownKindSendsNothing", Settings(PrinterD, 'W', 'L', 4),
                  {}, 4}),
    [](const testing::TestParamInfo<SetUpCase>& info) {
      return std::string(info.param.name);
    });

TEST(ResetPrinterTest, SendsExactlyTheBaseSequenceOfTheKind) {
  const struct {
    PrinterKind kind;
    std::string bytes;
  } cases[] = {
      {EpsonFX, kEpsonReset},
      {Proprinter, kProprinterReset},
      {Riteman, kRitemanReset},
  };
  for (const auto& c : cases) {
    // Names the kind in a failure, since the cases share one test body.
    SCOPED_TRACE(static_cast<int>(c.kind));
    FakePrinterPorts ports;
    std::unique_ptr<PrinterChannel> printer = ports.Open("LPT1");
    // Font, quality and spacing do not change the reset.
    ResetPrinter(Settings(c.kind, 'W', 'L', 8), *printer);
    // One element: the kind's own reset and the base must arrive joined in a single write.
    EXPECT_EQ(ports.ports[0].writes, std::vector<std::string>{c.bytes});
  }
}

TEST(ResetPrinterTest, UnknownKindSendsNothing) {
  FakePrinterPorts ports;
  std::unique_ptr<PrinterChannel> printer = ports.Open("LPT1");
  ResetPrinter(Settings(PrinterD, 'S', 'D', 6), *printer);
  EXPECT_TRUE(ports.ports[0].writes.empty());
}

}  // namespace
