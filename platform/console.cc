#include "platform/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/program_end.h"
#include "platform/text_fields.h"

namespace {

// The console's field widths are ints; 0 or less is no field.
std::string InField(std::string_view text, int width) {
  return RightAligned(text, static_cast<std::size_t>(std::max(width, 0)));
}

// A run of one cell, written four cells (eight bytes) at a time: a row of
// progress dots, the blank row a scroll brings in.
void FillCells(Cell* cells, std::size_t count, Cell cell) {
  static_assert(sizeof(Cell) == 2);
  std::uint16_t pair = 0;
  std::memcpy(&pair, &cell, sizeof pair);
  const std::uint64_t word = pair * std::uint64_t{0x0001000100010001};
  for (; count >= 4; count -= 4, cells += 4) std::memcpy(static_cast<void*>(cells), &word, sizeof word);
  for (; count > 0; --count) *cells++ = cell;
}

}  // namespace

Console::Console(Keyboard& keyboard, ConsoleDisplay& display)
    : keyboard_(keyboard), break_flag_(keyboard.BreakFlag()), display_(display),
      locked_screen_(display.UsesScreenLock()) {
  display_.Attach(screen_, lock_);
}

std::unique_lock<std::mutex> Console::LockScreen() {
  return locked_screen_ ? std::unique_lock<std::mutex>(lock_)
                        : std::unique_lock<std::mutex>();
}

void Console::TakeBreak() {
  if (keyboard_.TakeBreak()) Break();
}

void Console::Break() {
  ShowHeld();
  {
    std::unique_lock<std::mutex> guard = LockScreen();
    const char text[] = "^C\r\n";
    display_.Text(text);
    for (const char* p = text; *p; ++p) Put(static_cast<uint8_t>(*p));
    display_.Sync(screen_);
  }
  EndProgram(kBreakExitCode);
}

void Console::Changed() { display_.Changed(screen_); }

void Console::SetWindow(int x1, int y1, int x2, int y2) {
  ShowHeld();
  CheckBreak();
  if (x1 < 1 || y1 < 1 || x2 > TextScreen::kColumns || y2 > TextScreen::kRows ||
      x1 > x2 || y1 > y2)
    return;
  std::unique_lock<std::mutex> guard = LockScreen();
  window_ = {x1, y1, x2, y2};
  screen_.cursor_x = x1;
  screen_.cursor_y = y1;
  Changed();
}

Rect Console::Window() const { return window_; }

void Console::ClearWindow() {
  ShowHeld();
  CheckBreak();
  std::unique_lock<std::mutex> guard = LockScreen();
  for (int row = window_.y1; row <= window_.y2; ++row)
    for (int column = window_.x1; column <= window_.x2; ++column)
      screen_.At(column, row) = Cell{' ', attr_};
  screen_.cursor_x = window_.x1;
  screen_.cursor_y = window_.y1;
  Changed();
}

void Console::ClearToEndOfLine() {
  ShowHeld();
  CheckBreak();
  std::unique_lock<std::mutex> guard = LockScreen();
  for (int column = screen_.cursor_x; column <= window_.x2; ++column)
    screen_.At(column, screen_.cursor_y) = Cell{' ', attr_};
  Changed();
}

void Console::DeleteLine() {
  ShowHeld();
  CheckBreak();
  std::unique_lock<std::mutex> guard = LockScreen();
  for (int row = screen_.cursor_y; row < window_.y2; ++row)
    for (int column = window_.x1; column <= window_.x2; ++column)
      screen_.At(column, row) = screen_.At(column, row + 1);
  for (int column = window_.x1; column <= window_.x2; ++column)
    screen_.At(column, window_.y2) = Cell{' ', attr_};
  Changed();
}

void Console::GoTo(int x, int y) {
  ShowHeld();
  CheckBreak();
  int column = window_.x1 + x - 1;
  int row = window_.y1 + y - 1;
  if (x < 1 || y < 1 || column > window_.x2 || row > window_.y2) return;
  std::unique_lock<std::mutex> guard = LockScreen();
  screen_.cursor_x = column;
  screen_.cursor_y = row;
  Changed();
}

int Console::WhereX() {
  ShowHeld();
  return screen_.cursor_x - window_.x1 + 1;
}

int Console::WhereY() {
  ShowHeld();
  return screen_.cursor_y - window_.y1 + 1;
}

void Console::SetForeground(int color) {
  ShowHeld();
  CheckBreak();
  uint8_t blink = color > 15 ? 0x80 : 0;
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (color & 0x0F) | blink);
}

void Console::SetBackground(int color) {
  ShowHeld();
  CheckBreak();
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((color & 0x07) << 4));
}

void Console::SetAttribute(uint8_t attr) {
  ShowHeld();
  CheckBreak();
  attr_ = attr;
}

uint8_t Console::Attribute() const { return attr_; }

