#include "programs/prnview/printer_language.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <span>

#include "library/control_sequence.h"
#include "programs/prnview/lower_case.h"

namespace {

constexpr char kEsc = 27;

using grammar::Dot;

// The sequences that begin a job, as the suite's programs send them.
constexpr JobStartList kJobStarts = JobStarts();

// The bytes that a job start begins with: any other begins none.
constexpr std::array<bool, 256> kJobLeads = [] {
  std::array<bool, 256> leads{};
  for (const JobStart& start : kJobStarts) leads[static_cast<unsigned char>(start.bytes.Bytes()[0])] = true;
  return leads;
}();

// The first bytes of a stream without a set-up that its kind is told from.
constexpr std::size_t kTellWindow = 64 * 1024;

enum class Match { kYes, kNo, kNeedMore };

Match Starts(std::string_view rest, std::string_view lead) {
  std::size_t n = std::min(rest.size(), lead.size());
  // Leads are a few bytes long: compared in place.
  for (std::size_t i = 0; i < n; ++i)
    if (rest[i] != lead[i]) return Match::kNo;
  return n == lead.size() ? Match::kYes : Match::kNeedMore;
}

// ",n,$" at the start of `rest`: its length and number, kNo when it is
// not one, kNeedMore when the bytes end inside one.
constexpr std::size_t kMostDigits = 3;
Match ReadNumber(std::string_view rest, std::size_t& length, int& number) {
  std::size_t i = 0;
  auto need = [&](char c) {
    if (i >= rest.size()) return Match::kNeedMore;
    return rest[i++] == c ? Match::kYes : Match::kNo;
  };
  if (Match m = need(','); m != Match::kYes) return m;
  number = 0;
  std::size_t digits = 0;
  while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) &&
         digits < kMostDigits) {
    number = number * 10 + (rest[i++] - '0');
    ++digits;
  }
  if (i >= rest.size()) return Match::kNeedMore;
  if (digits == 0) return Match::kNo;
  if (Match m = need(','); m != Match::kYes) return m;
  if (Match m = need('$'); m != Match::kYes) return m;
  length = i;
  return Match::kYes;
}

// A sequence's parameters as read after its leading bytes.
struct Parameters {
  std::size_t size = 0;  // bytes after the leading ones
  Op op = Op::kNoEffect;
  int value = 0;
  double amount = 0;
  std::string_view data;
  ImageLayout image;
  bool known = true;
  bool tells = false;  // an image mode that only the kind has
};

int Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
int Word(std::string_view bytes, std::size_t at) { return Byte(bytes, at) + 256 * Byte(bytes, at + 1); }

// Four bytes, low first, no more than a position on paper can use: a
// count of units past it moves to the same edge.
constexpr int64_t kMostUnits = int64_t{1} << 30;
int Long(std::string_view bytes, std::size_t at) {
  int64_t value = Word(bytes, at) + (int64_t{Word(bytes, at + 2)} << 16);
  return static_cast<int>(std::min(value, kMostUnits));
}

