#include "platform/host/key_decoder.h"

#include "platform/cp437.h"

namespace {

// Terminfo key capabilities and the PC keys they name.
constexpr struct {
  const char* name;
  uint8_t scan;
} kKeyCaps[] = {
    {"kcuu1", kScanUp},     {"kcud1", kScanDown},     {"kcub1", kScanLeft},
    {"kcuf1", kScanRight},  {"khome", kScanHome},     {"kend", kScanEnd},
    {"kpp", kScanPageUp},   {"knp", kScanPageDown},   {"kich1", kScanInsert},
    {"kdch1", kScanDelete}, {"kf1", kScanF1},         {"kf2", kScanF1 + 1},
    {"kf3", kScanF1 + 2},   {"kf4", kScanF1 + 3},     {"kf5", kScanF1 + 4},
    {"kf6", kScanF1 + 5},   {"kf7", kScanF1 + 6},     {"kf8", kScanF1 + 7},
    {"kf9", kScanF1 + 8},   {"kf10", kScanF1 + 9},    {"kf11", kScanF11},
    {"kf12", kScanF12},
};

// What xterm, VT220-style terminals, rxvt and the Linux console send for
// their extended keys, whatever their description says. The part after ESC.
constexpr struct {
  const char* tail;
  uint8_t scan;
} kCommonForms[] = {
    {"[A", kScanUp},        {"[B", kScanDown},       {"[C", kScanRight},
    {"[D", kScanLeft},      {"[H", kScanHome},       {"[F", kScanEnd},
    {"OA", kScanUp},        {"OB", kScanDown},       {"OC", kScanRight},
    {"OD", kScanLeft},      {"OH", kScanHome},       {"OF", kScanEnd},
    {"[1~", kScanHome},     {"[2~", kScanInsert},    {"[3~", kScanDelete},
    {"[4~", kScanEnd},      {"[5~", kScanPageUp},    {"[6~", kScanPageDown},
    {"[7~", kScanHome},     {"[8~", kScanEnd},
    {"OP", kScanF1},        {"OQ", kScanF1 + 1},     {"OR", kScanF1 + 2},
    {"OS", kScanF1 + 3},    {"[P", kScanF1},         {"[Q", kScanF1 + 1},
    {"[R", kScanF1 + 2},    {"[S", kScanF1 + 3},
    {"[11~", kScanF1},      {"[12~", kScanF1 + 1},   {"[13~", kScanF1 + 2},
    {"[14~", kScanF1 + 3},  {"[15~", kScanF1 + 4},   {"[17~", kScanF1 + 5},
    {"[18~", kScanF1 + 6},  {"[19~", kScanF1 + 7},   {"[20~", kScanF1 + 8},
    {"[21~", kScanF1 + 9},  {"[23~", kScanF11},      {"[24~", kScanF12},
    {"[[A", kScanF1},       {"[[B", kScanF1 + 1},    {"[[C", kScanF1 + 2},
    {"[[D", kScanF1 + 3},   {"[[E", kScanF1 + 4},
};

// The keypad in application mode (keypad transmit on): the part after ESC
// and the character the key stands for.
constexpr struct {
  const char* tail;
  char ch;
} kKeypadForms[] = {
    {"OM", kKeyEnter}, {"Op", '0'}, {"Oq", '1'}, {"Or", '2'}, {"Os", '3'},
    {"Ot", '4'},       {"Ou", '5'}, {"Ov", '6'}, {"Ow", '7'}, {"Ox", '8'},
    {"Oy", '9'},       {"Ok", '+'}, {"Om", '-'}, {"Oj", '*'}, {"Oo", '/'},
    {"On", '.'},       {"Ol", ','}, {"OX", '='},
};

// The PC keyboard's letter rows, each from the scan code of its first key.
constexpr struct {
  const char* keys;
  uint8_t first_scan;
} kLetterRows[] = {
    {"qwertyuiop", kScanAltQ}, {"asdfghjkl", kScanAltA}, {"zxcvbnm", kScanAltZ},
};
constexpr char kDigitRow[] = "1234567890";

DecodedKey Key(KeyEvent::Type type, uint8_t code, std::size_t length) {
  return {DecodedKey::kKey, KeyEvent{type, code}, length};
}
DecodedKey Discard(std::size_t length) {
  return {DecodedKey::kDiscard, KeyEvent{}, length};
}
DecodedKey NeedMore() { return {DecodedKey::kNeedMore, KeyEvent{}, 0}; }
DecodedKey EscKey() { return Key(KeyEvent::kChar, kKeyEsc, 1); }
DecodedKey Known(const KeySequence& seq, std::size_t length) {
  return {DecodedKey::kKey, seq.key, length};
}

// The scan code of the letter or digit key `ch` (either case), or -1.
int ScanCodeOf(char ch) {
  char lower = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  for (const auto& row : kLetterRows)
    for (int i = 0; row.keys[i] != '\0'; ++i)
      if (row.keys[i] == lower) return row.first_scan + i;
  for (int i = 0; kDigitRow[i] != '\0'; ++i)
    if (kDigitRow[i] == ch) return kScanAlt1 + i;
  return -1;
}

// ESC and a second byte that are not the start of a sequence: Alt with
// that key when it is a letter or digit, else Esc and then that key.
DecodedKey EscAndKey(char second) {
  int scan = ScanCodeOf(second);
  if (scan < 0) return EscKey();
  return Key(KeyEvent::kExtended, static_cast<uint8_t>(scan), 2);
}

bool IsParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The longest table sequence that starts `bytes`, if any.
const KeySequence* LongestMatch(const KeyTable& table, std::string_view bytes) {
  const KeySequence* best = nullptr;
  for (const KeySequence& seq : table.sequences)
    if (bytes.starts_with(seq.bytes) &&
        (best == nullptr || seq.bytes.size() > best->bytes.size()))
      best = &seq;
  return best;
}

// True when `bytes` is the start of a longer table sequence.
bool StartsLongerSequence(const KeyTable& table, std::string_view bytes) {
  for (const KeySequence& seq : table.sequences)
    if (seq.bytes.size() > bytes.size() && seq.bytes.starts_with(bytes))
      return true;
  return false;
}

// A complete CSI or SS3 sequence with its modifiers taken off: a letter
// final loses all its parameters (ESC [ 1 ; 5 A is ESC [ A) and a "~" final
// keeps only its first (ESC [ 5 ; 3 ~ is ESC [ 5 ~).
std::string PlainForm(std::string_view seq) {
  if (seq[2] == '[') return std::string(seq);  // Linux form: no modifiers
  char final_byte = seq.back();
  std::string_view params = seq.substr(2, seq.size() - 3);
  std::string plain(seq.substr(0, 2));
  if (final_byte == '~') plain += params.substr(0, params.find(';'));
  plain += final_byte;
  return plain;
}

DecodedKey LookUpPlainForm(const KeyTable& table, std::string_view seq) {
  std::string plain = PlainForm(seq);
  for (const KeySequence& known : table.sequences)
    if (known.bytes == plain) return Known(known, seq.size());
  return Discard(seq.size());
}

DecodedKey DecodeEscape(const KeyTable& table, std::string_view bytes,
                        bool more_may_follow) {
  if (more_may_follow && StartsLongerSequence(table, bytes)) return NeedMore();
  if (const KeySequence* seq = LongestMatch(table, bytes))
    return Known(*seq, seq->bytes.size());
  if (bytes.size() == 1) return more_may_follow ? NeedMore() : EscKey();

  char intro = bytes[1];
  if (intro != '[' && intro != 'O') return EscAndKey(intro);
  // ESC O with nothing behind it is Alt-O; ESC [ is Esc, then "[".
  if (bytes.size() == 2 && !more_may_follow) return EscAndKey(intro);
  std::size_t i = 2;
  if (intro == '[' && i < bytes.size() && bytes[i] == '[') ++i;  // Linux F1-F5
  while (i < bytes.size() && IsParameter(bytes[i])) ++i;
  while (i < bytes.size() && IsIntermediate(bytes[i])) ++i;
  if (i == bytes.size()) return more_may_follow ? NeedMore() : EscKey();
  if (!IsFinal(bytes[i])) return Discard(i);  // broken off by another byte
  return LookUpPlainForm(table, bytes.substr(0, i + 1));
}

DecodedKey DecodeUtf8(std::string_view bytes, bool more_may_follow) {
  Utf8Char ch = DecodeUtf8Char(bytes);
  if (ch.status == Utf8Char::kIncomplete)
    return more_may_follow ? NeedMore() : Discard(bytes.size());
  int code = ch.status == Utf8Char::kValid ? UnicodeToCp437(ch.code_point) : -1;
  // The code page lacks it, or its code is a control code, which only the
  // control keys themselves may give.
  if (code < 32 || code == 127) return Discard(ch.length);
  return Key(KeyEvent::kChar, static_cast<uint8_t>(code), ch.length);
}

}  // namespace

