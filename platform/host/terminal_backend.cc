#include "platform/host/terminal_backend.h"

#include <unistd.h>

#include "platform/host/plain_terminal.h"
#include "platform/host/terminal_signals.h"
#include "platform/host/tty_terminal.h"

std::unique_ptr<TerminalBackend> OpenTerminalBackend() {
  if (std::unique_ptr<TtyTerminal> tty = TtyTerminal::Open()) return tty;
  InstallBreakSignal();
  // No terminal to restore, but the hooks (file printers) still run.
  InstallRestoreOnSignals(nullptr);
  return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO);
}