const ImageMode* FindMode(std::span<const ImageMode> modes, int mode) {
  for (const ImageMode& m : modes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// Columns of `mode` after nL nH at `at` in `after`.
Match ReadColumns(const ImageMode& mode, std::string_view after, std::size_t at, Parameters& p) {
  if (after.size() < at + 2) return Match::kNeedMore;
  int columns = Word(after, at);
  p.size = at + 2 + static_cast<std::size_t>(columns) * mode.bytes;
  if (after.size() < p.size) return Match::kNeedMore;
  p.data = after.substr(at + 2, p.size - at - 2);
  p.image = {false, columns, mode.rows, mode.bytes, Dot(mode.across), Dot(mode.down)};
  p.amount = columns * Dot(mode.across);
  p.tells = mode.tells;
  return Match::kYes;
}

// ESC/P2 raster graphics after ESC ".": c v h m nL nH, then m rows of the
// columns' bits, as they are or in runs (c 1: a count n below 128 takes
// the n + 1 bytes after it, above 127 repeats the byte after it 257 - n
// times).
Match ReadRaster(const SequenceRule& rule, std::string_view after, ReadState& state, Parameters& p) {
  constexpr std::size_t kHead = 6;
  if (after.size() < kHead) return Match::kNeedMore;
  int compression = Byte(after, 0);
  int down = Byte(after, 1), across = Byte(after, 2), rows = Byte(after, 3);
  int columns = Word(after, 4);
  bool known = false;
  for (auto [taken, meaning] : rule.numbers) known |= taken == compression;
  if (!known || down == 0 || across == 0) {
    p.known = false;
    p.size = kHead;
    return Match::kYes;
  }
  if (compression == 2) {
    // The data commands that follow are read one by one until the exit.
    p.size = kHead;
    p.op = Op::kNoEffect;
    state.compressed = {true, 72.0 * across / 3600, 72.0 * down / 3600, false};
    state.plain = false;
    return Match::kYes;
  }
  std::size_t row_bytes = (static_cast<std::size_t>(columns) + 7) / 8;
  std::size_t total = row_bytes * rows;
  p.image = {true, columns, rows, 0, 72.0 * across / 3600, 72.0 * down / 3600};
  p.amount = columns * p.image.dot_width;
  if (compression == 0) {
    p.size = kHead + total;
    if (after.size() < p.size) return Match::kNeedMore;
    p.data = after.substr(kHead, total);
    return Match::kYes;
  }
  // Walk the runs to their end before unpacking any.
  std::size_t at = kHead, made = 0;
  while (made < total) {
    if (at >= after.size()) return Match::kNeedMore;
    int count = Byte(after, at);
    std::size_t take = count < 128 ? static_cast<std::size_t>(count) + 1 : 1;
    if (after.size() < at + 1 + take) return Match::kNeedMore;
    made += count < 128 ? take : static_cast<std::size_t>(257 - count);
    at += 1 + take;
  }
  p.size = at;
  state.dots.clear();
  state.dots.reserve(total);
  for (at = kHead; state.dots.size() < total;) {
    int count = Byte(after, at);
    if (count < 128) {
      state.dots.append(after.substr(at + 1, count + 1));
      at += count + 2;
    } else {
      state.dots.append(257 - count, after[at + 1]);
      at += 2;
    }
  }
  state.dots.resize(total);  // a last run past the image's end is cut
  p.data = state.dots;
  return Match::kYes;
}

// Unpacks run-length bytes (as ESC "." 1's) into `dots`, no more than
// `most` bytes of them.
void Unpack(std::string_view packed, std::size_t most, std::string& dots) {
  dots.clear();
  for (std::size_t at = 0; at < packed.size() && dots.size() < most;) {
    int count = Byte(packed, at);
    if (count < 128) {
      dots.append(packed.substr(at + 1, static_cast<std::size_t>(count) + 1));
      at += count + 2;
    } else {
      if (at + 1 < packed.size()) dots.append(static_cast<std::size_t>(257 - count), packed[at + 1]);
      at += 2;
    }
  }
  if (dots.size() > most) dots.resize(most);
}

// The parameters of a counted command (nL nH and that many bytes at `at`).
Match ReadCounted(std::string_view after, std::size_t at, Parameters& p) {
  if (after.size() < at + 2) return Match::kNeedMore;
  std::size_t count = Word(after, at);
  p.size = at + 2 + count;
  if (after.size() < p.size) return Match::kNeedMore;
  std::string_view data = after.substr(at + 2, count);
  p.data = data;
  p.value = count >= 2 ? Word(data, 0) : count == 1 ? Byte(data, 0) : 0;
  switch (p.op) {
    case Op::kUnit:
      // m/3600 inch; the long form gives a base and the vertical unit.
      if (count == 1 && Byte(data, 0) > 0) {
        p.amount = 72.0 * Byte(data, 0) / 3600;
      } else if (count >= 5 && Word(data, 3) > 0 && Byte(data, 1) > 0) {
        p.amount = 72.0 * Byte(data, 1) / Word(data, 3);
      } else {
        p.known = false;
      }
      break;
    case Op::kScore:  // 1, what is drawn, how
      p.known = count == 3;
      if (p.known) p.value = Byte(data, 1), p.amount = Byte(data, 2);
      break;
    case Op::kDoubleHeightLine:  // 0 0 height width
      p.known = count >= 3;
      if (p.known) p.value = Byte(data, 2), p.amount = count >= 4 ? Byte(data, 3) : 0;
      break;
    case Op::kAbsoluteY:
    case Op::kRelativeY:
    case Op::kPageUnits:
      p.known = count == 2;
      break;
    case Op::kPositionX:  // four bytes of units
      p.known = count == 4;
      if (p.known) p.value = Long(data, 0);
      break;
    case Op::kMoveX:  // units an inch, then the units, signed
      p.known = count == 4 && Word(data, 0) > 0;
      if (p.known)
        p.amount = 72.0 * static_cast<int16_t>(static_cast<uint16_t>(Word(data, 2))) / Word(data, 0);
      break;
    case Op::kPageFormat:  // the top and bottom margins, in two or four bytes each
      p.known = count == 4 || count == 8;
      if (count == 4) p.value = Word(data, 0), p.amount = Word(data, 2);
      if (count == 8) p.value = Long(data, 0), p.amount = Long(data, 4);
      break;
    default: break;
  }
  return Match::kYes;
}

// The Proprinter's graphics: nL nH, then that many bytes, a mode and its
// columns; the bytes of a column the count leaves unfinished are skipped.
Match ReadCountedImage(const SequenceRule& rule, std::string_view after, Parameters& p) {
  if (after.size() < 2) return Match::kNeedMore;
  std::size_t count = Word(after, 0);
  p.size = 2 + count;
  if (after.size() < p.size) return Match::kNeedMore;
  if (count == 0) {
    p.op = Op::kNoEffect;  // no mode, no dots
    return Match::kYes;
  }
  const ImageMode* mode = FindMode(rule.modes, Byte(after, 2));
  if (!mode) {
    p.known = false;
    return Match::kYes;
  }
  int columns = static_cast<int>((count - 1) / mode->bytes);
  p.data = after.substr(3, static_cast<std::size_t>(columns) * mode->bytes);
  p.image = {false, columns, mode->rows, mode->bytes, Dot(mode->across), Dot(mode->down)};
  p.amount = columns * Dot(mode->across);
  return Match::kYes;
}

// ESC "&" 0 n m and the shapes of characters n to m: on the 9-pin
// printers each an attribute and 11 columns, on the 24-pin ones a left
// space, a width and a right space, and the width's columns of 3 bytes.
Match ReadCharacters(int pins, std::string_view after, Parameters& p) {
  if (after.size() < 3) return Match::kNeedMore;
  int first = Byte(after, 1), last = Byte(after, 2);
  std::size_t at = 3;
  if (Byte(after, 0) != 0 || last < first) {
    p.known = false;
    p.size = 3;
    return Match::kYes;
  }
  for (int code = first; code <= last; ++code) {
    if (pins == 9) {
      at += 12;
    } else {
      if (after.size() < at + 3) return Match::kNeedMore;
      at += 3 + 3 * static_cast<std::size_t>(Byte(after, at + 1));
    }
    if (after.size() < at) return Match::kNeedMore;
  }
  p.size = at;
  return Match::kYes;
}

// The parameters of `rule` at the start of `after`; kNeedMore when the
// bytes end inside them.
Match ReadParameters(const SequenceRule& rule, std::string_view after, ReadState& state, Parameters& p) {
  p.op = rule.op;
  p.value = rule.value;
  p.amount = rule.unit;
  auto need = [&](std::size_t count) { return after.size() >= count; };
  switch (rule.form) {
    case Form::kFixed: return Match::kYes;
    case Form::kByte:
    case Form::kFlag:
    case Form::kTwoBytes: {
      p.size = rule.form == Form::kTwoBytes ? 2 : 1;
      if (!need(p.size)) return Match::kNeedMore;
      int n = Byte(after, 0);
      if (rule.form == Form::kFlag) {
        p.known = n == 0 || n == 1 || n == '0' || n == '1';
        n &= 1;
      }
      p.value = n;
      p.amount = rule.form == Form::kTwoBytes ? Byte(after, 1) : n * rule.unit;
      return Match::kYes;
    }
    case Form::kWord:
      p.size = 2;
      if (!need(2)) return Match::kNeedMore;
      p.value = Word(after, 0);
      p.amount = p.value * rule.unit;
      return Match::kYes;
    case Form::kSkip:
      p.size = rule.most;
      if (!need(p.size)) return Match::kNeedMore;
      p.data = after.substr(0, p.size);
      p.value = Byte(after, 0);
      p.amount = p.value * rule.unit;
      return Match::kYes;
    case Form::kNumber: {
      int n = 0;
      Match number = ReadNumber(after, p.size, n);
      if (number == Match::kNeedMore) return number;
      if (number == Match::kNo) {
        p.known = false;
        p.size = 0;
        return Match::kYes;
      }
      p.value = n;
      p.amount = n * rule.unit;
      if (!rule.numbers.empty()) {
        p.known = false;
        for (auto [taken, meaning] : rule.numbers)
          if (taken == n) p.known = true, p.value = meaning;
      }
      return Match::kYes;
    }
    case Form::kPageLength: {
      if (!need(1)) return Match::kNeedMore;
      p.size = 1;
      p.value = Byte(after, 0);
      if (p.value != 0) return Match::kYes;
      // 0 and then the length in inches.
      if (!need(2)) return Match::kNeedMore;
      p.size = 2;
      p.op = Op::kPageInches;
      p.value = Byte(after, 1);
      p.known = p.value != 0;
      return Match::kYes;
    }
    case Form::kList:
    case Form::kChannelList: {
      std::size_t from = rule.form == Form::kChannelList ? 1 : 0;
      if (!need(from)) return Match::kNeedMore;
      std::string_view list = after.substr(from);
      std::size_t end = list.substr(0, rule.most + 1u).find('\0');
      if (end == std::string_view::npos) {
        // As many stops as it takes end the list without its 0.
        if (list.size() < rule.most + 1u) return Match::kNeedMore;
        p.size = from + rule.most;
        p.data = list.substr(0, rule.most);
        return Match::kYes;
      }
      p.size = from + end + 1;
      p.data = list.substr(0, end);
      return Match::kYes;
    }
    case Form::kImage: {
      int own = state.image_modes[rule.value & 3];
      const ImageMode* mode = FindMode(rule.modes, own >= 0 ? own : rule.value);
      if (!mode) mode = FindMode(rule.modes, rule.value);
      if (!mode) {
        p.known = false;
        return Match::kYes;
      }
      return ReadColumns(*mode, after, 0, p);
    }
    case Form::kModeImage: {
      if (!need(1)) return Match::kNeedMore;
      const ImageMode* mode = FindMode(rule.modes, Byte(after, 0));
      if (!mode) {
        p.known = false;
        p.size = 1;
        return Match::kYes;
      }
      return ReadColumns(*mode, after, 1, p);
    }
    case Form::kCounted: return ReadCounted(after, 0, p);
    case Form::kCountedAny:
      if (!need(1)) return Match::kNeedMore;
      p.known = false;  // the known ones came before
      return ReadCounted(after, 1, p);
    case Form::kRaster: return ReadRaster(rule, after, state, p);
    case Form::kCountedImage: return ReadCountedImage(rule, after, p);
    case Form::kCharacters: return ReadCharacters(rule.value, after, p);
    case Form::kReassign: {
      p.size = 2;
      if (!need(2)) return Match::kNeedMore;
      std::string_view letters = "KLYZ";
      std::size_t letter = letters.find(after[0]);
      p.known = letter != std::string_view::npos;
      if (p.known) state.image_modes[letter] = Byte(after, 1);
      return Match::kYes;
    }
  }
  return Match::kYes;
}

// One sequence read at the start of `rest` by a grammar.
struct Read {
  std::size_t used = 0;
  Parameters p;
  const SequenceRule* rule = nullptr;  // none: not a sequence the grammar knows
  bool cut = false;            // the stream ends inside it
};

// The command at the start of `rest` (not text); false when the bytes end
// before it can be told and more may come.
bool ReadSequence(const RuleIndex& index, ReadState& state, std::string_view rest, bool final,
                  Read& read) {
  for (const SequenceRule* rule : index.Leading(static_cast<unsigned char>(rest[0]))) {
    std::string_view lead = rule->lead.Bytes();
    Match m = Starts(rest, lead);
    if (m == Match::kNo) continue;
    if (m == Match::kNeedMore) {
      if (!final) return false;
      continue;
    }
    Parameters& p = read.p;
    std::string_view after = rest.substr(lead.size());
    if (ReadParameters(*rule, after, state, p) == Match::kNeedMore) {
      if (!final) return false;
      // Cut by the end of the stream: the rest is the unknown sequence.
      p = Parameters{};
      p.known = false;
      p.size = after.size();
      read.cut = true;
    }
    read.used = lead.size() + p.size;
    read.rule = rule;
    return true;
  }
  // Not known: ESC with the byte after it, or the control code alone.
  unsigned char first = static_cast<unsigned char>(rest[0]);
  if (first == kEsc && rest.size() < 2 && !final) return false;
  // An ESC takes the byte after it along, unless that starts a sequence.
  read.used = first == kEsc && rest.size() >= 2 && rest[1] != kEsc ? 2 : 1;
  read.cut = first == kEsc && rest.size() < 2;
  read.rule = nullptr;
  return true;
}

bool IsText(unsigned char byte) { return byte >= 32 && byte != 127; }

// Where the run of text that goes on from `at` ends: read sixteen bytes
// at a time while none of them is a control code or DEL, then byte by
// byte (the last few, or on a machine whose words start at the high end).
const char* TextEnd(const char* at, const char* end) {
  // Sixteen bytes compared at once (the compiler's vectors: one
  // instruction each where the machine has them).
  using Bytes = uint8_t __attribute__((vector_size(16)));
  while (end - at >= 16) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    Bytes stops = (bytes < 32) | (bytes == 127);
    uint64_t halves[2];
    std::memcpy(halves, &stops, sizeof halves);
    if (halves[0] | halves[1]) {
      // Each marked byte is all ones: the first one's place.
      if constexpr (std::endian::native == std::endian::little) {
        int bit = halves[0] ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1]);
        return at + bit / 8;
      }
      break;
    }
    at += sizeof bytes;
  }
  while (at != end && IsText(static_cast<unsigned char>(*at))) ++at;
  return at;
}

