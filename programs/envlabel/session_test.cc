/*
 * Runs the session start and end on a simulated PC and checks what reaches the printer ports, the
 * screen and the exit code. The start tests type all five answers in advance, because
 * StartPrinterSession goes from banner to printer set-up in one call. The end test builds its
 * session by hand and so needs no dialogue.
 */
#include "programs/envlabel/session.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"
#include "programs/envlabel/testing/session_machine.h"

namespace {

TEST(ColorWishedTest, OnlyTheFirstParameterCanAskForMonochrome) {
  const struct {
    std::vector<std::string> parameters;
    bool color;
  } cases[] = {
      {{}, true},
      {{"x"}, true},
      {{"/B"}, false},
      {{"xb"}, false},
      {{"B"}, false},
      {{"/C", "B"}, true},
  };
  for (const auto& c : cases) {
    TestMachine pc;
    pc.dos.parameters = c.parameters;
    EXPECT_EQ(ColorWished(pc.dos), c.color)
        << testing::PrintToString(c.parameters);
  }
}

const SettingsDialogue kTestDialogue{
    "Heading", ";", {"Font (S or H): ", "SH"}, HighFontRule::kWide};

BannerRec TestBanner() {
  return MakeBanner("Test (v1.0): Session", "notice");
}

TEST(StartPrinterSessionTest, OpensTheChosenPortAndSetsItUp) {
  TestMachine pc;
  // Port 2, Riteman, the default font, letter quality and 8 lines per inch.
  pc.keys().Type("2R L8");
  BannerRec banner = TestBanner();
  PrinterSession session = StartPrinterSession(pc.machine, banner,
                                               EnvLabelWindow(),
                                               kTestDialogue);
  EXPECT_TRUE(session.SettingsUsable);
  EXPECT_EQ(pc.printers.opened, std::vector<std::string>{"LPT2"});
  ASSERT_TRUE(session.Printer);
  EXPECT_TRUE(pc.printers.ports[0].writes.empty());
  // The reset comes first, then the spacing and quality codes. The literal is split after \x1b
  // because a hex escape would take the following 0 as one more digit.
  std::string expected = kRitemanReset + "\x1b" "0" "\x1bG";
  EXPECT_EQ(pc.printers.Bytes(2), expected);
}

TEST(StartPrinterSessionTest, PrinterNotReadyAbortsWithCodeOne) {
  TestMachine pc;
  pc.printers.ports[0].status = 0xB0;  // out of paper
  pc.keys().Type("     ");
  BannerRec banner = TestBanner();
  int code = ExitCodeOf([&] {
    StartPrinterSession(pc.machine, banner, EnvLabelWindow(),
                        kTestDialogue);
  });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(pc.printers.opened.empty());
  EXPECT_EQ(pc.Row(19), "Printer initiation failure - port(1)/prtr: TRUE/FALSE.");
  EXPECT_EQ(pc.Row(20), "Aborting.");
}

TEST(EndPrinterSessionTest, ResetsClosesAndEndsWithCodeZero) {
  TestMachine pc;
  PrinterSession session;
  session.Settings.Kind = Proprinter;
  session.Printer = pc.printers.Open("LPT1");
  // Moves the cursor off column 1, so that row 2 below shows the one line end written at the end.
  pc.console().Write("x");
  EXPECT_EQ(ExitCodeOf([&] { EndPrinterSession(pc.machine, session); }), 0);
  EXPECT_EQ(pc.printers.ports[0].writes,
            std::vector<std::string>{kProprinterReset});
  EXPECT_TRUE(pc.printers.ports[0].closed);
  EXPECT_EQ(pc.console().WhereY(), 2);
}

}  // namespace
