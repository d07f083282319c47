/*
 * Plays back a queue of keys: typing and pressing add at the back, WaitKey takes from the front. A
 * break pending at once is a flag outside that queue, and sounds are kept as text.
 */
#include "platform/testing/fake_console.h"

void FakeKeyboard::Type(std::string_view keys) {
  for (char ch : keys)
    script_.push_back({KeyEvent::kChar, static_cast<uint8_t>(ch)});
}

void FakeKeyboard::PressExtended(uint8_t scan_code) {
  script_.push_back({KeyEvent::kExtended, scan_code});
}

void FakeKeyboard::PressBreak() { script_.push_back({KeyEvent::kBreak, 0}); }

KeyEvent FakeKeyboard::WaitKey() {
  // Waits past the end of the script are counted too.
  ++key_waits_;
  if (script_.empty()) return {KeyEvent::kEndOfInput, 0};
  KeyEvent key = script_.front();
  script_.pop_front();
  return key;
}

bool FakeKeyboard::TakeBreak() {
  bool pending = break_pending_;
  // Reading clears the flag, so one break is reported once.
  break_pending_ = false;
  return pending;
}

void RecordingDisplay::Notes(std::span<const Note> notes) {
  for (const Note& note : notes)
    sounds_.push_back(std::to_string(note.hertz) + " Hz " +
                      std::to_string(note.milliseconds) + " ms");
}