// How strongly a kind's reading of a stream's first bytes tells it, and
// where: the strongest sequence that tells the kind before any the kind
// does not know.
struct Told {
  Tells tells = Tells::kNothing;
  std::size_t at = 0;
};

Told TellsOf(const RuleIndex& index, std::string_view first) {
  Told told;
  ReadState state;
  for (std::size_t at = 0; at < first.size();) {
    std::string_view rest = first.substr(at);
    if (IsText(static_cast<unsigned char>(rest[0]))) {
      ++at;
      continue;
    }
    Read read;
    ReadSequence(index, state, rest, true, read);
    if (read.cut) break;  // the first bytes end inside it
    Tells tells = !read.rule ? Tells::kNothing : read.p.tells ? Tells::kKind : read.rule->tells;
    if (tells > told.tells) told = {tells, at};
    // Past a sequence that the kind does not know, its reading is wrong.
    if (told.tells == Tells::kKind || !read.rule || !read.p.known) break;
    at += read.used;
  }
  return told;
}

}  // namespace

std::string_view KindName(PrinterKind kind) {
  const PrinterKindRec* record = FindKind(kind);
  return record ? record->name : "";
}

std::optional<PrinterKind> KindFromName(std::string_view name) {
  std::string lower = LowerCase(name);
  for (const PrinterKindRec& record : kPrinterKinds) {
    std::string letter = LowerCase(std::string_view(&record.letter, 1));
    if (lower == record.option_name || lower == letter) return record.kind;
  }
  return std::nullopt;
}