void Console::ScrollWindowUp(int rows) {
  // A progress line of dots scrolls the window every 80 characters: each
  // row of the window is one copy, and a run of rows one copy in all.
  const int width = window_.x2 - window_.x1 + 1;
  rows = std::min(rows, window_.y2 - window_.y1 + 1);
  const int kept = window_.y2 - window_.y1 + 1 - rows;
  if (width == TextScreen::kColumns) {  // the rows lie one after the other
    std::memmove(&screen_.At(1, window_.y1), &screen_.At(1, window_.y1 + rows),
                 sizeof(Cell) * static_cast<std::size_t>(kept * width));
  } else {
    for (int row = window_.y1; row < window_.y1 + kept; ++row)
      std::copy_n(&screen_.At(window_.x1, row + rows), width,
                  &screen_.At(window_.x1, row));
  }
  for (int row = window_.y1 + kept; row <= window_.y2; ++row)
    FillCells(&screen_.At(window_.x1, row), static_cast<std::size_t>(width),
              Cell{' ', attr_});
}

void Console::LineFeed() {
  if (screen_.cursor_y >= window_.y2)
    ScrollWindowUp();
  else
    ++screen_.cursor_y;
}

// Places one character; the lock is held.
void Console::Put(uint8_t ch) {
  switch (ch) {
    case 7:
      display_.Bell();
      return;
    case 8:
      if (screen_.cursor_x > window_.x1) --screen_.cursor_x;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      screen_.cursor_x = window_.x1;
      return;
    default:
      Place(ch);
  }
}

void Console::Place(uint8_t ch) {
  screen_.At(screen_.cursor_x, screen_.cursor_y) = Cell{ch, attr_};
  if (++screen_.cursor_x > window_.x2) {
    screen_.cursor_x = window_.x1;
    LineFeed();
  }
}

void Console::Write(std::string_view text, int width) {
  // Only a text shorter than its field is copied (one dot a line is the
  // commonest write of all).
  if (text.size() < static_cast<std::size_t>(std::max(width, 0))) {
    Write(InField(text, width));
    return;
  }
  ShowHeld();
  CheckBreak();
  PutText(text);
}

void Console::PutText(std::string_view text) {
  std::unique_lock<std::mutex> guard = LockScreen();
  display_.Text(text);
  std::size_t i = 0;
  while (i < text.size()) {
    uint8_t ch = static_cast<uint8_t>(text[i]);
    if (ch < 32) {
      Put(ch);
      ++i;
      continue;
    }
    // A run of characters that are never control codes fills the cursor's
    // row up to the window's edge in one go.
    std::size_t room = static_cast<std::size_t>(window_.x2 - screen_.cursor_x + 1);
    std::size_t run = 0;
    while (run < room && i + run < text.size() &&
           static_cast<uint8_t>(text[i + run]) >= 32)
      ++run;
    Cell* cell = &screen_.At(screen_.cursor_x, screen_.cursor_y);
    for (std::size_t k = 0; k < run; ++k)
      cell[k] = Cell{static_cast<uint8_t>(text[i + k]), attr_};
    i += run;
    screen_.cursor_x += static_cast<int>(run);
    if (screen_.cursor_x > window_.x2) {
      screen_.cursor_x = window_.x1;
      LineFeed();
    }
  }
  Changed();
}

void Console::WriteHeld(char ch, int count) {
  if (count <= 0) return;
  CheckBreak();
  if (held_count_ > 0 && ch != held_char_) ShowHeld();
  held_char_ = ch;
  while (count > 0) {
    int part = std::min(count, kMostHeld - held_count_);
    held_count_ += part;
    count -= part;
    if (held_count_ == kMostHeld) ShowHeld();
  }
}

void Console::ShowHeld() {
  if (held_count_ == 0) return;
  char run[kMostHeld];
  std::size_t count = static_cast<std::size_t>(held_count_);
  std::fill_n(run, count, held_char_);
  held_count_ = 0;
  if (static_cast<uint8_t>(held_char_) < 32) {
    PutText(std::string_view(run, count));
    return;
  }
  // A character that is never a control code fills each row's part at once.
  std::unique_lock<std::mutex> guard = LockScreen();
  display_.Text(std::string_view(run, count));
  const Cell cell{static_cast<uint8_t>(held_char_), attr_};
  while (count > 0) {
    std::size_t room = static_cast<std::size_t>(window_.x2 - screen_.cursor_x + 1);
    std::size_t part = std::min(count, room);
    FillCells(&screen_.At(screen_.cursor_x, screen_.cursor_y), part, cell);
    count -= part;
    screen_.cursor_x += static_cast<int>(part);
    if (screen_.cursor_x > window_.x2) {
      screen_.cursor_x = window_.x1;
      // Rows that the run fills whole at the window's bottom would each
      // scroll the window: it is scrolled once for them all, and for the
      // line end of the row before them.
      const std::size_t width = static_cast<std::size_t>(window_.x2 - window_.x1 + 1);
      if (screen_.cursor_y >= window_.y2 && count >= width) {
        const int rows = static_cast<int>(count / width);
        ScrollWindowUp(rows + 1);
        for (int row = std::max(window_.y1, window_.y2 - rows); row < window_.y2; ++row)
          FillCells(&screen_.At(window_.x1, row), width, cell);
        count -= static_cast<std::size_t>(rows) * width;
        continue;
      }
      LineFeed();
    }
  }
  Changed();
}

