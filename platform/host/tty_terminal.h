#ifndef PLATFORM_HOST_TTY_TERMINAL_H_
#define PLATFORM_HOST_TTY_TERMINAL_H_

#include <termios.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/host/key_decoder.h"
#include "platform/host/terminal_backend.h"
#include "platform/host/terminal_renderer.h"
#include "platform/host/terminal_signals.h"

// The controlling terminal in raw mode (no echo, keys one by one, Ctrl-C
// still a signal, the quit and suspend keys off), and its modes given back
// on every way out: Restore, the end of the process, a signal that ends it,
// and for the time of a stop (SIGTSTP; raw again when it goes on). See
// terminal_signals.h for the signals.
class TtyModes {
 public:
  // nullptr when the process has no controlling terminal. One at a time.
  static std::unique_ptr<TtyModes> Open();
  ~TtyModes();
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;

  int fd() const { return fd_; }
  // Gives the modes back and puts the signal handlers back. Safe to call
  // twice.
  void Restore();

 private:
  TtyModes(int fd, const termios& original);
  int fd_;
  bool restored_ = false;
};

// Whether the terminal's description (TERM) is known and can place the
// cursor and clear the screen, so that the screen can be drawn on it.
bool DescriptionCanDraw(int fd);

// The console on the user's terminal: the screen model drawn through the
// terminal's terminfo description (never its alternate screen) and keys
// read raw from it.
//
// Drawing is batched: Sync draws at once, Changed (at every 64th change)
// only when the last frame is 50 ms old, and a drawing thread brings a changed screen to the
// terminal at least every 50 ms, so a program writing fast never waits on
// the terminal and one that writes and then works a long time still shows.
// Only that thread shows the screen while the program waits in a write to
// a slow printer, and redraws it after a resize or a stop during a key
// wait (SIGWINCH and SIGCONT set flags; they do not wake the wait); the
// screen lock is there for its snapshots.
// A terminal of fewer than 25 rows shows the rows around the cursor
// (FrameOf); after a stop the whole screen is drawn again.
class TtyTerminal : public TerminalBackend, public Keyboard, public ConsoleDisplay {
 public:
  // The controlling terminal in raw mode, or nullptr when the process has
  // none. One at a time. A terminal whose description cannot draw is
  // taken for an xterm.
  // `clock` measures the short wait that tells a lone Esc from an escape
  // sequence (tests pass their own).
  static std::unique_ptr<TtyTerminal> Open(MillisecondClock clock = SteadyClockMs);
  // The same on a terminal already in raw mode.
  static std::unique_ptr<TtyTerminal> Open(std::unique_ptr<TtyModes> modes,
                                           MillisecondClock clock = SteadyClockMs);
  ~TtyTerminal() override;

  Keyboard& keyboard() override { return *this; }
  ConsoleDisplay& display() override { return *this; }
  bool IsTerminal() const override { return true; }
  bool HasColors() const override { return has_colors_; }
  int ScreenFd() const override { return fd_; }
  void Restore() override;

  KeyEvent WaitKey() override;
  bool TakeBreak() override;
  const std::atomic<bool>* BreakFlag() const override;

  void Attach(const TextScreen& screen, std::mutex& lock) override;
  bool UsesScreenLock() const override { return true; }  // the drawing thread
  void Changed(const TextScreen& screen) override;
  void Sync(const TextScreen& screen) override;
  void Bell() override;
  void Notes(std::span<const Note> notes) override;

 private:
  TtyTerminal(std::unique_ptr<TtyModes> modes, MillisecondClock clock);
  void LoadDescription();
  void Draw(const TextScreen& screen, uint64_t version);
  void DrawLoop();
  void StopDrawing();
  bool MoreBytesSoon();
  void Write(const std::string& bytes);

  std::unique_ptr<TtyModes> modes_;
  MillisecondClock clock_;
  int fd_;
  bool has_colors_ = false;
  KeyTable keys_;
  std::string pending_keys_;  // bytes read but not yet a whole key
  std::string keypad_on_, keypad_off_, cursor_normal_, bell_;

  // Drawing. Lock order: the screen lock, then draw_lock_.
  const TextScreen* screen_ = nullptr;
  std::mutex* screen_lock_ = nullptr;
  uint64_t version_ = 0;  // changes of the screen; under the screen lock
  std::mutex draw_lock_;  // the frames and every write to the terminal
  std::unique_ptr<TerminalRenderer> renderer_;
  int rows_ = TextScreen::kRows;  // the terminal's size
  int columns_ = TextScreen::kColumns;
  std::optional<Frame> last_frame_;  // what the terminal shows; none: unknown
  std::atomic<uint64_t> drawn_version_{0};
  std::atomic<int64_t> last_draw_ns_{0};
  std::thread drawer_;
  std::mutex stop_lock_;
  std::condition_variable stop_signal_;
  bool stop_ = false;
  bool restored_ = false;
};

#endif  // PLATFORM_HOST_TTY_TERMINAL_H_
