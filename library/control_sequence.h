#ifndef LIBRARY_CONTROL_SEQUENCE_H_
#define LIBRARY_CONTROL_SEQUENCE_H_

#include <cstddef>
#include <string_view>
#include <type_traits>

// A printer control sequence, written the way the printer manuals print
// commands: ESC "A" 12 is Esc('A', 12), ESC "R,2,$" is Esc("R,2,$"), a
// control code of its own such as DC2 is Code(18). Sequences join with +.
// Meant for constant tables: a sequence longer than its capacity does not
// compile there.
class ControlSequence {
 public:
  static constexpr std::size_t kCapacity = 32;

  constexpr ControlSequence() = default;

  constexpr std::string_view Bytes() const { return {bytes_, size_}; }
  constexpr bool Empty() const { return size_ == 0; }

  constexpr void Append(char byte) { bytes_[size_++] = byte; }
  constexpr void Append(const ControlSequence& more) {
    for (char byte : more.Bytes()) Append(byte);
  }

  friend constexpr ControlSequence operator+(ControlSequence a,
                                             const ControlSequence& b) {
    a.Append(b);
    return a;
  }

 private:
  char bytes_[kCapacity] = {};
  std::size_t size_ = 0;
};

// One control code on its own (DC2 is 18, SI 15, GS 29).
constexpr ControlSequence Code(int byte) {
  ControlSequence sequence;
  sequence.Append(static_cast<char>(byte));
  return sequence;
}

// ESC followed by its parameters: characters ('A'), numbers (12) and
// strings ("R,2,$") as the manual lists them.
template <typename... Parts>
constexpr ControlSequence Esc(Parts... parts) {
  ControlSequence sequence = Code(27);
  auto append = [&sequence](auto part) {
    if constexpr (std::is_convertible_v<decltype(part), const char*>) {
      for (const char* p = part; *p; ++p) sequence.Append(*p);
    } else {
      sequence.Append(static_cast<char>(part));
    }
  };
  (append(parts), ...);
  return sequence;
}

#endif  // LIBRARY_CONTROL_SEQUENCE_H_
