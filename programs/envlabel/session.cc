/*
 * Brackets a program's own work with the printer run: banner, questions, port and set-up before
 * it, reset and close after it. The chosen settings stay in the session because the reset needs
 * them again.
 */
#include "programs/envlabel/session.h"

#include "library/printer.h"
#include "platform/program_end.h"
#include "programs/envlabel/control_codes.h"

bool ColorWished(Dos& dos) {
  std::vector<std::string> parameters = dos.Parameters();
  return parameters.empty() ||
         parameters[0].find_first_of("Bb") == std::string::npos;
}

PrinterSession StartPrinterSession(Machine& m, BannerRec& banner,
                                   const WindowRec& w,
                                   const SettingsDialogue& dialogue) {
  PrinterSession session;
  ScreenStartup(m, banner, ColorWished(m.dos), false);
  session.SettingsUsable =
      AskPrinterSettings(m, session.Settings, w, dialogue);
  DosResult<std::unique_ptr<PrinterChannel>> opened =
      OpenPrinter(m, session.Settings.Port);
  // EndProgram does not return, so the value below is taken from a successful open only.
  if (!opened.Ok()) {
    m.console.WriteErrorLine("Aborting.");
    EndProgram(1);
  }
  session.Printer = std::move(opened.value);
  SetUpPrinter(session.Settings, *session.Printer);
  return session;
}

void EndPrinterSession(Machine& m, PrinterSession& session) {
  // The reset travels through the open channel, so it has to precede the close.
  ResetPrinter(session.Settings, *session.Printer);
  session.Printer->Close();
  m.console.WriteLine();
  EndProgram(0);
}
