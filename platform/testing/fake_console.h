#ifndef PLATFORM_TESTING_FAKE_CONSOLE_H_
#define PLATFORM_TESTING_FAKE_CONSOLE_H_

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/console_io.h"

// A keyboard that plays back scripted keys. When the script is used up the
// input has ended, so a test that asks for one key too many ends the program
// (with "^C") instead of hanging.
class FakeKeyboard : public Keyboard {
 public:
  // Each character of `keys` is one key ("\r" is Enter, "\x1b" Esc).
  void Type(std::string_view keys);
  void PressExtended(uint8_t scan_code);
  // Ctrl-Break, as a key in the script.
  void PressBreak();
  // Ctrl-Break pending at once, as if pressed while the program was busy.
  void BreakNow() { break_pending_ = true; }

  KeyEvent WaitKey() override;
  bool TakeBreak() override;

  std::size_t KeysLeft() const { return script_.size(); }
  int KeyWaits() const { return key_waits_; }

 private:
  std::deque<KeyEvent> script_;
  bool break_pending_ = false;
  int key_waits_ = 0;
};

// A display that records what the console wrote and what it sounded.
class RecordingDisplay : public ConsoleDisplay {
 public:
  void Text(std::string_view cp437) override { text_ += cp437; }
  void Sync(const TextScreen&) override { ++syncs_; }
  void Bell() override {
    ++bells_;
    sounds_.push_back("bell");
  }
  void Notes(std::span<const Note> notes) override;
  void Border(int color) override { borders_.push_back(color); }

  // Everything written, in order, as code-page-437 bytes.
  const std::string& Written() const { return text_; }
  int Bells() const { return bells_; }
  int Syncs() const { return syncs_; }
  // The bells and notes in the order sounded: "bell", or a note as
  // "440 Hz 200 ms".
  const std::vector<std::string>& Sounds() const { return sounds_; }
  // Every border colour set, in order.
  const std::vector<int>& Borders() const { return borders_; }

 private:
  std::string text_;
  int bells_ = 0;
  int syncs_ = 0;
  std::vector<std::string> sounds_;
  std::vector<int> borders_;
};

// An in-memory console with scripted keys; the lines that tell why a run
// ends (WriteErrorLine) are collected as the host's standard error would
// get them.
struct FakeConsole {
  FakeKeyboard keyboard;
  RecordingDisplay display;
  Console console{keyboard, display};
  std::vector<std::string> error_lines;

  FakeConsole() {
    console.SetErrorSink(
        [this](std::string_view line) { error_lines.emplace_back(line); });
  }

  // Row `row` of the screen without trailing blanks.
  std::string Row(int row) const { return console.Screen().TrimmedRowText(row); }
  uint8_t AttrAt(int column, int row) const {
    return console.Screen().At(column, row).attr;
  }
};

#endif  // PLATFORM_TESTING_FAKE_CONSOLE_H_
