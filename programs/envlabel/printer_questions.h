#ifndef PROGRAMS_ENVLABEL_PRINTER_QUESTIONS_H_
#define PROGRAMS_ENVLABEL_PRINTER_QUESTIONS_H_

#include <array>
#include <string_view>

#include "library/printer_settings.h"
#include "library/screen.h"
#include "platform/machine.h"

// The printer questions that the envelope and label programs ask after the
// banner: port, printer model, font, print quality and line spacing, one key
// each, merged into the settings record.

// One question: its text (written without a line end) and the keys it
// accepts besides Esc and Space, in upper case.
struct PromptRec {
  std::string_view Text;
  std::string_view Keys;
};

// What a High font is turned into when the printer is not an Epson FX.
enum class HighFontRule {
  // Holbur: High becomes Standard, and High always prints at 6 lines per inch.
  kStandardAtSixLines,
  // Tiskan: High becomes Wide; the printer set-up picks 6 lines per inch.
  kWide,
};

// Where the two programs' dialogues differ.
struct SettingsDialogue {
  std::string_view HeadingStart;  // heading line 1, written in two pieces
  std::string_view HeadingEnd;
  PromptRec FontPrompt;           // question 3
  HighFontRule HighFont;
};

constexpr int kPromptCount = 5;
using PromptList = std::array<PromptRec, kPromptCount>;
// The keys typed at the five questions, in upper case; a blank leaves the
// field at its built-in value.
using PromptAnswers = std::array<char, kPromptCount>;

constexpr char kSpaceKey = ' ';

// The five questions in the order asked.
PromptList PromptTable(const SettingsDialogue& dialogue);

// The built-in printer settings of both programs (4 lines per inch).
PrinterSettings EnvLabelSettings();

// The dialogue's window: columns 1-80, rows 6-24, grey text, yellow prompts.
WindowRec EnvLabelWindow();

// Merges the answers into `settings` and corrects what the chosen printer
// cannot print. Returns false when a selection had to be replaced.
bool MergeAnswers(const PromptAnswers& answers, HighFontRule high_font,
                  PrinterSettings& settings);

// Runs the dialogue in window `w` and merges the answers. Returns whether
// every selection could be used. Esc at a question ends the program with
// exit code 0.
bool AskPrinterSettings(Machine& m, PrinterSettings& settings, const WindowRec& w,
                        const SettingsDialogue& dialogue);

// "Some selections inappropriate or unsupported, using defaults." centred
// in the prompt attribute, then an empty row.
void ShowSettingsWarning(Machine& m, const WindowRec& w);

// The rows that the warning takes: its text and the empty row.
constexpr int kWarningRows = 2;

#endif  // PROGRAMS_ENVLABEL_PRINTER_QUESTIONS_H_