std::string KindOptionNames() {
  std::string names;
  for (const PrinterKindRec& record : kPrinterKinds)
    names += (names.empty() ? "" : ", ") + std::string(record.option_name);
  return names;
}

RuleIndex::RuleIndex(const Grammar& grammar) {
  // Counted, then placed: each byte's rules in the grammar's order.
  std::array<std::size_t, 257> count{};
  for (std::span<const SequenceRule> rules : grammar.tables)
    for (const SequenceRule& rule : rules) ++count[static_cast<unsigned char>(rule.lead.Bytes()[0])];
  for (std::size_t byte = 0; byte < 256; ++byte) from_[byte + 1] = from_[byte] + count[byte];
  rules_.resize(from_[256]);
  std::array<std::size_t, 256> at{};
  std::copy_n(from_.begin(), 256, at.begin());
  for (std::span<const SequenceRule> rules : grammar.tables)
    for (const SequenceRule& rule : rules)
      rules_[at[static_cast<unsigned char>(rule.lead.Bytes()[0])]++] = &rule;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (from_[byte] == from_[byte + 1]) continue;
    const SequenceRule* first = rules_[from_[byte]];
    if (first->lead.Bytes().size() == 1 && first->form == Form::kFixed &&
        first->op != Op::kUnknown && first->op != Op::kPrint)
      alone_[byte] = first;
  }
}

