/*
 * Checks the decoding of terminal bytes into PC keys against one key table, built from a small
 * invented terminal description plus the built-in common forms. Most cases are rows of one table,
 * each decoding the first key of its bytes on its own. The other tests look at which sequences get
 * into the table, and at a run of keys where each decode starts at the byte the previous one
 * stopped at.
 */
#include "platform/host/key_decoder.h"

#include <map>

#include <gtest/gtest.h>

namespace {

// A terminal description with a few sequences of its own: F1 and Home as
// the Linux console sends them, a made-up Insert, and DEL as "delete".
KeyTable TestTable() {
  // The sequences are picked to clash or stand out. ESC O x is also keypad 8 among the built-in
  // forms; the description's entries come first in the table and an equally long match does not
  // replace an earlier one, so it decodes as F12. In ESC [ E ~ the E alone would end a CSI
  // sequence, so only the table match keeps the "~" with it. The transparent comparator
  // std::less<> lets find take a string_view.
  std::map<std::string, std::string, std::less<>> caps = {
      {"kf1", "\x1b[[A"},
      {"khome", "\x1b[1~"},
      {"kich1", "\x1b[200q"},
      {"kdch1", "\x7f"},
      {"kf12", "\x1bOx"},
      {"kent", "\x1b[E~"},
  };
  // Capturing by reference is enough: the lookup is called only while the table is being built,
  // and the table keeps its own strings.
  return BuildKeyTable([&](std::string_view name) {
    auto it = caps.find(name);
    return it == caps.end() ? std::string() : it->second;
  });
}

constexpr auto kKey = DecodedKey::kKey;
constexpr auto kMore = DecodedKey::kNeedMore;
constexpr auto kDrop = DecodedKey::kDiscard;
constexpr auto kChar = KeyEvent::kChar;
constexpr auto kExt = KeyEvent::kExtended;

// For rows that expect no key, type and code are mere fillers (kChar, 0) and are not compared.
struct Case {
  const char* name;
  // A std::string rather than a pointer, so that a row can hold a NUL byte; such a row must give
  // its length, since a bare literal would end at the NUL.
  std::string bytes;
  // The same bytes can decode differently by this flag: ESC O waits when it is true, and is Alt-O
  // (24) with length 2 when it is false.
  bool more_may_follow;
  DecodedKey::Kind kind;
  KeyEvent::Type type;
  // The number alone does not tell the key: 129 is the u umlaut as kChar but Alt-0 as kExt, so the
  // type is compared too.
  int code;
  // The bytes used up, which may be fewer than the row holds: ESC O D z gives 3 and leaves the "z"
  // for the next decode.
  std::size_t length;
};

TEST(KeyDecoderTest, Table) {
  // Some literals are split, as in "\x1b" "a", because a hex escape takes in every hex digit
  // behind it. Two traces: ESC [ 1 ; 5 A is not in the table, is scanned up to its final A,
  // reduced to ESC [ A and found as 72, with all 6 bytes used. ESC [ 1 2 CR stops at the CR, which
  // cannot end a sequence, so 4 bytes are dropped and the CR remains to be read as Enter.
  const Case cases[] = {
      // Plain bytes.
      {"letter", "a", true, kKey, kChar, 'a', 1},
      {"first of two", "ab", true, kKey, kChar, 'a', 1},
      {"enter", "\r", true, kKey, kChar, 13, 1},
      {"backspace DEL", "\x7f", true, kKey, kChar, 8, 1},
      {"backspace BS", "\b", true, kKey, kChar, 8, 1},
      {"ctrl-c", "\x03", true, kKey, KeyEvent::kBreak, 0, 1},
      {"NUL dropped", std::string("\0x", 2), true, kDrop, kChar, 0, 1},
      {"empty", "", false, kMore, kChar, 0, 0},
      // Esc alone and Esc followed by an ordinary key.
      {"lone esc waits", "\x1b", true, kMore, kChar, 0, 0},
      {"lone esc after delay", "\x1b", false, kKey, kChar, 27, 1},
      {"esc esc", "\x1b\x1b", true, kKey, kChar, 27, 1},
      {"esc then [ after delay", "\x1b[", false, kKey, kChar, 27, 1},
      {"esc then comma", "\x1b,", true, kKey, kChar, 27, 1},
      {"esc then enter", "\x1b\r", true, kKey, kChar, 27, 1},
      {"esc then u umlaut", "\x1b\xc3\xbc", true, kKey, kChar, 27, 1},
      // Alt with a letter or digit: ESC and the key in one read.
      {"alt-a", "\x1b" "a", true, kKey, kExt, 30, 2},
      {"alt-shift-a", "\x1b" "A", true, kKey, kExt, 30, 2},
      {"alt-q", "\x1bq", true, kKey, kExt, 16, 2},
      {"alt-p", "\x1bp", true, kKey, kExt, 25, 2},
      {"alt-l", "\x1bl", true, kKey, kExt, 38, 2},
      {"alt-z", "\x1bz", true, kKey, kExt, 44, 2},
      {"alt-m, then more", "\x1bmx", true, kKey, kExt, 50, 2},
      {"alt-x", "\x1bx", true, kKey, kExt, 45, 2},
      {"alt-1", "\x1b" "1", true, kKey, kExt, 120, 2},
      {"alt-9", "\x1b" "9", true, kKey, kExt, 128, 2},
      {"alt-0", "\x1b" "0", true, kKey, kExt, 129, 2},
      {"alt-O after delay", "\x1bO", false, kKey, kExt, 24, 2},
      {"esc O waits", "\x1bO", true, kMore, kChar, 0, 0},
      // The keypad in application mode, and in numeric mode.
      {"keypad enter", "\x1bOM", true, kKey, kChar, 13, 3},
      {"keypad enter, terminfo", "\x1b[E~", true, kKey, kChar, 13, 4},
      {"keypad 0", "\x1bOp", true, kKey, kChar, '0', 3},
      {"keypad 1", "\x1bOq", true, kKey, kChar, '1', 3},
      {"keypad 5", "\x1bOu", true, kKey, kChar, '5', 3},
      {"keypad 6", "\x1bOv", true, kKey, kChar, '6', 3},
      {"keypad 9", "\x1bOy", true, kKey, kChar, '9', 3},
      {"keypad plus", "\x1bOk", true, kKey, kChar, '+', 3},
      {"keypad minus", "\x1bOm", true, kKey, kChar, '-', 3},
      {"keypad times", "\x1bOj", true, kKey, kChar, '*', 3},
      {"keypad divide", "\x1bOo", true, kKey, kChar, '/', 3},
      {"keypad point", "\x1bOn", true, kKey, kChar, '.', 3},
      {"keypad equals", "\x1bOX", true, kKey, kChar, '=', 3},
      {"ctrl-keypad enter", "\x1bO5M", true, kKey, kChar, 13, 4},
      {"numeric keypad 6", "6", true, kKey, kChar, '6', 1},
      {"numeric keypad plus", "+", true, kKey, kChar, '+', 1},
      // Common forms.
      {"csi up", "\x1b[A", true, kKey, kExt, 72, 3},
      {"ss3 down", "\x1bOB", true, kKey, kExt, 80, 3},
      {"ss3 left, then more", "\x1bODz", true, kKey, kExt, 75, 3},
      {"csi right", "\x1b[C", true, kKey, kExt, 77, 3},
      {"ss3 home", "\x1bOH", true, kKey, kExt, 71, 3},
      {"csi end", "\x1b[F", true, kKey, kExt, 79, 3},
      {"vt end", "\x1b[4~", true, kKey, kExt, 79, 4},
      {"vt insert", "\x1b[2~", true, kKey, kExt, 82, 4},
      {"vt delete", "\x1b[3~", true, kKey, kExt, 83, 4},
      {"vt page up", "\x1b[5~", true, kKey, kExt, 73, 4},
      {"vt page down", "\x1b[6~", true, kKey, kExt, 81, 4},
      {"F1 ss3", "\x1bOP", true, kKey, kExt, 59, 3},
      {"F4 ss3", "\x1bOS", true, kKey, kExt, 62, 3},
      {"F5", "\x1b[15~", true, kKey, kExt, 63, 5},
      {"F6", "\x1b[17~", true, kKey, kExt, 64, 5},
      {"F10", "\x1b[21~", true, kKey, kExt, 68, 5},
      {"F11", "\x1b[23~", true, kKey, kExt, 133, 5},
      {"F12", "\x1b[24~", true, kKey, kExt, 134, 5},
      {"F2 old xterm", "\x1b[12~", true, kKey, kExt, 60, 5},
      {"linux F5", "\x1b[[E", true, kKey, kExt, 63, 4},
      // Modifiers give the plain key.
      {"ctrl-up", "\x1b[1;5A", true, kKey, kExt, 72, 6},
      {"shift-F1", "\x1b[1;2P", true, kKey, kExt, 59, 6},
      {"alt-page-down", "\x1b[6;3~", true, kKey, kExt, 81, 6},
      {"ctrl-F12", "\x1b[24;5~", true, kKey, kExt, 134, 7},
      {"old modifier in ss3", "\x1bO5C", true, kKey, kExt, 77, 4},
      // The terminal's own sequences.
      {"terminfo insert", "\x1b[200q", true, kKey, kExt, 82, 6},
      {"terminfo F12 over keypad 8", "\x1bOx", true, kKey, kExt, 134, 3},
      {"terminfo insert, part", "\x1b[20", true, kMore, kChar, 0, 0},
      {"linux F1 part", "\x1b[[", true, kMore, kChar, 0, 0},
      // Cut-off and unknown sequences.
      {"csi waits", "\x1b[1;5", true, kMore, kChar, 0, 0},
      {"csi cut off", "\x1b[1;5", false, kKey, kChar, 27, 1},
      {"unknown csi dropped", "\x1b[200~abc", true, kDrop, kChar, 0, 6},
      {"focus report dropped", "\x1b[I", true, kDrop, kChar, 0, 3},
      {"unknown ss3 dropped", "\x1bOz", true, kDrop, kChar, 0, 3},
      {"broken by a control", "\x1b[12\r", true, kDrop, kChar, 0, 4},
      {"linux unknown", "\x1b[[F", true, kDrop, kChar, 0, 4},
      // UTF-8.
      {"u umlaut", "\xc3\xbc", true, kKey, kChar, 129, 2},
      {"box corner", "\xe2\x95\x94", true, kKey, kChar, 201, 3},
      {"pi", "\xcf\x80", true, kKey, kChar, 227, 2},
      {"house is 127: dropped", "\xe2\x8c\x82", true, kDrop, kChar, 0, 3},
      {"smiley is 1: dropped", "\xe2\x98\xba", true, kDrop, kChar, 0, 3},
      {"note is 13: dropped", "\xe2\x99\xaa", true, kDrop, kChar, 0, 3},
      {"left arrow is 27: dropped", "\xe2\x86\x90", true, kDrop, kChar, 0, 3},
      {"inverse bullet is 8: dropped", "\xe2\x97\x98", true, kDrop, kChar, 0, 3},
      {"utf8 waits", "\xe2\x95", true, kMore, kChar, 0, 0},
      {"utf8 cut off", "\xe2\x95", false, kDrop, kChar, 0, 2},
      {"euro lacking", "\xe2\x82\xac!", true, kDrop, kChar, 0, 3},
      {"emoji lacking", "\xf0\x9f\x98\x80", true, kDrop, kChar, 0, 4},
      {"stray continuation", "\x80" "a", true, kDrop, kChar, 0, 1},
      {"overlong", "\xc0\xaf", true, kDrop, kChar, 0, 1},
      {"overlong three", "\xe0\x80\xaf", true, kDrop, kChar, 0, 3},
      {"surrogate", "\xed\xa0\x80", true, kDrop, kChar, 0, 3},
      {"broken by ascii", "\xc3" "a", true, kDrop, kChar, 0, 1},
  };
  // Decoding takes the table as const and keeps nothing between calls, so one table serves all
  // rows and their order does not matter.
  KeyTable table = TestTable();
  for (const Case& c : cases) {
    // The EXPECT checks let the loop go on after a failure, so the row's name is needed to tell
    // which one failed.
    SCOPED_TRACE(c.name);
    DecodedKey got = DecodeKey(table, c.bytes, c.more_may_follow);
    EXPECT_EQ(got.kind, c.kind);
    // Checked for every kind, since a caller removes this many bytes: too few would read bytes
    // twice, too many would lose the next key.
    EXPECT_EQ(got.length, c.length);
    if (c.kind == kKey) {
      EXPECT_EQ(got.key.type, c.type);
      EXPECT_EQ(got.key.code, c.code);
    }
  }
}

// The description's one-byte "kdch1" is the entry that must be missing here, as BuildKeyTable
// takes only capabilities of two or more bytes that start with ESC.
TEST(KeyDecoderTest, NonEscapeCapabilitiesAreLeftOut) {
  KeyTable table = TestTable();
  for (const KeySequence& seq : table.sequences)
    EXPECT_EQ(seq.bytes[0], '\x1b') << seq.bytes;
  // And without any description the common forms still work.
  KeyTable bare = BuildKeyTable(nullptr);
  // The nullptr became an empty std::function, which BuildKeyTable tests before each call, so this
  // table holds the built-in forms alone.
  DecodedKey up = DecodeKey(bare, "\x1bOA", true);
  EXPECT_EQ(up.kind, kKey);
  EXPECT_EQ(up.key.code, 72);
}

// A whole typed burst decodes into the keys typed, with nothing lost or
// doubled, whatever was dropped in between.
TEST(KeyDecoderTest, BurstOfKeys) {
  // Ten pieces, of 1, 3, 2, 6, 1, 1, 5, 1, 3 and 1 bytes. The ESC in front of ESC [ 24 ~ must come
  // out as the Esc key by itself and leave the F12 sequence whole.
  std::string bytes = "A\x1b[B\xc3\xbc\x1b[999~\r\x1b\x1b[24~\x7f\xe2\x82\xac" "z";
  std::vector<std::pair<int, int>> keys;
  KeyTable table = TestTable();
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // No more bytes will come, so false is passed; with it, non-empty input never answers
    // kNeedMore.
    DecodedKey got = DecodeKey(table, rest, false);
    ASSERT_NE(got.kind, kMore);
    // ASSERT rather than EXPECT: a length of zero would leave the rest unchanged and the loop
    // would never end.
    ASSERT_GT(got.length, 0u);
    if (got.kind == kKey) keys.push_back({got.key.type, got.key.code});
    // Dropped pieces are removed too, though they add no key; otherwise the next decode would meet
    // them again.
    rest.remove_prefix(got.length);
  }
  // Eight keys from the ten pieces: the unknown ESC [ 999 ~ and the euro sign, which the code page
  // lacks, leave no entry.
  std::vector<std::pair<int, int>> expected = {
      {kChar, 'A'}, {kExt, 80}, {kChar, 129}, {kChar, 13},
      {kChar, 27},  {kExt, 134}, {kChar, 8},  {kChar, 'z'}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
