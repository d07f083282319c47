#include "platform/host/plain_terminal.h"

#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/host/terminal_signals.h"
#include "platform/program_end.h"

namespace {

// Text piles up to this size between two Syncs before it goes out anyway.
constexpr std::size_t kOutputChunk = 64 * 1024;

}  // namespace

PlainTerminal::PlainTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {}

PlainTerminal::~PlainTerminal() { Restore(); }

// --- output ---

void PlainTerminal::Attach(const TextScreen& screen, std::mutex&) {
  screen_ = &screen;
}

void PlainTerminal::Text(std::string_view cp437) {
  // The console tells the text before it places it: the cursor is where
  // this write starts.
  int row = screen_ ? screen_->cursor_y : last_row_;
  if (!at_line_start_ && row != last_row_) {
    out_ += '\n';
    at_line_start_ = true;
  }
  bool line_ended = false;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    // A run of printable ASCII, which is its own UTF-8, goes over whole.
    std::size_t run_end = PrintableAsciiEnd(cp437, i);
    if (run_end > i) {
      out_.append(cp437.data() + i, run_end - i);
      at_line_start_ = false;
      i = run_end - 1;
      continue;
    }
    uint8_t ch = static_cast<uint8_t>(cp437[i]);
    switch (ch) {
      case '\r':
      case '\a':
        break;
      case '\n':
        out_ += '\n';
        at_line_start_ = true;
        line_ended = true;
        break;
      case '\b':
        out_ += '\b';
        break;
      default:
        out_ += Cp437Utf8(ch);
        at_line_start_ = false;
    }
  }
  write_open_ = true;
  // Every ended line goes out at once: a program that is killed, or works a
  // long time without waiting for a key, still leaves its lines in the log.
  if (line_ended || out_.size() >= kOutputChunk) Flush();
}

void PlainTerminal::NoteWhereWriteEnded(const TextScreen& screen) {
  if (!write_open_) return;
  last_row_ = screen.cursor_y;
  write_open_ = false;
}

void PlainTerminal::Changed(const TextScreen& screen) { NoteWhereWriteEnded(screen); }

void PlainTerminal::Sync(const TextScreen& screen) {
  NoteWhereWriteEnded(screen);
  Flush();
}

void PlainTerminal::Flush(bool may_end) {
  std::string_view rest = out_;
  bool failed = false;
  while (!rest.empty() && !output_failed_) {
    ssize_t n = write(output_fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      output_failed_ = failed = true;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  out_.clear();
  // The first failure ends the run; the report of it then goes to standard
  // error alone.
  if (failed && may_end) RaiseRuntimeError(kDiskWriteError, "writing CON");
}

void PlainTerminal::Restore() {
  if (!at_line_start_) {
    out_ += '\n';
    at_line_start_ = true;
  }
  Flush(false);
}

// --- input ---

bool PlainTerminal::TakeBreak() { return TakeBreakSignal(); }

const std::atomic<bool>* PlainTerminal::BreakFlag() const { return BreakSignalFlag(); }

int PlainTerminal::ReadByte() {
  for (;;) {
    unsigned char byte;
    ssize_t n = ReadUnlessBreak(input_fd_, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) {
      if (BreakPending()) return -2;
      continue;
    }
    return -1;  // the end of the input, or input that cannot be read
  }
}

KeyEvent PlainTerminal::WaitKey() {
  for (;;) {
    if (input_ended_) return KeyEvent{KeyEvent::kEndOfInput, 0};
    int byte = ReadByte();
    if (byte == -2) return KeyEvent{KeyEvent::kBreak, 0};
    if (byte == -1) {
      input_ended_ = true;  // a cut-off character is dropped
      continue;
    }
    bool lf_of_crlf = after_cr_ && byte == '\n';
    after_cr_ = byte == '\r';
    if (lf_of_crlf) continue;
    if (byte == '\r' || byte == '\n' || byte == kKeyEsc) {
      // A typed line is never an escape sequence: Esc is the key itself.
      pending_keys_.clear();
      return KeyEvent{KeyEvent::kChar, byte == kKeyEsc ? kKeyEsc : kKeyEnter};
    }
    pending_keys_.push_back(static_cast<char>(byte));
    while (!pending_keys_.empty()) {
      DecodedKey decoded = DecodeKey(no_sequences_, pending_keys_, true);
      if (decoded.kind == DecodedKey::kNeedMore) break;
      pending_keys_.erase(0, decoded.length);
      if (decoded.kind == DecodedKey::kKey) return decoded.key;
    }
  }
}