StreamReader::StreamReader(std::optional<PrinterKind> forced_kind, Sink sink)
    : forced_(forced_kind), sink_(std::move(sink)) {
  for (const PrinterKindRec& record : kPrinterKinds) indexes_.emplace_back(record.grammar);
  SetKind(forced_ ? *forced_ : EpsonFX);
}

void StreamReader::SetKind(PrinterKind kind) {
  kind_ = kind;
  for (std::size_t i = 0; i < std::size(kPrinterKinds); ++i)
    if (kPrinterKinds[i].kind == kind) index_ = &indexes_[i];
}

void StreamReader::Emit(Op op, int value, double amount, std::string_view bytes,
                        std::string_view data) {
  // Its image and cut stay as they are made: none, not cut.
  Command& command = emitted_;
  command.op = op;
  command.value = value;
  command.amount = amount;
  command.offset = at_;
  command.bytes = bytes;
  command.data = data;
  sink_(command);
}

// ESC "." 2's data commands: the three high bits name one (1 transfer, 2
// move across, 3 move down, 4 colour; 7 a command of its own), and bit 4
// says whether the low four bits are its parameter or the number of bytes
// of it that follow. A transfer's parameter counts the packed bytes of a
// row after it.
constexpr int kTransfer = 1, kMoveAcross = 2, kMoveDown = 3, kColour = 4, kOwn = 7;
constexpr int kCarriageReturnCode = 0xE2, kExitCode = 0xE3, kByteMovesCode = 0xE4,
              kDotMovesCode = 0xE5, kClearCode = 0xE1;
