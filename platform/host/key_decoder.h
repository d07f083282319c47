#ifndef PLATFORM_HOST_KEY_DECODER_H_
#define PLATFORM_HOST_KEY_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_io.h"

// Turns the bytes a terminal sends into PC keys.

// One escape sequence and the key it stands for.
struct KeySequence {
  std::string bytes;
  KeyEvent key;
};

// The escape sequences a terminal sends for its extended keys and for the
// keys of its keypad.
struct KeyTable {
  std::vector<KeySequence> sequences;
};

// Looks up a terminfo string capability by name ("kcuu1"); empty when the
// terminal has none.
using KeyCapLookup = std::function<std::string(std::string_view name)>;

// The sequences the terminal's description gives for the cursor, editing
// and function keys and keypad Enter (kcuu1 ... kf12, kent; only those that
// start with ESC, so that a description calling DEL "delete" cannot take
// Backspace away), followed by the common xterm, VT and Linux console forms,
// the keypad's application forms among them.
KeyTable BuildKeyTable(const KeyCapLookup& caps);

struct DecodedKey {
  enum Kind {
    kKey,       // `key` was read from the first `length` bytes
    kNeedMore,  // the bytes are the start of a key: read more
    kDiscard,   // the first `length` bytes mean nothing: drop them
  };
  Kind kind = kNeedMore;
  KeyEvent key;
  std::size_t length = 0;
};

// Decodes the first key of `bytes`. When `more_may_follow` is false (no
// further byte came within the short delay after the last one), a lone ESC
// is the Esc key and a cut-off sequence is no longer waited for, so the
// answer is never kNeedMore for non-empty bytes.
//
// Enter is 13; Backspace (8 or 127) is 8; Ctrl-C (3) is Ctrl-Break; a
// UTF-8 character is its code-page-437 code, or is dropped when the code
// page lacks it or its code is a control code (only the control keys give
// those); an escape sequence the table does not know is dropped whole.
// Modifiers in CSI and SS3 sequences (ESC [ 1 ; 5 A) are ignored: the plain
// key is answered. ESC with a letter or digit behind it is that key with
// Alt, the PC's extended key (Alt-A is 0 and 30).
DecodedKey DecodeKey(const KeyTable& table, std::string_view bytes,
                     bool more_may_follow);

#endif  // PLATFORM_HOST_KEY_DECODER_H_
