#ifndef PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_
#define PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "library/printer_kinds.h"

// The printers' languages: the control sequences of the four printer kinds
// that the suite prints on, read from a byte stream into commands.

// "Epson FX", "Proprinter", "ESC-letter-$ printer", "Riteman".
std::string_view KindName(PrinterKind kind);
// The kind named on a command line: epson, proprinter, escdollar, riteman
// (or the letters E, I, D, R), in either case.
std::optional<PrinterKind> KindFromName(std::string_view name);
// The names that KindFromName takes, in the kinds' order, with ", "
// between them.
std::string KindOptionNames();

enum class Op : uint8_t {
  kPrint,             // bytes: characters to print (32-126, 128-255);
                      // value: the first one's code
  kCarriageReturn,
  kLineFeed,
  kFormFeed,
  kTab,
  kJobStart,          // value: the PrinterKind whose set-up or reset begins here
  kLineSpacing,       // amount: the spacing in points, in force at once
  kFeed,              // amount: points the paper moves now, the carriage
                      // staying where it is
  kStoreSpacing,      // amount: points, put in force by kUseStoredSpacing
  kUseStoredSpacing,
  kPageLength,        // value: lines at the spacing in force
  kPageInches,        // value: the page length in inches
  kSkipPerforation,   // value: lines left blank at the page's end, 0 none
  kEmphasized,        // value: 1 on, 0 off
  kDoubleStrike,      // value: 1 on, 0 off
  kPica,              // 10 characters per inch
  kElite,             // 12 characters per inch
  kCondensed,         // value: 1 on, 0 off (about 17.1 characters per inch)
  kPicaOnly,          // 10 characters per inch, condensed off
  kFifteen,           // 15 characters per inch
  kMasterSelect,      // value: the mode bits: 1 elite, 4 condensed,
                      // 8 emphasized, 16 double strike, 32 wide
  kWide,              // value: 1 on, 0 off
  kWideLine,          // value: 1 wide to the line's end, 0 off
  kHigh,              // value: 1 on, 0 off
  kLeftMargin,        // value: columns at the pitch in force
  kRightMargin,       // value: the line's last column at the pitch in force
  kMargins,           // value: as kLeftMargin; amount: the column of a
                      // kRightMargin, 0 for the right margin as it is
  kTabStops,          // data: the stops' columns from the left margin
  kBitImage,          // amount: the picture's width in points
  kLetterQuality,     // value: 1 letter quality, 0 draft
  kReset,             // every mode back to the printer's own defaults
  kNoEffect,          // a known sequence that changes nothing on paper
  kUnknown,           // bytes: what the printer kind does not know
};

struct Command {
  Op op = Op::kNoEffect;
  int value = 0;
  double amount = 0;
  uint64_t offset = 0;  // of the command's first byte in the stream
  std::string_view bytes;  // the command's bytes (valid during the call)
  std::string_view data;   // the list of a kTabStops, within `bytes`
};

// Reads a stream piece by piece; a sequence cut by the end of a piece is
// kept until the next one. Without a forced kind, the kind is recognised
// from each job's set-up or reset sequence; bytes before the first one are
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
  void Emit(Op op, int value, double amount, std::string_view bytes,
            std::string_view data = {});

  std::optional<PrinterKind> forced_;
  PrinterKind kind_ = EpsonFX;
  bool started_ = false;
  bool assumed_ = false;
  Sink sink_;
  std::string pending_;
  uint64_t offset_ = 0;  // of pending_'s first byte
  uint64_t at_ = 0;      // of the command being emitted
};

#endif  // PROGRAMS_PRNVIEW_PRINTER_LANGUAGE_H_
