/*
 * Runs a colour-picking dialogue as a table-driven state machine that ends by writing one escape
 * sequence to a file. In RunHuelock's loop, Step shows the current state and turns the answer into
 * an event, NextTransition finds the matching row of kHueDialogue, and Act performs that row's
 * action before the state moves on. HueRun carries the colours, the file name and the open file
 * from step to step. The file is opened straight after the title screen but written only at the
 * end, so the open must come before the write.
 */
#include "programs/huelock/huelock.h"

#include <cstdlib>
#include <utility>

#include "platform/program_end.h"
#include "platform/text_screen.h"

// Indexed by PC colour, which counts blue as 1 and red as 4, while the escape codes count red as 1
// and blue as 4. So PC 1 gives "34", PC 4 gives "31", and cyan (3) and brown (6) change places
// too. Colours 8 to 15 must go through BaseColor first.
const std::array<std::string_view, 8> ForeCodes = {"30", "34", "32", "36",
                                                   "31", "35", "33", "37"};
// Same order as ForeCodes, each code ten higher; the two tables must stay in step.
const std::array<std::string_view, 8> BackCodes = {"40", "44", "42", "46",
                                                   "41", "45", "43", "47"};

// Each pair of state and event stands in one row, so the order of rows has no effect. A refusal or
// a declined warning leads back to the main screen without undoing the answers already stored in
// HueRun.
const std::array<HueTransition, 13> kHueDialogue = {{
    {HueState::kTitleScreen, HueEvent::kNameTyped, HueAction::kOpenFile,
     HueState::kMainScreen},
    {HueState::kMainScreen, HueEvent::kKeyOne, HueAction::kWriteFile,
     HueState::kEnded},
    {HueState::kMainScreen, HueEvent::kOtherKey, HueAction::kNone,
     HueState::kTextQuestion},
    {HueState::kTextQuestion, HueEvent::kRefused, HueAction::kErrorSignal,
     HueState::kMainScreen},
    {HueState::kTextQuestion, HueEvent::kAnswered, HueAction::kNone,
     HueState::kBackgroundQuestion},
    {HueState::kBackgroundQuestion, HueEvent::kRefused, HueAction::kErrorSignal,
     HueState::kMainScreen},
    {HueState::kBackgroundQuestion, HueEvent::kAnswered, HueAction::kNone,
     HueState::kBorderQuestion},
    {HueState::kBorderQuestion, HueEvent::kRefused, HueAction::kErrorSignal,
     HueState::kMainScreen},
    {HueState::kBorderQuestion, HueEvent::kAnswered, HueAction::kNone,
     HueState::kApply},
    {HueState::kApply, HueEvent::kSameColors, HueAction::kNone,
     HueState::kWarning},
    {HueState::kApply, HueEvent::kOtherColors, HueAction::kSetColors,
     HueState::kMainScreen},
    {HueState::kWarning, HueEvent::kKeyOne, HueAction::kSetColors,
     HueState::kMainScreen},
    {HueState::kWarning, HueEvent::kOtherKey, HueAction::kNone,
     HueState::kMainScreen},
}};

namespace {

constexpr int kLightGrey = 7;
constexpr int kBrightWhite = 15;
constexpr int kBlack = 0;
constexpr int kHighestColor = 15;
constexpr int kBrightColors = 8;  // colours 8..15 are the bright 0..7

// The frames of the title screen, each three columns further in and one
// row shorter at both ends than the one around it.
struct Frame {
  int top, bottom, left, right;
};
constexpr Frame kTitleFrames[] = {
    {5, 22, 9, 73},
    {6, 21, 12, 70},
    {7, 20, 15, 67},
};

// Code-page-437 double lines.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

// One row below the outermost frame, whose bottom edge is row 22.
constexpr int kNameRow = 23;
constexpr int kNameColumn = 28;
constexpr std::string_view kNamePrompt = "Give File of Color Dos -> ";
constexpr std::string_view kFileExtension = ".dos";

struct PlacedText {
  int row, column;
  std::string_view text;
};
constexpr PlacedText kMainScreenLines[] = {
    {8, 35, "Set Colors to DOS"},
    {10, 25, "   0  Black          8  Grey"},
    {11, 25, "   1  Blue           9  Light Blue"},
    {12, 25, "   2  Green         10  Light Green"},
    {13, 25, "   3  Cyan          11  Light Cyan"},
    {14, 25, "   4  Red           12  Light Red"},
    {15, 25, "   5  Magenta       13  Light Magenta"},
    {16, 25, "   6  Brown         14  Yellow"},
    {17, 25, "   7  White         15  Bright White"},
};
// The question has no line end: the cursor waits behind it.
constexpr PlacedText kMainQuestion = {
    19, 25, "Are these colors O.K.    1=Yes 2=No  ? "};

// The pointer to member lets AskColors store all three answers with the same code.
struct ColorQuestion {
  std::string_view prompt;
  int HueColors::*color;
};
// The index is the question number that Step passes: 0, 1 or 2. Reordering the rows means changing
// Step too.
constexpr ColorQuestion kColorQuestions[] = {
    {" TEXT : ", &HueColors::TextColor},
    {" BACKGROUND : ", &HueColors::BackgroundColor},
    {" BORDER     : ", &HueColors::BorderColor},
};

constexpr int kWarningRow = 4;
constexpr std::string_view kWarning =
    "Warning : You will have invisible characters !!!";
constexpr std::string_view kWarningQuestion = " Is it right 1=Yes 2=No  ? ";

constexpr std::string_view kDoneNote = "Color in Dos are on !";

// A, B and C of the fourth octave.
constexpr Note kSignalNotes[] = {{440, 200}, {494, 200}, {262, 200}};

// Takes 0..15 and gives 0..7, a valid index for the code tables: 9 becomes 1, 7 stays 7.
int BaseColor(int color) {
  return color >= kBrightColors ? color - kBrightColors : color;
}

void DrawFrame(Console& console, const Frame& frame) {
  // The corners take the two outer columns: left 9 and right 73 leave 63 columns for the edge.
  std::size_t inside = static_cast<std::size_t>(frame.right - frame.left - 1);
  std::string edge(inside, kHorizontal);
  console.GoTo(frame.left, frame.top);
  console.Write(kTopLeft + edge + kTopRight);
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    console.GoTo(frame.left, row);
    console.WriteChar(kVertical);
    console.GoTo(frame.right, row);
    console.WriteChar(kVertical);
  }
  console.GoTo(frame.left, frame.bottom);
  console.Write(kBottomLeft + edge + kBottomRight);
}

