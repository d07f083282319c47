#ifndef FUZZ_FUZZ_SUPPORT_H_
#define FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: a report for a broken invariant, and a
// reader that takes the fuzzer's bytes apart into the pieces of one case.

// Stops the run with `what` when `holds` is false; libFuzzer keeps the
// input that did it.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The fuzzer's bytes, taken from the front.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }
  // One byte, 0 when none is left.
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    uint8_t b = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  // The bytes up to the next `separator` (which is dropped), or all.
  std::string Until(char separator) {
    std::size_t end = rest_.find(separator);
    std::string piece(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return piece;
  }
  // Up to `count` bytes.
  std::string Bytes(std::size_t count) {
    std::string piece(rest_.substr(0, count));
    rest_.remove_prefix(piece.size());
    return piece;
  }
  std::string Rest() {
    std::string piece(rest_);
    rest_ = {};
    return piece;
  }

 private:
  std::string_view rest_;
};

#endif  // FUZZ_FUZZ_SUPPORT_H_