void Console::WriteChar(uint8_t ch) {
  char text = static_cast<char>(ch);
  Write(std::string_view(&text, 1));
}

void Console::WriteNumber(long long value, int width) {
  Write(std::to_string(value), width);
}

void Console::WriteBool(bool value, int width) {
  Write(value ? "TRUE" : "FALSE", width);
}

void Console::WriteLine(std::string_view text, int width) {
  std::string line = InField(text, width);
  line += "\r\n";
  Write(line);
}

void Console::Bell() { Write("\a"); }

// The notes take a while: the screen is brought up to date first, and the
// lock is not held while they sound.
void Console::PlayNotes(std::span<const Note> notes) {
  ShowHeld();
  CheckBreak();
  Sync();
  display_.Notes(notes);
}

void Console::SetBorder(int color) {
  ShowHeld();
  CheckBreak();
  display_.Border(color & 0x0F);
}

void Console::WriteErrorLine(std::string_view text, int width) {
  try {
    WriteLine(text, width);
  } catch (const RuntimeError&) {
    // The screen failed; the line still tells why on standard error.
    if (error_sink_) error_sink_(text);
    throw;
  }
  if (error_sink_) error_sink_(text);
}

void Console::SetErrorSink(std::function<void(std::string_view)> sink) {
  error_sink_ = std::move(sink);
}

void Console::BlankRegion(int top, int left, int bottom, int right,
                          uint8_t attr) {
  ShowHeld();
  CheckBreak();
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, TextScreen::kRows);
  right = std::min(right, TextScreen::kColumns);
  std::unique_lock<std::mutex> guard = LockScreen();
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      screen_.At(column, row) = Cell{' ', attr};
  Changed();
}

void Console::Sync() {
  ShowHeld();
  std::unique_lock<std::mutex> guard = LockScreen();
  display_.Sync(screen_);
}

void Console::SetBeforeKeyWait(std::function<void()> hook) {
  before_key_wait_ = std::move(hook);
}

KeyEvent Console::WaitKey(bool pause) {
  ShowHeld();
  CheckBreak();
  if (before_key_wait_) before_key_wait_();
  Sync();
  KeyEvent key = keyboard_.WaitKey();
  if (key.type == KeyEvent::kEndOfInput && pause)
    return KeyEvent{KeyEvent::kChar, kKeyEnter};  // as if a key was pressed
  if (key.type == KeyEvent::kBreak || key.type == KeyEvent::kEndOfInput) {
    keyboard_.TakeBreak();
    Break();
  }
  return key;
}

uint8_t Console::ReadKey() {
  ShowHeld();
  CheckBreak();
  if (pending_scan_ >= 0) {
    uint8_t scan = static_cast<uint8_t>(pending_scan_);
    pending_scan_ = -1;
    return scan;
  }
  KeyEvent key = WaitKey(false);
  if (key.type == KeyEvent::kExtended) {
    pending_scan_ = key.code;
    return 0;
  }
  return key.code;
}

void Console::PauseForKey() {
  ShowHeld();
  CheckBreak();
  if (pending_scan_ >= 0) {  // the rest of a key already read
    pending_scan_ = -1;
    return;
  }
  WaitKey(true);
}

// Takes the last echoed character of a line being read off the screen. A
// cursor at the window's left edge below its top row means the echo wrapped:
// that character stands at the end of the row above, which a backspace
// alone would never reach.
void Console::EraseEcho() {
  bool wrapped =
      screen_.cursor_x == window_.x1 && screen_.cursor_y > window_.y1;
  if (!wrapped) {
    Write("\b \b");
    return;
  }
  int last_column = window_.x2 - window_.x1 + 1;
  int row_above = WhereY() - 1;
  GoTo(last_column, row_above);
  Write(" ");  // wraps to the row below again
  GoTo(last_column, row_above);
}

std::string Console::ReadLine(std::size_t max_length) {
  return *EditLine(max_length, false);
}

std::optional<std::string> Console::ReadInputLine(std::size_t max_length) {
  return EditLine(max_length, true);
}

std::optional<std::string> Console::EditLine(std::size_t max_length,
                                             bool end_keys) {
  std::string line;
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 0) {  // an extended key means nothing to the line editor
      ReadKey();
      continue;
    }
    if (key == kKeyEnter) {
      WriteLine();
      return line;
    }
    if (end_keys && line.empty() && (key == kKeyCtrlZ || key == kKeyCtrlD)) {
      WriteLine("^Z");
      return std::nullopt;
    }
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseEcho();
      }
    } else if (key == kKeyEsc) {
      for (std::size_t i = 0; i < line.size(); ++i) EraseEcho();
      line.clear();
    } else if (key >= 32) {
      if (line.size() < max_length) {
        line.push_back(static_cast<char>(key));
        WriteChar(key);
      } else {
        Bell();
      }
    }
  }
}
