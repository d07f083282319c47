/*
 * Checks WriteLine through a channel that keeps each Write call as a separate string, so a line
 * sent in two parts would show.
 */
#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingChannel : public PrinterChannel {
 public:
  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  void Close() override {}
  std::vector<std::string> writes;
};

TEST(PrinterChannelTest, ALineAndItsEndGoOutInOneWrite) {
  RecordingChannel channel;
  // The literal is split because E is a hex digit and would otherwise be read into the \x1b
  // escape.
  channel.WriteLine("Epson\x1b" "E");
  channel.WriteLine();
  // The length 3 keeps the zero byte; without it the string would end after "a".
  channel.WriteLine(std::string("a\0b", 3));
  EXPECT_EQ(channel.writes, (std::vector<std::string>{
                                "Epson\x1b" "E\r\n", "\r\n",
                                std::string("a\0b\r\n", 5)}));
}

}  // namespace
