#ifndef LIBRARY_SCREEN_H_
#define LIBRARY_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

// The screen half of the console and printer library: the framed banner,
// the text window, the adapter report, the key prompt, row blanking and
// today's date as text.

// A text window with its two attributes.
struct WindowRec {
  uint8_t X1 = 1;
  uint8_t Y1 = 6;
  uint8_t X2 = 80;
  uint8_t Y2 = 25;
  uint8_t Spare1 = 0;  // not read by any operation
  uint8_t Spare2 = 0;
  uint8_t NormalAttr = 7;   // light grey on black
  uint8_t PromptAttr = 14;  // yellow on black
};

// What the screen library keeps from one call to the next within a run (in
// the machine's RunState): whether the banner has been prepared yet, and
// whether it is drawn in colour.
struct ScreenModuleState {
  bool FirstStartup = true;
  bool ColorMode = false;
};

// The title block at the top of the screen.
struct BannerRec {
  uint8_t TopRow = 1;
  uint8_t BottomRow = 1;  // raised by DrawBanner when too small
  uint8_t Width = 20;     // inner width; computed by DrawBanner
  uint8_t LineCount = 4;  // used lines, 1 to 4
  uint8_t MonoFore = 0;
  uint8_t MonoBack = 15;  // taken as 7, light grey
  uint8_t ColorFore = 8;
  uint8_t ColorBack = 4;
  bool UseColor = false;  // set by ScreenStartup
  std::array<std::string, 4> Lines;  // Lines[0] is banner line 1
};

// A program's banner: an empty line, the title, the notice line, an empty
// line, with the built-in values above.
BannerRec MakeBanner(const std::string& title, const std::string& notice);

// Clears the screen, draws the banner and returns whether colour is in use.
// The first call of a run measures the adapter and prepares the banner's
// lines; a later one toggles colour when it is wanted (ScreenModuleState).
bool ScreenStartup(Machine& m, BannerRec& b, bool color_wanted, bool report);
// Makes the window active, blanks its rows and selects NormalAttr.
void OpenWindow(Machine& m, const WindowRec& w);
// Today as "Wed 28 Sep 1988" (at most 15 characters).
std::string DateText(Machine& m);
// The actions of DrawBanner, taken in either case.
constexpr char kBannerPrepare = 'I';  // centre and pad the lines, set Width
constexpr char kBannerPaint = 'P';    // draw the prepared lines
constexpr char kBannerBoth = 'B';     // prepare, then draw
constexpr char kBannerClear = 'C';    // blank the banner's rows
void DrawBanner(Machine& m, BannerRec& b, char action);
// The corner squares (code 254) on lines 1 and 4 of a four-line banner.
void MarkCorners(BannerRec& b);
// The video equipment code 0-3; with `report` the four adapter lines and a
// key prompt are shown first.
uint8_t VideoEquipment(Machine& m, bool report, bool& ega_present);
// The mode of PressAnyKey (and of the programs' own key prompts), in
// either case, that centres the message; any other mode starts it in
// column 1.
constexpr char kCentred = 'C';
// A line break, the message, then "Press any key to proceed, or break."
// and a key wait.
void PressAnyKey(Machine& m, char mode, const std::string& msg);
// Blanks screen rows top..bottom over all 80 columns with attribute 7.
void ClearRows(Machine& m, int top, int bottom);

// The field width that centres `text` on the 80-column screen when the text
// is written right-aligned in it: (length div 2) + 40.
int CentringWidth(std::string_view text);
// Waits for one key without echo and returns its character code; an
// extended key is taken whole and gives 0. An answer, not a pause: at the
// end of the keyboard input it ends the program as Ctrl-Break does.
uint8_t WaitForKey(Machine& m);

#endif  // LIBRARY_SCREEN_H_
