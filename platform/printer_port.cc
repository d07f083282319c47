/*
 * Text and line end are joined first, so Write runs once.
 */
#include "platform/printer_port.h"

void PrinterChannel::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(line);
}
