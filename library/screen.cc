/*
 * Draws a program's title block, opens text windows, reports the video adapter, waits for keys and
 * formats the date, working through the Machine passed in. ScreenStartup ties the banner steps
 * together: on a run's first call it picks the colour mode, prepares the lines, marks the corners
 * and paints; later calls just repaint, perhaps in the other colours. The mode and the first-call
 * flag live in the machine's run state, but the prepared lines live in the caller's BannerRec, so
 * the same record has to be passed again.
 */
#include "library/screen.h"

#include <algorithm>
#include <cctype>

#include "library/line_strings.h"

namespace {

// The names are three letters long without separators, so NameAt finds number n at n * 3;
// Wednesday is 3 and starts at 9.
constexpr std::string_view DayNames = "SunMonTueWedThuFriSat";
constexpr std::string_view MonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

constexpr uint8_t kCornerSquare = 254;
// The equipment code of a monochrome adapter (0 is undefined, 1 and 2
// colour).
constexpr uint8_t kMonochromeCode = 3;
constexpr int kMaxBannerWidth = 78;
constexpr std::size_t kDateLength = 15;

// The banner has room for four lines; a larger count uses all four.
int UsedLines(const BannerRec& b) {
  return std::min<int>(b.LineCount, static_cast<int>(b.Lines.size()));
}

// Raises the width to fit every line and pads each line, centred, to it.
void PrepareBanner(BannerRec& b) {
  int last_row = b.TopRow + b.LineCount - 1;
  if (last_row > b.BottomRow) b.BottomRow = static_cast<uint8_t>(last_row);
  int extra = b.LineCount > 2 ? 4 : 2;
  int lines = UsedLines(b);
  for (int i = 0; i < lines; ++i) {
    int length = static_cast<int>(b.Lines[i].size());
    int width = b.Width;
    // A line as long as the width widens it too, and the new width counts for the next line.
    if (width <= length) width = length + extra;
    b.Width = static_cast<uint8_t>(std::min(width, kMaxBannerWidth));
  }
  for (int i = 0; i < lines; ++i) {
    std::string& line = b.Lines[i];
    int length = static_cast<int>(line.size());
    // A line longer than the width (beyond 78 characters) stays as it is.
    if (length >= b.Width) continue;
    // An odd blank goes to the right: 35 characters in 50 get 7 blanks before and 8 after.
    line.insert(0, (b.Width - length) / 2, ' ');
    line.resize(b.Width, ' ');
  }
}

// Selects the banner's colours: foreground first, then background (which
// keeps only its low three bits, so 15 gives light grey).
void SelectBannerColors(Console& c, const BannerRec& b) {
  c.SetForeground(b.UseColor ? b.ColorFore : b.MonoFore);
  c.SetBackground(b.UseColor ? b.ColorBack : b.MonoBack);
}

void PaintBanner(Machine& m, const BannerRec& b) {
  Console& c = m.console;
  // A banner of one row has no window of its own and is drawn in the active one.
  if (b.BottomRow > b.TopRow) {
    c.SetWindow(1, b.TopRow, TextScreen::kColumns, b.BottomRow);
    if (b.LineCount > 0) ClearRows(m, b.TopRow, b.BottomRow);
  }
  // Width 39 gives column 21, and the cap of 78 gives column 2.
  int column = (TextScreen::kColumns - b.Width) / 2 + 1;
  int lines = UsedLines(b);
  for (int i = 0; i < lines; ++i) {
    c.GoTo(column, i + 1);
    SelectBannerColors(c, b);
    c.Write(b.Lines[i]);
  }
  c.SetBackground(0);
  c.SetForeground(15);
}

void EraseBanner(Machine& m, const BannerRec& b) {
  Console& c = m.console;
  if (b.BottomRow > b.TopRow) {
    c.SetWindow(1, b.TopRow, TextScreen::kColumns, b.BottomRow);
    ClearRows(m, b.TopRow, b.BottomRow);
  } else {
    c.GoTo(1, 1);
    c.ClearToEndOfLine();
  }
}

const char* EquipmentKind(uint8_t code) {
  switch (code) {
    case 0: return "undefined";
    case kMonochromeCode: return "monochrome";
    default: return "color";
  }
}

// Three letters of a name table, or nothing for a number outside it.
std::string_view NameAt(std::string_view table, int index) {
  std::size_t start = static_cast<std::size_t>(index) * 3;
  // A month of 0 arrives as index -1 and gives no name; the sign is tested before the wrapped
  // start can be used.
  if (index < 0 || start + 3 > table.size()) return {};
  return table.substr(start, 3);
}

}  // namespace

