#ifndef PROGRAMS_ENVLABEL_SESSION_H_
#define PROGRAMS_ENVLABEL_SESSION_H_

#include <memory>

#include "library/printer_settings.h"
#include "library/screen.h"
#include "platform/machine.h"
#include "platform/printer_port.h"
#include "programs/envlabel/printer_questions.h"

// The run of the envelope and label programs around their own work: the
// banner, the printer questions, the printer opened and set up; at the end
// the reset and the close.

struct PrinterSession {
  PrinterSettings Settings = EnvLabelSettings();
  bool SettingsUsable = true;
  std::unique_ptr<PrinterChannel> Printer;
};

// The colour wish: false when the first parameter holds a "B" or "b".
bool ColorWished(Dos& dos);

// Draws the banner, asks the printer questions in window `w`, opens the
// printer on the chosen port and sends its set-up sequence. When the
// printer is not ready, writes "Aborting." and ends the program with exit
// code 1; Esc at a question ends it with exit code 0.
PrinterSession StartPrinterSession(Machine& m, BannerRec& banner,
                                   const WindowRec& w,
                                   const SettingsDialogue& dialogue);

// Sends the reset sequence, closes the printer, writes a line end and ends
// the program with exit code 0.
[[noreturn]] void EndPrinterSession(Machine& m, PrinterSession& session);

#endif  // PROGRAMS_ENVLABEL_SESSION_H_
