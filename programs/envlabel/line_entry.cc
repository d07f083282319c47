#include "programs/envlabel/line_entry.h"

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

}  // namespace

TextEntry ReadTextLine(Machine& m, int limit) {
  Console& console = m.console;
  const int field_x = console.WhereX();
  const int field_y = console.WhereY();
  TextEntry entry;
  int count = 0;
  for (;;) {
    uint8_t key = console.ReadKey();
    // The key is shown as the character it is: Backspace steps left, Enter
    // returns to the row's start, a bell sounds, the rest show their glyph.
    console.WriteChar(key);
    ++count;
    if (key == kEnter || key == kEsc) {
      entry.Escaped = key == kEsc;
      return entry;
    }
    if (key == kBackspace) {
      // No single-character deletion: the whole field starts again.
      console.GoTo(field_x, field_y);
      console.ClearToEndOfLine();
      count = 0;
      entry.Text.clear();
      continue;
    }
    entry.Text.push_back(static_cast<char>(key));
    if (count >= limit) {
      console.Bell();
      return entry;
    }
  }
}
