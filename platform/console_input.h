#ifndef PLATFORM_CONSOLE_INPUT_H_
#define PLATFORM_CONSOLE_INPUT_H_

#include <memory>

#include "platform/console.h"
#include "platform/text_file.h"

// The console read as a text file, as DOS reads its standard input when
// that is the keyboard: each line is typed with the console's line editor
// (echoed, Backspace and Esc edit it) and reaches the reader with its line
// end (13 10) once Enter ends it; Ctrl-Z or Ctrl-D at the start of a line
// ends the text. Typed characters above 127 come as their UTF-8 forms, the
// form the text file turns back into their codes. The console must outlive
// the source.
std::unique_ptr<ByteSource> ConsoleByteSource(Console& console);

#endif  // PLATFORM_CONSOLE_INPUT_H_
