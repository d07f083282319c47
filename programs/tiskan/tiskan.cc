#include "programs/tiskan/tiskan.h"

#include <cstdint>

#include "programs/envlabel/line_entry.h"
#include "programs/envlabel/printed_line.h"
#include "programs/envlabel/session.h"

namespace {

// Rows above the entry area: the instruction line and an empty row, and
// the warning's rows when it is shown.
constexpr int kInstructionRows = 2;

// One label line: the prompt, the High font's early line end, the entry,
// and the line sent as soon as it is ended. Returns false after Esc.
bool PrintLabelLine(Machine& m, PrinterSession& session, long long number) {
  Console& console = m.console;
  PrinterChannel& printer = *session.Printer;
  console.Write("   Line ");
  console.WriteNumber(number);
  console.Write(": ");
  // The line above goes out before the line is typed.
  SendLineAbove(session.Settings, printer);
  TextEntry entry = ReadTextLine(m, kLabelLineLength);
  if (!entry.Escaped) SendTypedLine(session.Settings, entry.Text, printer);
  console.WriteLine();
  console.WriteLine();
  return !entry.Escaped;
}

}  // namespace

const SettingsDialogue kTiskanDialogue{
    "At the prompts enter a value or <Space> to accept default (<Esc>",
    " to exit);",
    {"Print font ([S]tandard, [H]igh (Epson only) or [W]ide): ", "SHW"},
    HighFontRule::kWide,
};

BannerRec TiskanBanner() {
  return MakeBanner("Tiskan (v1.3): Interactive Label Printing",
                    "Label lines typed and printed, 1988");
}

void ShowLabelInstructions(Machine& m, WindowRec& w, bool settings_usable) {
  Console& console = m.console;
  OpenWindow(m, w);
  if (!settings_usable) ShowSettingsWarning(m, w);
  console.Write("Start writing text lines (<=");
  console.WriteNumber(kLabelLineLength);
  console.Write(" characters) for label;");
  console.Write(" <Esc> ends.");
  console.WriteLine();
  w.Y1 += kInstructionRows + (settings_usable ? 0 : kWarningRows);
}

void RunTiskan(Machine& m) {
  BannerRec banner = TiskanBanner();
  WindowRec w = EnvLabelWindow();
  PrinterSession session =
      StartPrinterSession(m, banner, w, kTiskanDialogue);
  ShowLabelInstructions(m, w, session.SettingsUsable);
  // Counted wide: a long session must not wrap to negative numbers.
  long long line_number = 1;
  OpenWindow(m, w);
  m.console.SetAttribute(w.PromptAttr);
  // Line numbers go on across labels for the whole run.
  while (PrintLabelLine(m, session, line_number)) ++line_number;
  EndPrinterSession(m, session);
}
