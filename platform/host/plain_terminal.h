#ifndef PLATFORM_HOST_PLAIN_TERMINAL_H_
#define PLATFORM_HOST_PLAIN_TERMINAL_H_

#include <string>

#include "platform/host/key_decoder.h"
#include "platform/host/terminal_backend.h"

// The console without a terminal (cron, CI, a pipe): what the program writes
// goes to standard output as plain text in the order written, and keys come
// from standard input one byte at a time.
//
// Output: carriage returns are left out, a line feed ends the line, and a
// write that starts on another screen row than where the last one ended
// begins a new line; characters are the UTF-8 forms of their glyphs. No
// positions, no colours. The text goes out at the end of every line and at
// every Sync. A write that fails ends the program with a run-time error.
//
// Input: a line feed is Enter (a CR LF pair is one Enter), Backspace is 8,
// a UTF-8 character is its code-page-437 code; at the end of the input
// every wait answers kEndOfInput.
class PlainTerminal : public TerminalBackend, public Keyboard, public ConsoleDisplay {
 public:
  PlainTerminal(int input_fd, int output_fd);
  ~PlainTerminal() override;

  Keyboard& keyboard() override { return *this; }
  ConsoleDisplay& display() override { return *this; }
  bool IsTerminal() const override { return false; }
  bool HasColors() const override { return false; }
  int ScreenFd() const override { return output_fd_; }
  // Ends the last line and writes out what is left.
  void Restore() override;

  KeyEvent WaitKey() override;
  bool TakeBreak() override;
  const std::atomic<bool>* BreakFlag() const override;

  void Attach(const TextScreen& screen, std::mutex& lock) override;
  void Text(std::string_view cp437) override;
  void Changed(const TextScreen& screen) override;
  void Sync(const TextScreen& screen) override;

 private:
  void NoteWhereWriteEnded(const TextScreen& screen);
  // Writes out the text held. A write that fails (a full disk, a reader
  // that went away) is the run-time error 101 at "writing CON" when
  // `may_end`; nothing goes out after it.
  void Flush(bool may_end = true);
  // The next byte of input; -1 at its end, -2 on Ctrl-C.
  int ReadByte();

  int input_fd_;
  int output_fd_;
  const TextScreen* screen_ = nullptr;

  std::string out_;           // text not yet written out
  bool output_failed_ = false;  // a write failed: nothing more goes out
  bool at_line_start_ = true;
  int last_row_ = 0;          // the row where the last write ended
  bool write_open_ = false;   // a write whose end row is still to be noted

  KeyTable no_sequences_;
  std::string pending_keys_;  // the start of a UTF-8 character
  bool after_cr_ = false;
  bool input_ended_ = false;
};

#endif  // PLATFORM_HOST_PLAIN_TERMINAL_H_
