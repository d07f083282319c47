#ifndef PLATFORM_TESTING_TEST_MACHINE_H_
#define PLATFORM_TESTING_TEST_MACHINE_H_

#include <functional>

#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/testing/fake_console.h"
#include "platform/testing/fake_dos.h"
#include "platform/testing/fake_output_files.h"
#include "platform/testing/fake_printer.h"

// A whole PC of fakes: console with scripted keys, DOS from memory, two
// printer ports that record their bytes, output files in memory, a colour
// adapter.
struct TestMachine {
  FakeConsole screen;
  FakeDos dos;
  FakePrinterPorts printers;
  FakeOutputFiles files;
  Machine machine{screen.console, dos, printers, BiosDataArea{}, {}, files};

  FakeKeyboard& keys() { return screen.keyboard; }
  Console& console() { return screen.console; }
  std::string Row(int row) const { return screen.Row(row); }
};

// Runs `body` and returns the exit code it ended with, or -1 when it
// returned without ending the program. A run-time error gives its number.
inline int ExitCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.code;
  } catch (const RuntimeError& error) {
    return error.number;
  }
  return -1;
}

#endif  // PLATFORM_TESTING_TEST_MACHINE_H_
