#include "platform/host/host_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <optional>

#include "platform/console_input.h"
#include "platform/cp437.h"
#include "platform/host/posix_dos.h"
#include "platform/host/posix_output_files.h"
#include "platform/host/posix_printer_ports.h"
#include "platform/program_end.h"

namespace {

BiosDataArea BiosFor(const TerminalBackend& backend) {
  BiosDataArea bios;
  if (backend.HasColors()) {
    bios.equipment = kColorEquipment;
    bios.video_mode = 3;
  } else {
    bios.equipment = kMonochromeEquipment;
    bios.video_mode = 7;
  }
  return bios;
}

// The report goes at the start of a line of the active window. A Ctrl-Break
// that is still pending shows its "^C" first; the report follows it.
// A screen that cannot be written to any more (its failure ended the run)
// leaves the report to standard error.
void ShowReport(Console& console, const std::string& report) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (console.WhereX() != 1) console.WriteLine();
      console.WriteErrorLine(report);
      return;
    } catch (const ProgramEnd&) {
    } catch (const RuntimeError&) {
      return;
    }
  }
}

// Brings the screen up to date at the end, when a failure of its own can
// no longer change how the run ends.
void FinalSync(Console& console) {
  try {
    console.Sync();
  } catch (const RuntimeError&) {
  }
}

// The keyboard as the console sees it: file printers write out what they
// hold before every key wait, so that a printout is on disk while the
// program waits (and a user may look at it, or kill the program).
class FlushingKeyboard : public Keyboard {
 public:
  FlushingKeyboard(Keyboard& keyboard, PosixPrinterPorts& printers)
      : keyboard_(keyboard), printers_(printers) {}
  KeyEvent WaitKey() override {
    printers_.Flush();
    return keyboard_.WaitKey();
  }
  bool TakeBreak() override { return keyboard_.TakeBreak(); }
  const std::atomic<bool>* BreakFlag() const override { return keyboard_.BreakFlag(); }

 private:
  Keyboard& keyboard_;
  PosixPrinterPorts& printers_;
};

void WriteAll(int fd, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t written = write(fd, rest.data(), rest.size());
    if (written <= 0) return;  // nowhere left to report to
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Runs the program and answers how it ended: an exit code, or the run-time
// error that ended it.
int RunProgram(const std::function<void(Machine&)>& program, Machine& machine,
               std::optional<RuntimeError>& error) {
  try {
    program(machine);
    return 0;
  } catch (const ProgramEnd& end) {
    return end.code;
  } catch (const RuntimeError& failure) {
    error = failure;
  } catch (const std::bad_alloc&) {
    error = RuntimeError{kHeapOverflow, "allocating memory"};
  }
  return error->number;
}

}  // namespace

bool SameFile(int a, int b) {
  struct stat sa, sb;
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino &&
         sa.st_rdev == sb.st_rdev;
}

int RunOnBackend(TerminalBackend& backend, const HostSetup& setup,
                 const std::function<void(Machine&)>& program) {
  // The console reaches the printers (to flush them before a key wait) and
  // they reach it (for the Ctrl-Break check): both live until the end.
  Console* console_ptr = nullptr;
  PosixPrinterPorts printers(setup.printer_targets,
                             [&console_ptr] { console_ptr->CheckBreak(); },
                             [&console_ptr] { console_ptr->ShowHeld(); });
  FlushingKeyboard keyboard(backend.keyboard(), printers);
  Console console(keyboard, backend.display());
  console_ptr = &console;
  PosixDos dos(setup.parameters, setup.info_dir,
               [&console] {
                 console.ShowHeld();
                 console.CheckBreak();
               },
               [&console] { return ConsoleByteSource(console); });
  PosixOutputFiles files;
  Machine machine{console, dos, printers, BiosFor(backend), {}, files};
  // The lines that tell why the run ends with a non-zero exit code also go
  // to standard error, when that is not the screen.
  if (!SameFile(STDERR_FILENO, backend.ScreenFd()))
    console.SetErrorSink([](std::string_view line) {
      std::string text;
      for (char ch : line) text += Cp437Utf8(static_cast<uint8_t>(ch));
      WriteAll(STDERR_FILENO, text + "\n");
    });

  std::optional<RuntimeError> error;
  int code = 0;
  try {
    code = RunProgram(program, machine, error);
    // However the program ended, its printout is on disk and its screen
    // written out before the end; a block that cannot be written is the
    // run-time error of its write.
    try {
      printers.Flush();
      console.Sync();
    } catch (const RuntimeError& failure) {
      if (!error) {
        error = failure;
        code = failure.number;
      }
    }
  } catch (...) {
    FinalSync(console);
    backend.Restore();
    throw;
  }
  if (error) ShowReport(console, error->Report());
  FinalSync(console);
  backend.Restore();
  for (const std::string& note : printers.FailureNotes(setup.program))
    WriteAll(STDERR_FILENO, note + "\n");
  return code;
}
