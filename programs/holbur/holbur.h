#ifndef PROGRAMS_HOLBUR_HOLBUR_H_
#define PROGRAMS_HOLBUR_HOLBUR_H_

#include <array>
#include <string>

#include "library/screen.h"
#include "platform/machine.h"
#include "platform/printer_port.h"
#include "programs/envlabel/printer_questions.h"
#include "programs/envlabel/session.h"

// Holbur prints addresses on envelopes: four typed lines of up to 35
// characters, confirmed, and printed at an indent of 44 blanks.

constexpr int kAddressLineCount = 4;
constexpr int kAddressLineLength = 35;
constexpr int kEnvelopeIndent = 44;

using AddressLines = std::array<std::string, kAddressLineCount>;

enum class AddressAnswer {
  kPrint,     // "y" at the confirmation
  kAskAgain,  // "n"
  kEnd,       // Esc at an address line
};

// The banner: title "Holbur (v1.5): Envelope Printer" and the notice line.
BannerRec HolburBanner();

// Holbur's printer questions: its font question offers Standard and High
// only, and High always prints at 6 lines per inch.
extern const SettingsDialogue kHolburDialogue;

// The envelope instructions in window `w`, below the settings warning when
// some selections had to be replaced.
void ShowEnvelopeInstructions(Machine& m, const WindowRec& w,
                              bool settings_usable);

// Asks the four lines in the active entry window and then "OK to print
// (y|n)? ". Esc at a line drops what was typed and answers kEnd.
AddressAnswer AskAddress(Machine& m, AddressLines& lines);

// Prints the four lines at the indent; a High font gets an empty line
// above each line, 4 lines per inch an empty line below it.
void PrintEnvelope(const AddressLines& lines, const PrinterSettings& settings,
                   PrinterChannel& printer);

// The whole program; it ends by ending the program.
void RunHolbur(Machine& m);

#endif  // PROGRAMS_HOLBUR_HOLBUR_H_