// The bytes of dots one row keeps: past 30 inches at 720 dots an inch.
constexpr std::size_t kMostRowBytes = 30 * 720 / 8;

bool StreamReader::StepCompressed(std::string_view rest, bool final, std::size_t& used) {
  bool read = ReadCompressed(rest, final, used);
  state_.plain = !state_.compressed.on;
  return read;
}

bool StreamReader::ReadCompressed(std::string_view rest, bool final, std::size_t& used) {
  ReadState::CompressedMode& mode = state_.compressed;
  int code = Byte(rest, 0);
  int command = code >> 5;
  auto unknown = [&](std::size_t size, bool cut) {
    // Past a byte it does not know, the rest cannot be read as the mode's:
    // the mode ends here.
    mode.on = false;
    used = size;
    Command c{Op::kUnknown, 0, 0, at_, rest.substr(0, size), {}, {}, cut};
    sink_(c);
    return true;
  };
  if (command == kOwn) {
    used = 1;
    std::string_view bytes = rest.substr(0, 1);
    switch (code) {
      case kExitCode: mode.on = false; break;
      case kCarriageReturnCode: Emit(Op::kCarriageReturn, 0, 0, bytes); return true;
      case kByteMovesCode: mode.byte_moves = true; break;
      case kDotMovesCode: mode.byte_moves = false; break;
      case kClearCode: break;
      default: return unknown(1, false);
    }
    Emit(Op::kNoEffect, 0, 0, bytes);
    return true;
  }
  if (command < kTransfer || command > kColour) return unknown(1, false);
  bool follows = code & 0x10;
  int low = code & 0x0F;
  std::size_t head = 1 + (follows ? low : 0);
  if (follows && (low < 1 || low > 2)) return unknown(1, false);
  if (rest.size() < head) return final ? unknown(rest.size(), true) : false;
  int value = !follows ? low : low == 1 ? Byte(rest, 1) : Word(rest, 1);
  // Moves across are signed in the bits they have.
  int bits = !follows ? 4 : 8 * low;
  int moved = value >= (1 << (bits - 1)) ? value - (1 << bits) : value;
  switch (command) {
    case kTransfer: {
      std::size_t size = head + static_cast<std::size_t>(value);
      if (rest.size() < size) return final ? unknown(rest.size(), true) : false;
      used = size;
      Unpack(rest.substr(head, value), kMostRowBytes, state_.dots);
      int columns = static_cast<int>(state_.dots.size() * 8);
      ImageLayout layout{true, columns, 1, 0, mode.dot_width, mode.dot_height};
      Command c{Op::kBitImage, 0, columns * mode.dot_width, at_, rest.substr(0, size), state_.dots,
                layout, false};
      sink_(c);
      return true;
    }
    case kMoveAcross:
      used = head;
      Emit(Op::kMoveX, 0, moved * (mode.byte_moves ? 8 : 1) * mode.dot_width, rest.substr(0, head));
      return true;
    case kMoveDown:
      used = head;
      Emit(Op::kFeed, 0, value * mode.dot_height, rest.substr(0, head));
      return true;
    default:  // a colour: every plane prints black
      used = head;
      Emit(Op::kNoEffect, 0, 0, rest.substr(0, head));
      return true;
  }
}

