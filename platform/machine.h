#ifndef PLATFORM_MACHINE_H_
#define PLATFORM_MACHINE_H_

#include <cstdint>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/printer_port.h"
#include "platform/run_state.h"
#include "platform/text_output.h"

// The BIOS data-area values the programs read (segment 0040h).
struct BiosDataArea {
  uint8_t equipment = 0x20;  // bits 4-5: 2 colour 80 columns, 3 monochrome
  uint8_t video_mode = 3;    // byte 49h
  uint16_t video_buffer_size = 4096;  // word 4Ch
  uint8_t ega_info = 0;      // byte 87h; non-zero when an EGA is present
};

constexpr uint8_t kColorEquipment = 0x20;
constexpr uint8_t kMonochromeEquipment = 0x30;

// The PC a program runs on: everything it reaches of the host, and what the
// run keeps between calls. Library and program code take it by reference;
// tests build one from fakes (platform/testing/test_machine.h), so a new
// machine is a new run.
struct Machine {
  Console& console;
  Dos& dos;
  PrinterPorts& printers;
  BiosDataArea bios;
  RunState run_state = {};  // what the libraries keep between calls
  // The files a program writes; a machine built without them has none.
  OutputFiles& files = NoOutputFiles();
};

#endif  // PLATFORM_MACHINE_H_
