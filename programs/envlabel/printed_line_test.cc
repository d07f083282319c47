/*
 * Sends one line through both functions in their printing order and compares the separate writes,
 * so an empty line merged into the text's write would fail too.
 */
#include "programs/envlabel/printed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/fake_printer.h"

namespace {

TEST(PrintedLineTest, HighFontLeadsAndFourLinesPerInchFollow) {
  const struct {
    char font;
    uint8_t spacing;
    std::vector<std::string> writes;
  } cases[] = {
      {'S', 6, {"Ann\r\n"}},
      {'S', 8, {"Ann\r\n"}},
      {'W', 4, {"Ann\r\n", "\r\n"}},
      {'H', 6, {"\r\n", "Ann\r\n"}},
  };
  for (const auto& c : cases) {
    // int() makes the spacing print as a number; a uint8_t would print as a character.
    SCOPED_TRACE(testing::Message() << c.font << int(c.spacing));
    FakePrinterPorts printers;
    std::unique_ptr<PrinterChannel> printer = printers.Open("LPT1");
    PrinterSettings settings;
    settings.Font = c.font;
    settings.LineSpacing = c.spacing;
    SendLineAbove(settings, *printer);
    SendTypedLine(settings, "Ann", *printer);
    EXPECT_EQ(printers.ports[0].writes, c.writes);
  }
}

}  // namespace