StreamReader::Begun StreamReader::StartJob(std::string_view rest, bool final) {
  for (const JobStart& start : kJobStarts) {
    std::string_view lead = start.bytes.Bytes();
    // Most control codes begin no job: told by their first byte alone.
    if (!lead.empty() && lead[0] != rest[0]) continue;
    Match m = Starts(rest, lead);
    if (m == Match::kNeedMore && !final) return Begun::kNeedMore;
    if (m == Match::kYes) {
      // The job's bytes are read next in the new kind's language; this
      // only tells where it begins.
      started_ = true;
      SetKind(start.kind);
      Emit(Op::kJobStart, static_cast<int>(kind_), 0, {});
      return Begun::kJob;
    }
  }
  return Begun::kNone;
}

StreamReader::Begun StreamReader::StartPlain(std::string_view rest, bool final, bool job,
                                             std::size_t& used) {
  if (state_.compressed.on) {
    // A job's start ends the compressed mode; else the byte is one of
    // its data commands.
    if (!job) return StepCompressed(rest, final, used) ? Begun::kRead : Begun::kNeedMore;
    state_.compressed.on = false;
  }
  if (!started_) {
    if (!forced_) {
      if (!final && rest.size() < kTellWindow) return Begun::kNeedMore;
      TellKind(rest.substr(0, kTellWindow));
    }
    started_ = true;
    Emit(Op::kJobStart, static_cast<int>(kind_), 0, {});
  }
  state_.plain = true;
  return Begun::kNone;
}

