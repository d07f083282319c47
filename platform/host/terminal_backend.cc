#include "platform/host/terminal_backend.h"

#include <unistd.h>

#include <utility>

#include "platform/host/plain_terminal.h"
#include "platform/host/terminal_signals.h"
#include "platform/host/tty_terminal.h"

namespace {

// A terminal that cannot place its cursor: the plain text stream of a run
// without a terminal, written to the terminal, and keys read raw from it.
class TextStreamTerminal : public PlainTerminal {
 public:
  explicit TextStreamTerminal(std::unique_ptr<TtyModes> modes)
      : PlainTerminal(modes->fd(), modes->fd()), modes_(std::move(modes)) {}
  ~TextStreamTerminal() override { Restore(); }

  void Restore() override {
    PlainTerminal::Restore();
    modes_->Restore();
  }

 private:
  std::unique_ptr<TtyModes> modes_;
};

}  // namespace

std::unique_ptr<TerminalBackend> OpenTerminalBackend() {
  if (std::unique_ptr<TtyModes> modes = TtyModes::Open()) {
    if (!DescriptionCanDraw(modes->fd()))
      return std::make_unique<TextStreamTerminal>(std::move(modes));
    return TtyTerminal::Open(std::move(modes));
  }
  InstallBreakSignal();
  // No terminal to restore, but the hooks (file printers) still run.
  InstallRestoreOnSignals(nullptr);
  return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO);
}
