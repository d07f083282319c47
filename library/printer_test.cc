/*
 * Drives PrinterReady and OpenPrinter on a simulated machine whose two printer ports hold preset
 * status bytes and count how often they are asked and initialised. The readiness tests set a first
 * status byte and the byte that follows an initialisation, then compare the returned port, error
 * and reason; the prompt tests pass port 0 and queue keys. The channel tests go one step further
 * and look at which device was opened and which bytes reached it.
 */
#include "library/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_machine.h"

namespace {

// Builds the reason expected from a failed check, so that the tests spell out just its ending.
// Port 2 with "TRUE/FALSE." gives "Printer initiation failure - port(2)/prtr: TRUE/FALSE.".
std::string FailureLine(int port, const char* answer) {
  return "Printer initiation failure - port(" + std::to_string(port) +
         ")/prtr: " + answer;
}

// --- printer readiness ------------------------------------------------------

struct StatusCase {
  const char* name;
  uint8_t status;
  // Matters once the check initialises the port. Where initialised is false it must not sway the
  // result: OutOfPaperWhileSelected puts a ready 0x90 here and still expects a failure.
  uint8_t after_init;
  bool ready;
  const char* answer;  // end of the failure line; "" when ready
  bool initialised;
};

class PrinterReadyTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PrinterReadyTest, DecidesOnTheStatusBytes) {
  const StatusCase& c = GetParam();
  for (LptNumber port : {1, 2}) {
    SCOPED_TRACE(port);
    TestMachine pc;
    FakePrinterPorts::Port& tested = pc.printers.ports[port - 1];
    FakePrinterPorts::Port& other = pc.printers.ports[2 - port];
    tested.status = c.status;
    tested.after_init = c.after_init;
    other.status = other.after_init = 0;  // would fail if it were asked

    DosResult<LptNumber> ready = PrinterReady(pc.machine, port);
    EXPECT_EQ(ready.Ok(), c.ready);
    EXPECT_EQ(ready.error, c.ready ? kDosOk : kDosNotReady);
    if (c.ready) {
      EXPECT_EQ(ready.value, port);
    }
    // One read is expected even when the port gets initialised, so the second status byte has to
    // come from the initialisation itself and not from asking again.
    EXPECT_EQ(tested.status_reads, 1);
    EXPECT_EQ(tested.initialisations, c.initialised ? 1 : 0);
    EXPECT_EQ(other.status_reads + other.initialisations, 0);
    // The check writes nothing: its caller shows the reason.
    EXPECT_EQ(ready.reason, c.ready ? "" : FailureLine(port, c.answer));
    EXPECT_EQ(pc.screen.display.Written(), "");
  }
}

