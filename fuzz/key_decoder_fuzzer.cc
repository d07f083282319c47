// The key decoder with a key table built from sequences the input gives
// for the terminfo key capabilities, over bytes that arrive in reads of a
// size the input picks. Every answer consumes at least one byte and never
// more than it was given; "need more" only comes while more may follow; a
// character key is either one ASCII byte or a well-formed UTF-8 character
// whose code-page-437 code is above 127, so no typed text can put a
// control code on the screen; an extended key is one the table knows.

#include <set>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/reference_utf8.h"
#include "platform/cp437.h"
#include "platform/host/key_decoder.h"

namespace {

constexpr const char* kCapNames[] = {
    "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp",
    "kich1", "kdch1", "kf1",   "kf2",   "kf3",   "kf4",  "kf5", "kf6",
    "kf7",   "kf8",   "kf9",   "kf10",  "kf11",  "kf12",  "kent",
};
constexpr std::size_t kCapCount = sizeof kCapNames / sizeof kCapNames[0];

// Alt with a letter or digit: ESC and the key give the PC's extended key.
bool IsAltScan(uint8_t scan) {
  return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
         (scan >= 44 && scan <= 50) || (scan >= 120 && scan <= 129);
}

void CheckKey(const DecodedKey& key, std::string_view bytes,
              const std::set<uint8_t>& scans, const std::set<uint8_t>& chars) {
  auto first = static_cast<uint8_t>(bytes[0]);
  const KeyEvent& event = key.key;
  if (event.type == KeyEvent::kBreak) {
    Require(first == 3 && key.length == 1, "Ctrl-Break from another byte");
    return;
  }
  if (event.type == KeyEvent::kExtended) {
    Require(first == 27, "an extended key without ESC");
    Require(scans.count(event.code) == 1 || (key.length == 2 && IsAltScan(event.code)),
            "a scan code the table lacks");
    return;
  }
  Require(event.type == KeyEvent::kChar, "an unknown kind of key");
  uint8_t code = event.code;
  Require(code != 0, "a character 0 (it would start an extended key)");
  if (first == 27 && key.length > 1) {
    // The keypad's keys in application mode and keypad Enter.
    Require(chars.count(code) == 1, "a character from a sequence the table lacks");
    return;
  }
  if (first < 0x80) {
    Require(key.length == 1, "an ASCII key of several bytes");
    Require(code == first || (first == 127 && code == 8),
            "an ASCII byte became another character");
    return;
  }
  ReferenceChar ch = ReferenceDecode(bytes);
  Require(ch.valid && ch.length == key.length, "a key from bytes that are not UTF-8");
  Require(code >= 128, "a typed character gave a control or ASCII code");
  Require(Cp437ToUnicode(code) == ch.code_point, "a character of another glyph");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // The terminal's description: capability number, length, bytes.
  std::vector<std::string> caps(kCapCount);
  for (int n = in.Byte() % 8; n > 0; --n) {
    std::size_t cap = in.Byte() % kCapCount;
    caps[cap] = in.Bytes(in.Byte() % 8);
  }
  KeyTable table = BuildKeyTable([&](std::string_view name) {
    for (std::size_t i = 0; i < kCapCount; ++i)
      if (name == kCapNames[i]) return caps[i];
    Require(false, "a capability outside the key list");
    return std::string();
  });
  std::set<uint8_t> scans, chars;
  for (const KeySequence& seq : table.sequences) {
    Require(seq.bytes.size() >= 2 && seq.bytes[0] == 27,
            "a table sequence that does not start with ESC");
    (seq.key.type == KeyEvent::kExtended ? scans : chars).insert(seq.key.code);
  }

  std::size_t read_size = 1 + in.Byte() % 16;
  std::string bytes = in.Rest();
  std::size_t start = 0;                                 // first undecoded byte
  std::size_t end = std::min(read_size, bytes.size());  // bytes read so far
  for (std::size_t steps = 0; start < bytes.size(); ++steps) {
    Require(steps <= 2 * bytes.size() + 2, "the decoder does not advance");
    bool more_may_follow = end < bytes.size();
    std::string_view given(bytes.data() + start, end - start);
    DecodedKey key = DecodeKey(table, given, more_may_follow);
    if (key.kind == DecodedKey::kNeedMore) {
      Require(more_may_follow, "need more while nothing more may follow");
      end = std::min(end + read_size, bytes.size());
      continue;
    }
    Require(key.length > 0, "a key of no bytes");
    Require(key.length <= given.size(), "a key longer than the bytes");
    if (key.kind == DecodedKey::kKey) CheckKey(key, given, scans, chars);
    start += key.length;
    if (end == start) end = std::min(end + read_size, bytes.size());
  }
  return 0;
}
