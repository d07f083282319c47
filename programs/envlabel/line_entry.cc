#include "programs/envlabel/line_entry.h"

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
    if (key == kKeyEnter || key == kKeyEsc) {
      entry.Escaped = key == kKeyEsc;
      return entry;
    }
    if (key == kKeyBackspace) {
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