// 0x90, 0xD0 and 0x81 pass at once. Out of paper, 0x20, fails at once, even in 0xB0 where the bits
// of 0x90 are set too. The other first bytes lead to an initialisation and a second verdict: the
// time-out bit 0x01 fails with "FALSE/NA.", otherwise selected 0x10 without the I/O error bit 0x08
// passes. So 0x30 is ready there, while 0x18 and 0x80 are not.
INSTANTIATE_TEST_SUITE_P(
    StatusBytes, PrinterReadyTest,
    ::testing::Values(
        StatusCase{"NotBusySelected", 0x90, 0x00, true, "", false},
        StatusCase{"NotBusyAcknowledgeSelected", 0xD0, 0x00, true, "", false},
        StatusCase{"NotBusyWithTimeOutBit", 0x81, 0x00, true, "", false},
        StatusCase{"OnlyNotBusyThenReady", 0x80, 0x90, true, "", true},
        StatusCase{"OnlyNotBusyThenTimeOut", 0x80, 0x01, false, "FALSE/NA.",
                   true},
        StatusCase{"OnlyNotBusyThenNotSelected", 0x80, 0x80, false,
                   "TRUE/FALSE.", true},
        StatusCase{"IoErrorThenReady", 0x98, 0x10, true, "", true},
        StatusCase{"IoErrorThenIoError", 0x98, 0x18, false, "TRUE/FALSE.",
                   true},
        StatusCase{"OutOfPaperWhileSelected", 0xB0, 0x90, false,
                   "TRUE/FALSE.", false},
        StatusCase{"OutOfPaperAlone", 0x20, 0x90, false, "TRUE/FALSE.", false},
        StatusCase{"BusyThenSelected", 0x10, 0x10, true, "", true},
        StatusCase{"NothingThenNothing", 0x00, 0x00, false, "TRUE/FALSE.",
                   true},
        StatusCase{"TimeOutThenTimeOutSelected", 0x01, 0x11, false,
                   "FALSE/NA.", true},
        StatusCase{"BusyThenOutOfPaperSelected", 0x00, 0x30, true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterReadyPromptTest, PortZeroAsksUntilOneOrTwo) {
  const struct {
    // Typed after an extended key, which must not count as an answer either. "x3 0\r2" has five
    // refused characters before the 2. The Escape case is two literals because "\x1b1" would be
    // read as a single hexadecimal escape.
    const char* keys;
    LptNumber port;
  } cases[] = {{"1", 1}, {"2", 2}, {"x3 0\r2", 2}, {"\x1b" "1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine pc;
    pc.keys().PressExtended(59);
    pc.keys().Type(c.keys);
    pc.keys().Type("2");  // never read
    DosResult<LptNumber> ready = PrinterReady(pc.machine, 0);
    EXPECT_TRUE(ready.Ok());
    EXPECT_EQ(ready.value, c.port);
    EXPECT_EQ(pc.printers.ports[c.port - 1].status_reads, 1);
    EXPECT_EQ(pc.printers.ports[2 - c.port].status_reads, 0);
    EXPECT_EQ(pc.keys().KeysLeft(), 1u);
    // No echo and no line break: the cursor stays behind the prompt.
    const std::string prompt =
        "Set printer to top of form and enter port (1|2): ";
    EXPECT_EQ(pc.screen.display.Written(), prompt);
    EXPECT_EQ(pc.console().WhereX(), static_cast<int>(prompt.size()) + 1);
    EXPECT_EQ(pc.console().WhereY(), 1);
    EXPECT_EQ(pc.screen.display.Bells(), 0);
  }
}

TEST(PrinterReadyPromptTest, ChosenPortThatFailsNamesIt) {
  TestMachine pc;
  pc.printers.ports[1].status = 0x20;
  pc.keys().Type("2");
  DosResult<LptNumber> ready = PrinterReady(pc.machine, 0);
  EXPECT_FALSE(ready.Ok());
  EXPECT_EQ(ready.reason, FailureLine(2, "TRUE/FALSE."));
  EXPECT_EQ(pc.screen.display.Written(),
            "Set printer to top of form and enter port (1|2): ");
}

TEST(PrinterReadyPromptTest, PortWithoutADeviceTimesOut) {
  // Neither number brings up the question; both are taken as given, and the failure line repeats
  // the number while the two fake ports stay unread.
  for (LptNumber port : {3, 9}) {
    TestMachine pc;
    DosResult<LptNumber> ready = PrinterReady(pc.machine, port);
    EXPECT_EQ(ready.error, kDosNotReady);
    EXPECT_EQ(ready.reason, FailureLine(port, "FALSE/NA."));
    EXPECT_EQ(pc.printers.ports[0].status_reads +
                  pc.printers.ports[1].status_reads,
              0);
  }
}

// --- the printer channel ----------------------------------------------------

struct OpenCase {
  LptNumber port;
  bool opened;
  const char* device;  // "" when nothing is opened
};

class OpenPrinterTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenPrinterTest, OpensOnlyLptOneOrTwo) {
  const OpenCase& c = GetParam();
  TestMachine pc;
  pc.keys().Type("1");  // a prompt would take it
  DosResult<std::unique_ptr<PrinterChannel>> opened = OpenPrinter(pc.machine, c.port);
  std::unique_ptr<PrinterChannel>& f = opened.value;
  EXPECT_EQ(opened.Ok(), c.opened);
  EXPECT_EQ(f != nullptr, c.opened);
  EXPECT_EQ(pc.screen.display.Written(), "");
  EXPECT_EQ(pc.keys().KeysLeft(), 1u);
  if (!c.opened) {
    EXPECT_TRUE(pc.printers.opened.empty());
    EXPECT_EQ(pc.printers.ports[0].status_reads +
                  pc.printers.ports[1].status_reads,
              0);
    return;
  }
  EXPECT_EQ(pc.printers.opened, std::vector<std::string>{c.device});
  f->WriteLine("hello");
  // Bytes takes a port number, not an index, so 3 - c.port names the other port: 2 for 1 and 1 for
  // 2.
  EXPECT_EQ(pc.printers.Bytes(c.port), "hello\r\n");
  EXPECT_EQ(pc.printers.Bytes(3 - c.port), "");
}

// Port 0 is refused here although PrinterReady takes it as a request to ask, so a caller that
// wants the question has to put it first.
INSTANTIATE_TEST_SUITE_P(Ports, OpenPrinterTest,
                         ::testing::Values(OpenCase{0, false, ""},
                                           OpenCase{1, true, "LPT1"},
                                           OpenCase{2, true, "LPT2"},
                                           OpenCase{3, false, ""},
                                           OpenCase{10, false, ""},
                                           OpenCase{255, false, ""}),
                         [](const auto& info) { return "Port" + std::to_string(info.param.port); });

TEST(OpenPrinterNotReadyTest, PassesTheFailureOnWithoutOpening) {
  TestMachine pc;
  pc.printers.ports[1].status = 0x80;
  pc.printers.ports[1].after_init = 0x01;
  DosResult<std::unique_ptr<PrinterChannel>> opened = OpenPrinter(pc.machine, 2);
  std::unique_ptr<PrinterChannel>& f = opened.value;
  EXPECT_FALSE(opened.Ok());
  EXPECT_EQ(opened.error, kDosNotReady);
  EXPECT_EQ(opened.reason, FailureLine(2, "FALSE/NA."));
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(pc.printers.opened.empty());
  // OpenPrinter shows the reason itself, unlike PrinterReady, so a caller that prints
  // opened.reason as well would show it twice.
  EXPECT_EQ(pc.Row(1), FailureLine(2, "FALSE/NA."));
}

// The port question takes an answer, not any key: at the end of the input
// it ends the program as Ctrl-Break does.
TEST(PrinterReadyPromptTest, EndOfInputAtThePortQuestionEndsLikeBreak) {
  TestMachine pc;
  // A refused character, so the question goes on and meets the end of the input.
  pc.keys().Type("x");
  EXPECT_EQ(ExitCodeOf([&] { PrinterReady(pc.machine, 0); }),
            kBreakExitCode);
  EXPECT_EQ(pc.printers.ports[0].status_reads, 0);
}

}  // namespace