BannerRec MakeBanner(const std::string& title, const std::string& notice) {
  BannerRec b;
  b.Lines = {"", CutTo(title, kMaxLineLength), CutTo(notice, kMaxLineLength),
             ""};
  return b;
}

bool ScreenStartup(Machine& m, BannerRec& b, bool color_wanted, bool report) {
  ScreenModuleState& state = m.run_state.Get<ScreenModuleState>();
  if (state.FirstStartup) {
    bool ega_present = false;
    uint8_t code = VideoEquipment(m, report, ega_present);
    // A monochrome adapter never gets colour.
    state.ColorMode = color_wanted && code != kMonochromeCode;
    // Must not be repeated on the same record: a second pass would find lines as long as the width
    // and widen them again. It has to precede MarkCorners, which replaces blanks added here.
    DrawBanner(m, b, kBannerPrepare);
    MarkCorners(b);
    state.FirstStartup = false;
  } else if (color_wanted) {
    state.ColorMode = !state.ColorMode;
  }
  m.console.ClearWindow();
  // PaintBanner picks its colour pair by this flag, so it is set before the drawing.
  b.UseColor = state.ColorMode;
  DrawBanner(m, b, kBannerPaint);
  return state.ColorMode;
}

void OpenWindow(Machine& m, const WindowRec& w) {
  m.console.SetWindow(w.X1, w.Y1, w.X2, w.Y2);
  // Blanks full rows in attribute 7, whatever the window's columns and NormalAttr are.
  ClearRows(m, w.Y1, w.Y2);
  m.console.SetAttribute(w.NormalAttr);
}

std::string DateText(Machine& m) {
  DosDate date = m.dos.Today();
  std::string text(NameAt(DayNames, date.day_of_week));
  text += ' ';
  text += std::to_string(date.day);
  text += ' ';
  text += NameAt(MonthNames, date.month - 1);
  text += ' ';
  text += std::to_string(date.year);
  return CutTo(text, kDateLength);
}

void DrawBanner(Machine& m, BannerRec& b, char action) {
  action = UpperCase(action);
  if (action == kBannerPrepare || action == kBannerBoth) PrepareBanner(b);
  if (action == kBannerPaint || action == kBannerBoth) PaintBanner(m, b);
  if (action == kBannerClear) EraseBanner(m, b);
}

// Replaces the first and last characters of the outer lines, and needs both lines at full width.
// With width 10, "abcdefghij" first gains a square in front, then one at position 10 before "ij";
// the two surplus characters from position 11 are deleted, which leaves ten.
void MarkCorners(BannerRec& b) {
  if (b.LineCount != 4) return;
  const std::string square(1, static_cast<char>(kCornerSquare));
  for (std::string* line : {&b.Lines[0], &b.Lines[3]}) {
    InsertAt(*line, square, 1);
    InsertAt(*line, square, b.Width);
    DeleteAt(*line, b.Width + 1, 2);
  }
}

uint8_t VideoEquipment(Machine& m, bool report, bool& ega_present) {
  uint8_t code = (m.bios.equipment >> 4) & 3;
  ega_present = m.bios.ega_info != 0;
  if (report) {
    Console& c = m.console;
    c.WriteLine("Eqpt: " + std::string(EquipmentKind(code)) + " (" +
                std::to_string(code) + ").");
    c.WriteLine("Mode: " + std::to_string(m.bios.video_mode) + ".");
    c.WriteLine(std::string("EGA available: ") + (ega_present ? "yes" : "no") +
                ".");
    c.WriteLine("Video buffer: " + std::to_string(m.bios.video_buffer_size) +
                " bytes.");
    PressAnyKey(m, kCentred, "");
  }
  return code;
}

void PressAnyKey(Machine& m, char mode, const std::string& msg) {
  Console& c = m.console;
  mode = UpperCase(mode);
  c.WriteLine();
  std::string text = CutTo(msg, kMaxLineLength);
  if (!text.empty())
    c.WriteLine(text, mode == kCentred ? CentringWidth(text) : 0);
  const std::string prompt = "Press any key to proceed, or break.";
  c.Write(prompt, CentringWidth(prompt));
  c.PauseForKey();
  c.WriteLine();
}

void ClearRows(Machine& m, int top, int bottom) {
  m.console.BlankRegion(top, 1, bottom, TextScreen::kColumns, 7);
}

int CentringWidth(std::string_view text) {
  // Six characters give a field of 43, hence 37 blanks in front.
  return static_cast<int>(text.size() / 2) + 40;
}

uint8_t WaitForKey(Machine& m) {
  uint8_t key = m.console.ReadKey();
  if (key == 0) m.console.ReadKey();  // the scan code that follows
  return key;
}
