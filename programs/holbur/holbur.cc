/*
 * Runs the envelope program: start the printer session, show the instructions, then repeat address
 * entry and printing until Esc, and end the session. AskAddress fills the four lines and reports
 * what to do next; RunHolbur acts on that answer and hands confirmed lines to PrintEnvelope. The
 * instructions stay on screen because the entry loop works in a smaller window below them.
 */
#include "programs/holbur/holbur.h"

#include "programs/envlabel/line_entry.h"
#include "programs/envlabel/printed_line.h"

namespace {

constexpr std::string_view kConfirmation = "OK to print (y|n)? ";
// "Line " right-aligned in 39 columns puts the entry field at column 43.
constexpr int kLinePromptWidth = 39;

// The entry window starts below the instructions, lower when the settings
// warning stands above them.
constexpr int kEntryTop = 13;

// Waits for y, Y, n or N; every key, also a wrong one, moves the cursor a
// row down. True for yes.
bool ConfirmPrinting(Console& console) {
  console.Write(kConfirmation, CentringWidth(kConfirmation));
  for (;;) {
    // Esc counts as a wrong key here; it ends the session only at an address line.
    uint8_t key = console.ReadKey();
    console.WriteLine();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

}  // namespace

const SettingsDialogue kHolburDialogue{
    "At the prompts enter a value or <Space> to accept default ",
    " (<Esc> to exit);",
    {"Print font ([S]tandard or [H]igh (Epson only): ", "SH"},
    HighFontRule::kStandardAtSixLines,
};

BannerRec HolburBanner() {
  return MakeBanner("Holbur (v1.5): Envelope Printer",
                    "Typed addresses to envelopes - 1988");
}

void ShowEnvelopeInstructions(Machine& m, const WindowRec& w,
                              bool settings_usable) {
  Console& console = m.console;
  OpenWindow(m, w);
  if (!settings_usable) ShowSettingsWarning(m, w);
  console.Write("Put an envelope in the printer, behind the platen bail and");
  console.WriteLine(" toward the right");
  console.WriteLine("   end. Paper may be left in place.");
  console.WriteLine();
  console.Write("At the prompt, enter the address information, 35 characters");
  console.WriteLine(" per line maximum.");
  console.WriteLine("   Enter a <Space> if there is no entry for a line.");
  console.WriteLine("   Enter <Esc> to end session.");
}

AddressAnswer AskAddress(Machine& m, AddressLines& lines) {
  Console& console = m.console;
  // Clears the active window, so RunHolbur must have narrowed it to the entry area first, or the
  // instructions would vanish.
  console.ClearWindow();
  for (int i = 0; i < kAddressLineCount; ++i) {
    console.Write("Line ", kLinePromptWidth);
    console.WriteNumber(i + 1);
    console.Write(": ");
    TextEntry entry = ReadTextLine(m, kAddressLineLength);
    // Leaves before storing, but lines entered earlier in this round have already replaced the old
    // ones in the caller's array.
    if (entry.Escaped) return AddressAnswer::kEnd;
    lines[i] = entry.Text;
    console.WriteLine();
    console.WriteLine();
  }
  // With the entry area at row 13 the lines stand on rows 13, 15, 17 and 19, and this line end
  // puts the question on row 22. Under the settings warning it is row 24, the window's last.
  console.WriteLine();
  return ConfirmPrinting(console) ? AddressAnswer::kPrint
                                  : AddressAnswer::kAskAgain;
}

void PrintEnvelope(const AddressLines& lines, const PrinterSettings& settings,
                   PrinterChannel& printer) {
  // 44 blanks and up to 35 characters make at most 79 columns.
  const std::string indent(kEnvelopeIndent, ' ');
  for (const std::string& line : lines) {
    SendLineAbove(settings, printer);
    SendTypedLine(settings, indent + line, printer);
  }
}

void RunHolbur(Machine& m) {
  BannerRec banner = HolburBanner();
  const WindowRec w = EnvLabelWindow();
  PrinterSession session =
      StartPrinterSession(m, banner, w, kHolburDialogue);
  ShowEnvelopeInstructions(m, w, session.SettingsUsable);
  // Row 13, or 13 + 2 = 15 when the warning has pushed the instructions down.
  const int entry_top =
      kEntryTop + (session.SettingsUsable ? 0 : kWarningRows);
  m.console.SetWindow(w.X1, entry_top, w.X2, w.Y2);
  m.console.SetAttribute(w.PromptAttr);
  AddressLines lines;
  // After kPrint and kAskAgain alike the loop asks for a whole new address.
  for (;;) {
    AddressAnswer answer = AskAddress(m, lines);
    if (answer == AddressAnswer::kEnd) break;
    if (answer == AddressAnswer::kPrint)
      PrintEnvelope(lines, session.Settings, *session.Printer);
  }
  // Does not return: it resets and closes the printer and ends the program.
  EndPrinterSession(m, session);
}
