#ifndef PLATFORM_HOST_TERMINAL_BACKEND_H_
#define PLATFORM_HOST_TERMINAL_BACKEND_H_

#include <memory>

#include "platform/console_io.h"

// What the console is mirrored onto and read from on the host: the
// controlling terminal (/dev/tty) when there is one, else standard output
// (plain text in the order written) and standard input (one byte a key).
// A terminal whose description cannot place the cursor (TERM=dumb, an
// unknown TERM) gets that plain text too, with its keys read raw.
class TerminalBackend {
 public:
  virtual ~TerminalBackend() = default;
  virtual Keyboard& keyboard() = 0;
  virtual ConsoleDisplay& display() = 0;
  // True when the screen is drawn on a terminal (not a plain text stream).
  virtual bool IsTerminal() const = 0;
  // True when the terminal shows colours (and NO_COLOR is not set).
  virtual bool HasColors() const = 0;
  // The file descriptor the screen is written to, so that the run-time
  // error report can tell whether standard error is the same place.
  virtual int ScreenFd() const = 0;
  // Leaves the last screen visible with the cursor below it and restores
  // every terminal mode. Safe to call twice; also done by the destructor
  // and on SIGTERM and SIGHUP.
  virtual void Restore() = 0;
};

// Opens the backend for this process: raw mode, no echo, keypad transmit,
// Ctrl-C as Ctrl-Break, signal handlers that restore the terminal (also in
// a run without a terminal, for the end hooks).
std::unique_ptr<TerminalBackend> OpenTerminalBackend();

#endif  // PLATFORM_HOST_TERMINAL_BACKEND_H_
