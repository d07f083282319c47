#ifndef PROGRAMS_HUELOCK_HUELOCK_H_
#define PROGRAMS_HUELOCK_HUELOCK_H_

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/text_output.h"

// Huelock lets the user pick the text, background and border colours of
// the screen from the sixteen PC colours, shows each choice at once, and
// writes a file of one line: the select-graphic-rendition sequence of the
// chosen text and background colours, for a console that obeys it.

// The colours chosen so far and the brightness prefix of the file's line.
struct HueColors {
  int TextColor = 7;        // 0..15
  int BackgroundColor = 0;  // 0..15 as typed, 0..7 once applied
  int BorderColor = 0;      // 0..15; shown on the screen only
  std::string BrightPrefix;  // "", "1;" (bright text) or "0;"
};

// The select-graphic-rendition codes of the PC colours 0..7 (and of their
// bright forms 8..15): text and background.
extern const std::array<std::string_view, 8> ForeCodes;
extern const std::array<std::string_view, 8> BackCodes;

// The dialogue's states and what happens in them.
enum class HueState {
  kTitleScreen,
  kMainScreen,
  kTextQuestion,
  kBackgroundQuestion,
  kBorderQuestion,
  kApply,
  kWarning,
  kEnded,
};

enum class HueEvent {
  kNameTyped,
  kKeyOne,        // the key "1"
  kOtherKey,      // any other key, "2" too
  kRefused,       // a colour outside 0..15
  kAnswered,      // a good colour, or an empty answer
  kSameColors,    // text equals background
  kOtherColors,
};

// What a transition does on its way.
enum class HueAction {
  kNone,
  kOpenFile,     // the start values, the file opened
  kWriteFile,    // WriteColorFile
  kErrorSignal,
  kSetColors,    // the screen takes the colours and is cleared
};

struct HueTransition {
  HueState from;
  HueEvent event;
  HueAction action;
  HueState to;
};

extern const std::array<HueTransition, 13> kHueDialogue;

// The transition of `event` in `state`; every state answers its events.
const HueTransition& NextTransition(HueState state, HueEvent event);

// The three frames, and the question for the file's name at row 23. The
// answer with ".dos" appended.
std::string DrawTitleScreen(Machine& m);

// Light grey on black with a black border, the start values, and the file
// opened. A name that cannot be created ends the program with exit code 1
// after one line that names the file and the reason.
std::unique_ptr<OutputFile> StartDialogue(Machine& m,
                                          const std::string& file_name,
                                          HueColors& colors);

// The screen set to 80 columns (cleared), the colour list and the
// question; the key answered, without echo.
HueEvent DrawMainScreen(Machine& m);

// Question `number` (0 text, 1 background, 2 border) at the cursor's row
// (row 1 for the first), read as a whole number: a good one or an empty
// answer is taken (kAnswered), one outside 0..15 is dropped (kRefused).
HueEvent AskColors(Machine& m, int number, HueColors& colors);

// The typed answer as a colour: the whole number it begins with after
// leading blanks, 0 when it does not begin with one; -1 when the number is
// outside 0..15 (too long for any integer too). Empty text is no answer.
int ColorAnswer(std::string_view text);

// The prefix and the reduced background; whether the warning is due.
HueEvent ApplyColors(HueColors& colors);

// The error signal, the warning at row 4 and its question; the key.
HueEvent AskWarning(Machine& m);

// The screen in the colours, cleared.
void SetScreenColors(Machine& m, const HueColors& colors);

// A beep, the notes A, B and C, and a beep.
void ErrorSignal(Machine& m);

// The file's one line: escape, "[", the prefix, the codes, "m", 13 10.
std::string ColorLine(const HueColors& colors);

// The line written to the file and the closing note at row 1.
void WriteColorFile(Machine& m, const HueColors& colors, OutputFile& file);

// The whole program; it ends by ending the program.
void RunHuelock(Machine& m);

#endif  // PROGRAMS_HUELOCK_HUELOCK_H_
