#ifndef PLATFORM_CONSOLE_H_
#define PLATFORM_CONSOLE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/console_io.h"
#include "platform/text_screen.h"

struct Rect {
  int x1, y1, x2, y2;  // columns x1..x2, rows y1..y2, absolute, from 1
  bool operator==(const Rect&) const = default;
};

// The PC text console: an active window, a cursor and a current text
// attribute over the 80 x 25 screen model. Cursor positions, clearing and
// scrolling are relative to the active window. Every operation first checks
// for a pending Ctrl-Break: then it writes "^C" and a line break and ends the
// program with exit code 130.
//
// When the keyboard input has ended (no terminal, standard input used up),
// a pause goes on as if a key had been pressed, and every other key read
// ends the program as Ctrl-Break does: no program waits or spins on input
// that will never come.
class Console {
 public:
  Console(Keyboard& keyboard, ConsoleDisplay& display);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- window and cursor ---
  // Columns x1..x2, rows y1..y2 become the window and the cursor goes to its
  // top left. A rectangle that is empty or off the screen is ignored.
  void SetWindow(int x1, int y1, int x2, int y2);
  Rect Window() const;
  // The window is filled with blanks in the current attribute; cursor to
  // its top left.
  void ClearWindow();
  // From the cursor to the window's right edge.
  void ClearToEndOfLine();
  // The cursor's line is removed; the lines below move up and a blank line
  // enters at the bottom of the window.
  void DeleteLine();
  // Column x, row y of the window; a place outside the window is ignored.
  void GoTo(int x, int y);
  int WhereX();
  int WhereY();

  // --- attribute ---
  // 0-15 keeps the background; a value above 15 gives (c and 15) with blink.
  void SetForeground(int color);
  // Takes (c and 7) and keeps the foreground.
  void SetBackground(int color);
  void SetAttribute(uint8_t attr);
  uint8_t Attribute() const;

  // --- writing ---
  // Text right-aligned in a field of `width` when the text is shorter.
  // 7 sounds the bell without moving the cursor, 8 moves one column left
  // but not past the window's edge, 13 returns to the window's left edge,
  // 10 moves down one row and scrolls the window at its bottom row. Other
  // characters are placed at the cursor; the cursor wraps at the window's
  // right edge.
  void Write(std::string_view text, int width = 0);
  void WriteChar(uint8_t ch);
  void WriteNumber(long long value, int width = 0);
  void WriteBool(bool value, int width = 0);  // "TRUE" or "FALSE"
  // Text (if any) and a line break (13 10).
  void WriteLine(std::string_view text = {}, int width = 0);
  // One character of a run that is written one at a time, over and over (a
  // progress line's dots): the characters are held and placed together,
  // before the console's next other operation, at ShowHeld, and at the
  // latest every kMostHeld characters. Ctrl-Break is looked for at each,
  // as at every operation. The screen and the display get the very same
  // characters as from one Write each.
  void WriteHeld(char ch) {
    CheckBreak();
    if (held_count_ > 0 && ch != held_char_) ShowHeld();
    held_char_ = ch;
    if (++held_count_ == kMostHeld) ShowHeld();
  }
  // `count` such characters at once, as `count` calls would place them;
  // Ctrl-Break is looked for once.
  void WriteHeld(char ch, int count);
  // Places the held characters now: the host calls it before a wait (a
  // read of a text file, a write that a printer may keep waiting).
  void ShowHeld();
  static constexpr int kMostHeld = 4096;
  void Bell();
  // The notes, one after the other; returns when they have sounded.
  void PlayNotes(std::span<const Note> notes);
  // The border around the screen's text area, in PC colour 0-15.
  void SetBorder(int color);
  // A line that tells why the run ends with a non-zero exit code: written
  // as WriteLine does, then handed to the error sink, if one is set.
  void WriteErrorLine(std::string_view text, int width = 0);
  // Where WriteErrorLine's lines also go, as code-page-437 text without a
  // line end (the host: standard error, when that is not the screen).
  void SetErrorSink(std::function<void(std::string_view)> sink);

  // --- keyboard ---
  // One key without echo. An extended key arrives as 0 followed by its scan
  // code on the next call.
  uint8_t ReadKey();
  // A pause: waits for any key, without echo, and takes an extended key
  // whole. At the end of the keyboard input it goes on at once.
  void PauseForKey();
  // One line with DOS line editing, echoed: Backspace deletes a character
  // (also one whose echo wrapped onto the row above), Esc clears the line,
  // Enter ends it (and writes a line break). At most `max_length`
  // characters are kept; a further character sounds the bell.
  std::string ReadLine(std::size_t max_length = 255);
  // A line of the console read as a file, as DOS reads it: ReadLine's
  // editing, and Ctrl-Z or Ctrl-D at the start of the line ends the text
  // (shown as "^Z" and a line break): then nothing is returned.
  std::optional<std::string> ReadInputLine(std::size_t max_length = 255);

  // --- video BIOS ---
  // Scroll-up with a line count of 0: rows top..bottom (absolute) over
  // columns left..right are blanked with `attr`; window and cursor stay.
  void BlankRegion(int top, int left, int bottom, int right, uint8_t attr);

  // --- host ---
  // Ends the program with "^C" when Ctrl-Break is pending. Asked at every
  // operation, so the common answer (the flag reads false) is inline.
  void CheckBreak() {
    if (break_flag_ != nullptr && !break_flag_->load(std::memory_order_relaxed)) return;
    TakeBreak();
  }
  // Brings the display up to date (the entry wrapper calls it at the end).
  void Sync();
  // Called before every key wait (tests observe the program's state at
  // each wait through it).
  void SetBeforeKeyWait(std::function<void()> hook);

  const TextScreen& Screen() const { return screen_; }

 private:
  [[noreturn]] void Break();
  // Ends the program when the keyboard has a Ctrl-Break to give.
  void TakeBreak();
  // Write's text placed and shown; the break check is the caller's.
  void PutText(std::string_view text);
  void Put(uint8_t ch);
  // A character shown as its glyph at the cursor; the lock is held.
  void Place(uint8_t ch);
  void LineFeed();
  void ScrollWindowUp(int rows = 1);
  void EraseEcho();
  // ReadLine; with `end_keys`, ReadInputLine.
  std::optional<std::string> EditLine(std::size_t max_length, bool end_keys);
  void Changed();
  KeyEvent WaitKey(bool pause);
  // The screen lock, held only when the display reads the screen from
  // another thread.
  std::unique_lock<std::mutex> LockScreen();

  Keyboard& keyboard_;
  const std::atomic<bool>* break_flag_;  // the keyboard's, or none
  ConsoleDisplay& display_;
  mutable std::mutex lock_;
  bool locked_screen_;  // the display draws from another thread
  TextScreen screen_;
  Rect window_{1, 1, TextScreen::kColumns, TextScreen::kRows};
  uint8_t attr_ = 7;
  int pending_scan_ = -1;  // scan code still owed after a 0
  char held_char_ = 0;     // WriteHeld's character
  int held_count_ = 0;     // how many of it are held
  std::function<void()> before_key_wait_;
  std::function<void(std::string_view)> error_sink_;
};

#endif  // PLATFORM_CONSOLE_H_