void WriteAt(Console& console, const PlacedText& text) {
  console.GoTo(text.column, text.row);
  console.Write(text.text);
}

// One key without echo; an extended key is taken whole.
uint8_t ReadOneKey(Console& console) {
  uint8_t key = console.ReadKey();
  // An extended key arrives as 0 followed by a second code. Left unread, that code would answer
  // the next question; the returned 0 counts as kOtherKey.
  if (key == 0) console.ReadKey();
  return key;
}

HueEvent KeyAnswer(uint8_t key) {
  return key == '1' ? HueEvent::kKeyOne : HueEvent::kOtherKey;
}

// Everything one run keeps.
struct HueRun {
  HueColors colors;
  std::string file_name;
  std::unique_ptr<OutputFile> file;
};

// May return only events for which kHueDialogue has a row in this state, since NextTransition
// aborts on others.
HueEvent Step(Machine& m, HueState state, HueRun& run) {
  switch (state) {
    case HueState::kTitleScreen:
      run.file_name = DrawTitleScreen(m);
      return HueEvent::kNameTyped;
    case HueState::kMainScreen:
      return DrawMainScreen(m);
    case HueState::kTextQuestion:
      return AskColors(m, 0, run.colors);
    case HueState::kBackgroundQuestion:
      return AskColors(m, 1, run.colors);
    case HueState::kBorderQuestion:
      return AskColors(m, 2, run.colors);
    case HueState::kApply:
      return ApplyColors(run.colors);
    case HueState::kWarning:
      return AskWarning(m);
    case HueState::kEnded:
      break;
  }
  std::abort();  // the loop never steps the end
}

void Act(Machine& m, HueAction action, HueRun& run) {
  switch (action) {
    case HueAction::kNone:
      return;
    case HueAction::kOpenFile:
      run.file = StartDialogue(m, run.file_name, run.colors);
      return;
    case HueAction::kWriteFile:
      // The pointer is set by now: the only way out of the title screen is the row with kOpenFile.
      WriteColorFile(m, run.colors, *run.file);
      return;
    case HueAction::kErrorSignal:
      ErrorSignal(m);
      return;
    case HueAction::kSetColors:
      SetScreenColors(m, run.colors);
      return;
  }
}

}  // namespace

const HueTransition& NextTransition(HueState state, HueEvent event) {
  for (const HueTransition& transition : kHueDialogue)
    if (transition.from == state && transition.event == event)
      return transition;
  std::abort();  // the table answers every event its state's step gives
}

std::string DrawTitleScreen(Machine& m) {
  Console& console = m.console;
  console.SetWindow(1, 1, TextScreen::kColumns, TextScreen::kRows);
  console.ClearWindow();
  for (const Frame& frame : kTitleFrames) DrawFrame(console, frame);
  // Set after the frames are drawn, so only the prompt and what follows it are bright white on
  // black.
  console.SetForeground(kBrightWhite);
  console.SetBackground(kBlack);
  console.GoTo(kNameColumn, kNameRow);
  console.Write(kNamePrompt);
  // The extension is added whatever was typed: "a.txt" becomes "a.txt.dos".
  return console.ReadLine() + std::string(kFileExtension);
}

std::unique_ptr<OutputFile> StartDialogue(Machine& m,
                                          const std::string& file_name,
                                          HueColors& colors) {
  // The colours come before the open, so an error line also appears in light grey on black.
  m.console.SetForeground(kLightGrey);
  m.console.SetBackground(kBlack);
  m.console.SetBorder(kBlack);
  colors = HueColors{};
  DosResult<std::unique_ptr<OutputFile>> opened = m.files.Open(file_name);
  if (!opened.Ok()) {
    m.console.WriteErrorLine("Cannot create " + file_name + ": " +
                             opened.reason + ".");
    // Ends the run, so the move below is reached only with an opened file, which then belongs to
    // the caller.
    EndProgram(1);
  }
  return std::move(opened.value);
}

