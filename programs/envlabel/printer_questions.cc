/*
 * Asks a series of one-key printer questions in a window and folds the keys into a settings
 * record. The dialogue gathers the answers first and merges them after the last one, so Esc at a
 * question ends the program with the settings untouched. The merge relies on the keys having been
 * filtered and put in upper case while they were read. Its false result means that a selection was
 * replaced, which is what the warning tells the user.
 */
#include "programs/envlabel/printer_questions.h"

#include "library/printer_kinds.h"
#include "library/line_strings.h"
#include "platform/program_end.h"

namespace {

constexpr std::string_view kSecondHeading =
    "   where the default is the first selection shown.";
constexpr std::string_view kWarning =
    "Some selections inappropriate or unsupported, using defaults.";

constexpr PromptRec kPortPrompt{"Parallel port (1 or 2): ", "12"};
constexpr PromptRec kKindPrompt{
    "Printer type ([E]pson FX, [I]BM Proprinter or [R]iteman): ", "EIR"};
constexpr PromptRec kQualityPrompt{
    "Print quality ([D]raft, [E]mphasized or [L]etter): ", "DEL"};
constexpr PromptRec kSpacingPrompt{"Print lines per inch (4, 6 or 8): ",
                                   "468"};

// The values index PromptAnswers, so their order has to match the list that PromptTable builds.
enum PromptIndex { kPort, kKind, kFont, kQuality, kSpacing };

bool Accepted(const PromptRec& prompt, char key) {
  // A 0, the first half of an extended key, is no answer; the code after it is then judged as a
  // character of its own.
  return key == kKeyEsc || key == kSpaceKey ||
         (key != 0 && prompt.Keys.find(key) != std::string_view::npos);
}

// Waits for a key that the question accepts; other keys are ignored
// without echo or sound.
char ReadAnswer(Console& console, const PromptRec& prompt) {
  for (;;) {
    char key = UpperCase(static_cast<char>(console.ReadKey()));
    if (Accepted(prompt, key)) return key;
  }
}

// The kind whose letter is `key`; the question takes no other key.
PrinterKind KindOfAnswer(char key) {
  const PrinterKindRec* kind = KindOfLetter(key);
  return kind && ForEnvelopes(*kind) ? kind->kind : EpsonFX;
}

}  // namespace

PromptList PromptTable(const SettingsDialogue& dialogue) {
  return {kPortPrompt, kKindPrompt, dialogue.FontPrompt, kQualityPrompt,
          kSpacingPrompt};
}

PrinterSettings EnvLabelSettings() {
  PrinterSettings settings;
  settings.LineSpacing = 4;
  return settings;
}

WindowRec EnvLabelWindow() {
  WindowRec w;
  // Ending at row 24 keeps the whole window in sight on a terminal of 24 rows too.
  w.Y2 = 24;
  return w;
}

bool MergeAnswers(const PromptAnswers& answers, HighFontRule high_font,
                  PrinterSettings& settings) {
  auto given = [&](PromptIndex i) { return answers[i] != kSpaceKey; };
  bool usable = true;
  // The question lets through '1' and '2' besides Space and Esc, so '2' - '0' gives port 2.
  if (given(kPort)) settings.Port = static_cast<uint8_t>(answers[kPort] - '0');
  if (given(kKind)) settings.Kind = KindOfAnswer(answers[kKind]);
  if (given(kFont)) settings.Font = answers[kFont];
  // Tests the merged values, so kind and font must be set first. It also has to precede the
  // spacing rule: " RH  " under kStandardAtSixLines becomes Standard here, and the spacing then
  // stays at 4 instead of being raised to 6.
  if (settings.Font == 'H' && settings.Kind != EpsonFX) {
    settings.Font = high_font == HighFontRule::kWide ? 'W' : 'S';
    usable = false;
  }
  if (given(kQuality)) settings.Quality = answers[kQuality];
  if (given(kSpacing))
    settings.LineSpacing = static_cast<uint8_t>(answers[kSpacing] - '0');
  // Double height needs the 1/6-inch line; Holbur says so when it changes.
  if (high_font == HighFontRule::kStandardAtSixLines &&
      settings.Font == 'H' && settings.LineSpacing != 6) {
    settings.LineSpacing = 6;
    usable = false;
  }
  return usable;
}

bool AskPrinterSettings(Machine& m, PrinterSettings& settings, const WindowRec& w,
                        const SettingsDialogue& dialogue) {
  Console& console = m.console;
  OpenWindow(m, w);
  console.Write(dialogue.HeadingStart);
  console.WriteLine(dialogue.HeadingEnd);
  console.WriteLine(kSecondHeading);
  console.SetAttribute(w.PromptAttr);
  PromptAnswers answers{};
  const PromptList prompts = PromptTable(dialogue);
  for (int i = 0; i < kPromptCount; ++i) {
    console.WriteLine();
    console.Write(prompts[i].Text);
    answers[i] = ReadAnswer(console, prompts[i]);
    console.WriteLine();
    if (answers[i] == kKeyEsc) {
      console.WriteLine();
      EndProgram(0);
    }
  }
  console.WriteLine();
  return MergeAnswers(answers, dialogue.HighFont, settings);
}

void ShowSettingsWarning(Machine& m, const WindowRec& w) {
  m.console.SetAttribute(w.PromptAttr);
  m.console.WriteLine(kWarning, CentringWidth(kWarning));
  m.console.WriteLine();
  // Text written after the warning goes back to the window's normal colour.
  m.console.SetAttribute(w.NormalAttr);
}