KeyTable BuildKeyTable(const KeyCapLookup& caps) {
  KeyTable table;
  for (const auto& cap : kKeyCaps) {
    std::string bytes = caps ? caps(cap.name) : std::string();
    if (bytes.size() >= 2 && bytes[0] == kKeyEsc)
      table.sequences.push_back({bytes, KeyEvent{KeyEvent::kExtended, cap.scan}});
  }
  std::string enter = caps ? caps("kent") : std::string();
  if (enter.size() >= 2 && enter[0] == kKeyEsc)
    table.sequences.push_back({enter, KeyEvent{KeyEvent::kChar, kKeyEnter}});
  const std::string esc(1, static_cast<char>(kKeyEsc));
  for (const auto& form : kCommonForms)
    table.sequences.push_back({esc + form.tail, KeyEvent{KeyEvent::kExtended, form.scan}});
  for (const auto& form : kKeypadForms)
    table.sequences.push_back(
        {esc + form.tail, KeyEvent{KeyEvent::kChar, static_cast<uint8_t>(form.ch)}});
  return table;
}

DecodedKey DecodeKey(const KeyTable& table, std::string_view bytes,
                     bool more_may_follow) {
  if (bytes.empty()) return NeedMore();
  uint8_t first = bytes[0];
  switch (first) {
    case kKeyEsc:
      return DecodeEscape(table, bytes, more_may_follow);
    case 3:
      return Key(KeyEvent::kBreak, 0, 1);
    case kKeyBackspace:
    case 127:
      return Key(KeyEvent::kChar, kKeyBackspace, 1);
    case 0:
      return Discard(1);  // would read as the start of an extended key
  }
  if (first < 0x80) return Key(KeyEvent::kChar, first, 1);
  return DecodeUtf8(bytes, more_may_follow);
}