HueEvent DrawMainScreen(Machine& m) {
  Console& console = m.console;
  // Setting 80 columns: the whole screen is the window, and it is cleared.
  console.SetWindow(1, 1, TextScreen::kColumns, TextScreen::kRows);
  console.ClearWindow();
  for (const PlacedText& line : kMainScreenLines) {
    WriteAt(console, line);
    console.WriteLine();
  }
  WriteAt(console, kMainQuestion);
  return KeyAnswer(ReadOneKey(console));
}

int ColorAnswer(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t");
  // Text of blanks only counts as 0, black.
  if (at == std::string_view::npos) return 0;
  bool negative = text[at] == '-';
  // A lone sign leaves the index at the end of the text; the loop's bound check catches that and
  // the result is 0.
  if (text[at] == '-' || text[at] == '+') ++at;
  int value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Checked after each digit, so "160" is refused at 16 and the value never exceeds 159.
    if (value > kHighestColor) return -1;  // never grows past an integer
  }
  // "-0" passes as 0, while "-3" is refused.
  if (negative && value != 0) return -1;
  return value;
}

HueEvent AskColors(Machine& m, int number, HueColors& colors) {
  const ColorQuestion& question = kColorQuestions[number];
  if (number == 0) m.console.GoTo(1, 1);  // the others on the rows below
  m.console.Write(question.prompt);
  std::string answer = m.console.ReadLine();
  // Must come before ColorAnswer, which would turn an empty answer into 0 and replace the present
  // colour with black.
  if (answer.empty()) return HueEvent::kAnswered;
  int color = ColorAnswer(answer);
  if (color < 0) return HueEvent::kRefused;
  // Stored only after the range check, so a refused answer leaves this colour as it was.
  colors.*question.color = color;
  return HueEvent::kAnswered;
}

HueEvent ApplyColors(HueColors& colors) {
  // Depends on the text colour alone: 14 gives "1;", 7 gives "0;".
  colors.BrightPrefix = colors.TextColor >= kBrightColors ? "1;" : "0;";
  // The background codes cover eight colours only, so light blue (9) becomes blue (1), on the
  // screen as well as in the file.
  colors.BackgroundColor = BaseColor(colors.BackgroundColor);
  // The text colour is compared unreduced: 1 on 9 has become 1 on 1 and warns, but 9 on 1 does
  // not, as bright blue still shows on blue.
  return colors.TextColor == colors.BackgroundColor ? HueEvent::kSameColors
                                                    : HueEvent::kOtherColors;
}

HueEvent AskWarning(Machine& m) {
  ErrorSignal(m);
  // The three colour questions took rows 1 to 3, so the warning goes just below them.
  m.console.GoTo(1, kWarningRow);
  m.console.Write(kWarning);
  m.console.Write(kWarningQuestion);
  return KeyAnswer(ReadOneKey(m.console));
}

// The colours are set before the window is cleared because clearing fills the cells with the
// current ones.
void SetScreenColors(Machine& m, const HueColors& colors) {
  m.console.SetForeground(colors.TextColor);
  m.console.SetBackground(colors.BackgroundColor);
  m.console.SetBorder(colors.BorderColor);
  m.console.SetWindow(1, 1, TextScreen::kColumns, TextScreen::kRows);
  m.console.ClearWindow();
}

void ErrorSignal(Machine& m) {
  m.console.Bell();
  m.console.PlayNotes(kSignalNotes);
  m.console.Bell();
}

// Text 14 on background 1 with prefix "1;" gives escape, then "[1;33;44m". Before ApplyColors has
// run the prefix is empty, so the start values give "[37;40m".
std::string ColorLine(const HueColors& colors) {
  std::string line = "\x1b[";
  line += colors.BrightPrefix;
  line += ForeCodes[BaseColor(colors.TextColor)];
  line += ";";
  // Reduced here as well: when the border answer is refused, ApplyColors has not run and the
  // background may still be 8..15, past the end of the table.
  line += BackCodes[BaseColor(colors.BackgroundColor)];
  line += "m\r\n";
  return line;
}

void WriteColorFile(Machine& m, const HueColors& colors, OutputFile& file) {
  // The file's content is replaced in this one call, and the note follows it, so the note appears
  // only once the write has returned.
  file.ReplaceAndClose(ColorLine(colors));
  m.console.GoTo(1, 1);
  m.console.WriteLine(kDoneNote);
}

void RunHuelock(Machine& m) {
  HueRun run;
  HueState state = HueState::kTitleScreen;
  while (state != HueState::kEnded) {
    HueEvent event = Step(m, state, run);
    const HueTransition& transition = NextTransition(state, event);
    // The action runs before the state changes, so the next Step finds the file opened or the
    // colours set.
    Act(m, transition.action, run);
    state = transition.to;
  }
  // Reached only through kWriteFile, the action of the single row that leads to kEnded.
  EndProgram(0);
}
