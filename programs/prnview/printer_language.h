#ifndef PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_
#define PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/printer_kinds.h"

// The printers' languages: the control sequences of the printer kinds, read
// from a byte stream into commands by the grammar of the kind's record.

// "Epson FX", "Proprinter", "ESC-letter-$ printer", "Riteman", "Epson LQ".
std::string_view KindName(PrinterKind kind);
// The kind named on a command line: epson, proprinter, escdollar, riteman,
// lq (or the letters E, I, D, R, L), in either case.
std::optional<PrinterKind> KindFromName(std::string_view name);
// The names that KindFromName takes, in the kinds' order, with ", "
// between them.
std::string KindOptionNames();

// How the dots of a kBitImage lie in its data.
struct ImageLayout {
  bool by_rows = false;  // row after row ((columns + 7) / 8 bytes each), else
                         // column after column (column_bytes each)
  int columns = 0;
  int rows = 0;
  int column_bytes = 0;
  double dot_width = 0;   // points from one column to the next
  double dot_height = 0;  // points from one row to the next
};

struct Command {
  Op op = Op::kNoEffect;
  int value = 0;
  double amount = 0;
  uint64_t offset = 0;  // of the command's first byte in the stream
  std::string_view bytes;  // the command's bytes (valid during the call)
  std::string_view data;   // a list, the counted bytes, the dots of an image
  ImageLayout image;       // of a kBitImage
  bool cut = false;        // a kUnknown cut off by the stream's end
};

// The state of a stream's reading that its later sequences depend on.
struct ReadState {
  // The modes that ESC "?" gave ESC "K", "L", "Y" and "Z"; -1 their own.
  std::array<int, 4> image_modes = {-1, -1, -1, -1};
  std::string dots;  // a compressed image's dots, unpacked
  // ESC "." 2's compressed mode: its data commands are read until its
  // exit command.
  struct CompressedMode {
    bool on = false;
    double dot_width = 0;   // points
    double dot_height = 0;  // points
    bool byte_moves = false;  // horizontal moves count bytes of 8 dots
  } compressed;
  // The stream's kind is known and no mode is on: a byte is text or the
  // start of a sequence.
  bool plain = false;
};

// The rules of a grammar by the first byte of their lead, each byte's in
// the grammar's order: the rules a sequence can be read by.
class RuleIndex {
 public:
  explicit RuleIndex(const Grammar& grammar);
  std::span<const SequenceRule* const> Leading(unsigned char byte) const {
    return std::span(rules_).subspan(from_[byte], from_[byte + 1] - from_[byte]);
  }
  // The rule that reads `byte` alone whatever follows it, if any: a
  // control code of one byte with no parameters (the first rule of its
  // byte) that is known and prints nothing.
  const SequenceRule* Alone(unsigned char byte) const { return alone_[byte]; }

 private:
  std::vector<const SequenceRule*> rules_;
  std::array<std::size_t, 257> from_{};
  std::array<const SequenceRule*, 256> alone_{};
};

// Reads a stream piece by piece; a sequence cut by the end of a piece is
// kept until the next one. Without a forced kind, the kind is recognised
// from each job's set-up or reset sequence; a stream that starts with none
// is told by what its first bytes hold that only one kind has (ESC "(" the
// 24-pin Epson, ESC "[" the Proprinter, ESC "@" alone the Epson FX), else
// read as the Epson FX would (KindAssumed tells).
class StreamReader {
 public:
  using Sink = std::function<void(const Command&)>;
  StreamReader(std::optional<PrinterKind> forced_kind, Sink sink);

  void Feed(std::string_view bytes);
  // The end of the stream: a cut sequence is reported as unknown.
  void Finish();

  PrinterKind Kind() const { return kind_; }
  // True when the stream began with bytes before any set-up sequence and
  // no kind was forced: the kind then used is the Epson FX.
  bool KindAssumed() const { return assumed_; }

 private:
  // Reads one command at the start of `rest`; false when more bytes are
  // needed before it can be told.
  bool Step(std::string_view rest, bool final, std::size_t& used);
  // Step's rarer paths, out of line, which leaves the common ones a small
  // frame: a job's start at the start of `rest`; the start of the stream
  // or a mode's data (kNone: the plain path goes on); a sequence that no
  // quicker path reads.
  enum class Begun { kNone, kJob, kRead, kNeedMore };
  [[gnu::noinline]] Begun StartJob(std::string_view rest, bool final);
  [[gnu::noinline]] Begun StartPlain(std::string_view rest, bool final, bool job,
                                     std::size_t& used);
  [[gnu::noinline]] bool StepSequence(std::string_view rest, bool final, std::size_t& used);
  // Reads one data command of ESC "." 2's compressed mode.
  bool StepCompressed(std::string_view rest, bool final, std::size_t& used);
  bool ReadCompressed(std::string_view rest, bool final, std::size_t& used);
  // Tells the kind of a stream without a set-up from its first bytes.
  void TellKind(std::string_view first);
  void SetKind(PrinterKind kind);
  // Reads the commands at the start of `bytes`; returns the bytes read,
  // which leave out a command that more bytes may still complete.
  std::size_t Consume(std::string_view bytes, bool final);
  void Emit(Op op, int value, double amount, std::string_view bytes,
            std::string_view data = {});

  std::optional<PrinterKind> forced_;
  PrinterKind kind_ = EpsonFX;
  // Each kind's rules in kPrinterKinds' order, and those of kind_.
  std::vector<RuleIndex> indexes_;
  const RuleIndex* index_ = nullptr;
  bool started_ = false;
  bool assumed_ = false;
  Sink sink_;
  ReadState state_;
  std::string pending_;
  Command emitted_;  // what Emit hands the sink
  uint64_t offset_ = 0;  // of pending_'s first byte
  uint64_t at_ = 0;      // of the command being emitted
};

#endif  // PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_
