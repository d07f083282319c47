#ifndef PLATFORM_CONSOLE_IO_H_
#define PLATFORM_CONSOLE_IO_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>

#include "platform/text_screen.h"

// What the console model is connected to: a keyboard that delivers PC keys
// and a display that mirrors the model. The real ones drive the user's
// terminal (or standard input and output when there is none); tests use the
// fakes in platform/testing.

struct KeyEvent {
  enum Type {
    kChar,         // a character key: code is its code-page-437 code
    kExtended,     // an extended key: code is its PC scan code
    kBreak,        // Ctrl-Break (Ctrl-C) was pressed
    kEndOfInput,   // the keyboard input has ended; treated as Ctrl-Break
  };
  Type type = kChar;
  uint8_t code = 0;
};

// The codes of the control keys, as a character key's code.
enum ControlKey : uint8_t {
  kKeyCtrlD = 4,
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyCtrlZ = 26,
  kKeyEsc = 27,
};

// PC scan codes of the extended keys. Alt with a letter or digit gives the
// scan code of that key: the letter rows run Q-P, A-L and Z-M from their
// first key's code, the digits 1-9 then 0.
enum ScanCode : uint8_t {
  kScanAltQ = 16,  // Alt-Q to Alt-P are 16-25
  kScanAltA = 30,  // Alt-A to Alt-L are 30-38
  kScanAltZ = 44,  // Alt-Z to Alt-M are 44-50
  kScanF1 = 59,  // F1-F10 are 59-68
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
  kScanAlt1 = 120,  // Alt-1 to Alt-9 are 120-128, Alt-0 129
  kScanF11 = 133,
  kScanF12 = 134,
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key. Never returns kChar for a key that is still
  // incomplete; an extended key is one event.
  virtual KeyEvent WaitKey() = 0;
  // True once when Ctrl-Break was pressed since the last call (the pending
  // break is taken). Called by every console operation, so it must be cheap.
  virtual bool TakeBreak() = 0;
  // Where a pending Ctrl-Break shows, for a console that looks very often:
  // while it reads false, TakeBreak answers false. None (the default) when
  // TakeBreak must be asked every time.
  virtual const std::atomic<bool>* BreakFlag() const { return nullptr; }
};

// One musical note: a pitch and how long it sounds.
struct Note {
  int hertz;
  int milliseconds;
};

class ConsoleDisplay {
 public:
  virtual ~ConsoleDisplay() = default;
  // Called once by the console with its screen and the lock that guards it,
  // for displays that redraw from another thread.
  virtual void Attach(const TextScreen& /*screen*/, std::mutex& /*lock*/) {}
  // True when the display reads the screen from another thread, under the
  // lock that Attach hands it; only then does the console take that lock
  // for its changes.
  virtual bool UsesScreenLock() const { return false; }
  // The characters that a write put out, as written (code page 437, control
  // characters included). Displays without positioning show this stream.
  virtual void Text(std::string_view /*cp437*/) {}
  // The model changed; called with the screen lock held (for a display
  // that uses it). A display may redraw now or later.
  virtual void Changed(const TextScreen& /*screen*/) {}
  // Bring the display up to date now: before every key wait and at the end.
  // Called with the screen lock held (for a display that uses it).
  virtual void Sync(const TextScreen& screen) = 0;
  virtual void Bell() {}
  // Plays the notes one after the other and returns when the last has
  // ended. A display that cannot sound a pitch rings the bell for each.
  virtual void Notes(std::span<const Note> notes) {
    for (std::size_t i = 0; i < notes.size(); ++i) Bell();
  }
  // The colour (0-15) of the screen's border; a display without a border
  // leaves it out.
  virtual void Border(int /*color*/) {}
};

#endif  // PLATFORM_CONSOLE_IO_H_
