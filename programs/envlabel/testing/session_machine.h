#ifndef PROGRAMS_ENVLABEL_TESTING_SESSION_MACHINE_H_
#define PROGRAMS_ENVLABEL_TESTING_SESSION_MACHINE_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/testing/fake_console.h"
#include "platform/testing/fake_dos.h"
#include "platform/testing/fake_printer.h"
#include "platform/text_screen.h"

// A PC of fakes for whole runs of the envelope and label programs. Its
// keyboard notes, at every key wait, how many writes each printer port had
// received and what the screen showed, so that tests can tell what was
// sent before the user typed the next key.
struct Moment {
  std::size_t writes[2];  // LPT1, LPT2
  TextScreen screen;
};

class WatchingKeyboard : public FakeKeyboard {
 public:
  explicit WatchingKeyboard(const FakePrinterPorts& printers)
      : printers_(printers) {}
  void Watch(const Console& console) { console_ = &console; }

  KeyEvent WaitKey() override {
    Moment moment{{printers_.ports[0].writes.size(),
                   printers_.ports[1].writes.size()},
                  console_ ? console_->Screen() : TextScreen{}};
    moments.push_back(moment);
    return FakeKeyboard::WaitKey();
  }

  std::vector<Moment> moments;  // one per key wait, in order

 private:
  const FakePrinterPorts& printers_;
  const Console* console_ = nullptr;
};

struct SessionMachine {
  FakePrinterPorts printers;
  WatchingKeyboard keys{printers};
  RecordingDisplay display;
  Console console{keys, display};
  FakeDos dos;
  Machine machine{console, dos, printers, BiosDataArea{}};
  std::vector<std::string> error_lines;  // as standard error would get them

  SessionMachine() {
    keys.Watch(console);
    console.SetErrorSink(
        [this](std::string_view line) { error_lines.emplace_back(line); });
  }

  std::string Row(int row) const {
    return console.Screen().TrimmedRowText(row);
  }
  uint8_t AttrAt(int column, int row) const {
    return console.Screen().At(column, row).attr;
  }
  // Row `row` of the screen as it was at key wait `wait` (from 0).
  std::string RowAt(std::size_t wait, int row) const {
    return keys.moments.at(wait).screen.TrimmedRowText(row);
  }
};

// A keyboard script that knows at which key wait each key arrives (one
// wait per key; an extended key added with PressExtended is one more).
struct Script {
  SessionMachine& pc;
  std::size_t waits = 0;
  // Types `keys`; returns the key wait of the first of them.
  std::size_t Type(std::string_view keys) {
    pc.keys.Type(keys);
    std::size_t first = waits;
    waits += keys.size();
    return first;
  }
};

// The text of `codes` as bytes.
inline std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int code : codes) bytes.push_back(static_cast<char>(code));
  return bytes;
}

// The reset sequences as the printer manuals give them, byte by byte: what
// a run ends with, and what its set-up starts with.
const std::string kEpsonReset =
    Bytes({27, 50, 27, 70, 27, 72, 27, 80, 27, 87, 0, 27, 119, 0, 27, 108, 0});
const std::string kProprinterReset =
    Bytes({27, 50, 27, 70, 27, 72, 18, 27, 87, 0, 27, 119, 0, 27, 88, 0, 80});
const std::string kRitemanReset =
    Bytes({27, 50, 27, 70, 27, 72, 27, 80, 27, 87, 0, 27, 108, 0});

#endif  // PROGRAMS_ENVLABEL_TESTING_SESSION_MACHINE_H_
