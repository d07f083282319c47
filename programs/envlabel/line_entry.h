#ifndef PROGRAMS_ENVLABEL_LINE_ENTRY_H_
#define PROGRAMS_ENVLABEL_LINE_ENTRY_H_

#include <string>

#include "platform/machine.h"

// A text line typed at the cursor: the address lines of the envelope
// program and the label lines of the label program.
struct TextEntry {
  std::string Text;  // at most the limit's number of characters
  bool Escaped = false;  // ended by Esc
};

// Reads keys and echoes each as a character until Enter or Esc, or until
// the limit-th character, which ends the entry with a bell. Backspace
// empties the whole field and starts again; every other character,
// control characters included, is part of the text.
TextEntry ReadTextLine(Machine& m, int limit);

#endif  // PROGRAMS_ENVLABEL_LINE_ENTRY_H_
