// The UTF-8 decoder and the host-text mapping against a strict reference
// decoder and a code-page map built from the glyph table.

#include <array>
#include <map>

#include "fuzz/fuzz_support.h"
#include "fuzz/reference_utf8.h"
#include "platform/cp437.h"

namespace {

// Code point -> code for every glyph the page shows above ASCII's
// printable range, built by asking for each code's glyph.
const std::map<char32_t, int>& GlyphCodes() {
  static const std::map<char32_t, int>& codes = *[] {
    auto* map = new std::map<char32_t, int>;
    for (int code = 1; code < 256; ++code) {
      if (code >= 32 && code < 127) continue;
      char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(code));
      Require(map->emplace(cp, code).second, "two codes share one glyph");
    }
    return map;
  }();
  return codes;
}

int ModelCode(char32_t cp) {
  if (cp < 0x7F) return static_cast<int>(cp);
  auto it = GlyphCodes().find(cp);
  return it == GlyphCodes().end() ? -1 : it->second;
}

void CheckOneCharacter(std::string_view text) {
  Utf8Char got = DecodeUtf8Char(text);
  ReferenceChar want = ReferenceDecode(text);
  Require(got.length <= text.size(), "decoded past the text");
  if (text.empty()) {
    Require(got.status == Utf8Char::kIncomplete && got.length == 0,
            "empty text is not incomplete");
    return;
  }
  Require(got.length > 0, "decoded nothing");
  uint8_t lead = static_cast<uint8_t>(text[0]);
  switch (got.status) {
    case Utf8Char::kValid: {
      Require(want.valid, "accepted a sequence that is not well-formed");
      Require(got.code_point == want.code_point, "wrong code point");
      Require(got.length == want.length, "wrong length");
      std::string again;
      AppendUtf8(again, got.code_point);
      Require(again == text.substr(0, got.length), "encoding differs");
      Require(UnicodeToCp437(got.code_point) == ModelCode(got.code_point),
              "code page lookup differs from the glyph table");
      return;
    }
    case Utf8Char::kInvalid:
      Require(!want.valid, "rejected a well-formed character");
      // The bytes taken with the bad one cannot start a character, so no
      // character after a bad byte is lost.
      for (std::size_t i = 1; i < got.length; ++i)
        Require(IsContinuation(static_cast<uint8_t>(text[i])),
                "an invalid run swallowed a possible lead byte");
      Require(got.length <= std::max<std::size_t>(1, ReferenceLength(lead)),
              "an invalid run longer than its lead announces");
      return;
    case Utf8Char::kIncomplete:
      Require(!want.valid, "a whole character called incomplete");
      Require(got.length == text.size(), "incomplete before the end");
      Require(ReferenceLength(lead) > text.size(), "incomplete, but long enough");
      for (std::size_t i = 1; i < text.size(); ++i)
        Require(IsContinuation(static_cast<uint8_t>(text[i])),
                "incomplete across a byte that breaks it");
      return;
  }
  Require(false, "unknown status");
}

// Host text as the page's characters: each well-formed character that
// maps to a printable code is that code, everything else one "?" per lead
// byte with the continuation bytes it announces.
std::string ModelHostText(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    ReferenceChar ch = ReferenceDecode(text.substr(i));
    if (ch.valid) {
      int code = ModelCode(ch.code_point);
      out.push_back(code < 32 || code == 127 ? '?' : static_cast<char>(code));
      i += ch.length;
      continue;
    }
    out.push_back('?');
    std::size_t announced = ReferenceLength(static_cast<uint8_t>(text[i]));
    std::size_t skip = 1;
    while (skip < announced && i + skip < text.size() &&
           IsContinuation(static_cast<uint8_t>(text[i + skip])))
      ++skip;
    i += skip;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i <= text.size(); ++i)
    CheckOneCharacter(text.substr(i, 6));
  // Also where the text ends inside a character.
  for (std::size_t cut = 0; cut < 5 && cut <= text.size(); ++cut)
    CheckOneCharacter(text.substr(0, cut));

  std::string cp437 = HostTextToCp437(text);
  for (char ch : cp437) {
    auto code = static_cast<uint8_t>(ch);
    Require(code >= 32 && code != 127, "a control code in host text");
  }
  Require(cp437 == ModelHostText(text), "host text differs from the model");
  return 0;
}