// Inline in Consume, its one caller: a step is a few instructions on the
// common paths.
[[gnu::always_inline]] inline bool StreamReader::Step(std::string_view rest, bool final,
                                                      std::size_t& used) {
  unsigned char first = static_cast<unsigned char>(rest[0]);
  bool job = false;
  // Every job start begins with a control code; text goes out as a run.
  if (!forced_ && kJobLeads[first]) {
    Begun begun = StartJob(rest, final);
    if (begun == Begun::kNeedMore) return false;
    job = begun == Begun::kJob;
  }
  if (!state_.plain) [[unlikely]] {
    Begun begun = StartPlain(rest, final, job, used);
    if (begun != Begun::kNone) return begun == Begun::kRead;
  }
  if (IsText(first)) {
    used = static_cast<std::size_t>(TextEnd(rest.data() + 1, rest.data() + rest.size()) - rest.data());
    Emit(Op::kPrint, first, 0, rest.substr(0, used));
    return true;
  }
  if (const SequenceRule* rule = index_->Alone(first)) {
    // As ReadSequence reads it, without the search.
    used = 1;
    Emit(rule->op, rule->value, rule->unit, rest.substr(0, 1));
    return true;
  }
  return StepSequence(rest, final, used);
}

bool StreamReader::StepSequence(std::string_view rest, bool final, std::size_t& used) {
  Read read;
  if (!ReadSequence(*index_, state_, rest, final, read)) return false;
  used = read.used;
  std::string_view bytes = rest.substr(0, used);
  if (!read.rule || !read.p.known || read.p.op == Op::kUnknown) {
    Command command{Op::kUnknown, 0, 0, at_, bytes, {}, {}, read.cut};
    sink_(command);
    return true;
  }
  const Parameters& p = read.p;
  // A sequence that prints characters of its own and holds none prints
  // nothing.
  Op op = p.op == Op::kPrint && p.data.empty() ? Op::kNoEffect : p.op;
  Command command{op, p.value, p.amount, at_, bytes, p.data, p.image, false};
  sink_(command);
  return true;
}

void StreamReader::TellKind(std::string_view first) {
  Told best;
  PrinterKind kind = EpsonFX;
  for (std::size_t i = 0; i < std::size(kPrinterKinds); ++i) {
    Told told = TellsOf(indexes_[i], first);
    if (told.tells > best.tells || (told.tells == best.tells && told.tells != Tells::kNothing &&
                                    told.at < best.at)) {
      best = told;
      kind = kPrinterKinds[i].kind;
    }
  }
  assumed_ = best.tells == Tells::kNothing;
  SetKind(assumed_ ? EpsonFX : kind);
}

std::size_t StreamReader::Consume(std::string_view bytes, bool final) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t used = 0;
    at_ = offset_ + done;
    if (!Step(bytes.substr(done), final, used)) break;
    done += used;
  }
  offset_ += done;
  return done;
}

void StreamReader::Feed(std::string_view bytes) {
  // The piece is read where it is; only a command it leaves unfinished
  // is kept, to go on with the next one.
  if (pending_.empty()) {
    pending_.assign(bytes.substr(Consume(bytes, false)));
    return;
  }
  pending_.append(bytes);
  pending_.erase(0, Consume(pending_, false));
}

void StreamReader::Finish() {
  Consume(pending_, true);
  pending_.clear();
}
