/*
 * Maps text to code page 437, then each code to UTF-8.
 */
#include "programs/prnview/message_log.h"

#include "platform/cp437.h"

std::string Shown(std::string_view text) {
  std::string shown;
  for (char code : HostTextToCp437(text)) shown += Cp437Utf8(static_cast<uint8_t>(code));
  return shown;
}
