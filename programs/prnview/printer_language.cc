#include "programs/prnview/printer_language.h"

#include <array>
#include <cctype>
#include <span>

#include "library/control_sequence.h"

namespace {

constexpr char kEsc = 27;

// How a sequence's parameters follow its leading bytes.
enum class Form : uint8_t {
  kFixed,       // none
  kByte,        // one byte n
  kFlag,        // one byte: 0 or 1, or the digits "0" and "1"
  kTwoBytes,    // two bytes m n: value m, amount n
  kNumber,      // ",n,$": a decimal number between a comma and ",$"
  kPageLength,  // n lines, or 0 and n inches
  kList,        // up to kMostTabStops bytes, ended by 0
  kImage,       // n1 n2, then n1 + 256 x n2 columns of one byte
  kModeImage,   // a mode m, then as kImage
};

// The stops that ESC "D" sets at most.
constexpr std::size_t kMostTabStops = 32;

struct Rule {
  ControlSequence lead;
  Form form;
  Op op;
  int value = 0;      // for kFixed
  double unit = 0;    // amount = parameter x unit (or = unit for kFixed);
                      // for kImage the points of one column
  // For kNumber: the only numbers the printer takes, as {number, value};
  // an empty list takes any number as the value. For kModeImage: the
  // modes the printer takes, as {mode, dots per inch}.
  std::span<const std::pair<int, int>> numbers = {};
};

// Points of one dot at so many dots per inch.
constexpr double Dot(int per_inch) { return 72.0 / per_inch; }

// The sequences common to every kind: the line and page movements.
constexpr Rule kMovements[] = {
    {Code(13), Form::kFixed, Op::kCarriageReturn},
    {Code(10), Form::kFixed, Op::kLineFeed},
    {Code(12), Form::kFixed, Op::kFormFeed},
    {Code(9), Form::kFixed, Op::kTab},
};

// The modes of ESC "*" as {mode, dots per inch}.
constexpr std::pair<int, int> kImageModes[] = {{0, 60}, {1, 120}, {2, 120}, {3, 240},
                                               {4, 80}, {5, 72},  {6, 90},  {7, 144}};

// What the Epson FX, the Proprinter and the Riteman share.
constexpr Rule kNinePinRules[] = {
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},  // 1/8 inch
    {Esc('1'), Form::kFixed, Op::kLineSpacing, 0, 7},  // 7/72 inch
    {Esc('3'), Form::kByte, Op::kLineSpacing, 0, Dot(216)},
    {Esc('J'), Form::kByte, Op::kFeed, 0, Dot(216)},
    {Esc('C'), Form::kPageLength, Op::kPageLength},
    {Esc('N'), Form::kByte, Op::kSkipPerforation},
    {Esc('O'), Form::kFixed, Op::kSkipPerforation, 0},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('G'), Form::kFixed, Op::kDoubleStrike, 1},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Esc('-'), Form::kFlag, Op::kNoEffect},  // underline
    {Code(15), Form::kFixed, Op::kCondensed, 1},
    {Esc(15), Form::kFixed, Op::kCondensed, 1},
    {Esc('W'), Form::kFlag, Op::kWide},
    {Code(14), Form::kFixed, Op::kWideLine, 1},
    {Esc(14), Form::kFixed, Op::kWideLine, 1},
    {Code(20), Form::kFixed, Op::kWideLine, 0},
    {Esc('D'), Form::kList, Op::kTabStops},
    {Esc('K'), Form::kImage, Op::kBitImage, 0, Dot(60)},
    {Esc('L'), Form::kImage, Op::kBitImage, 0, Dot(120)},
    {Esc('Y'), Form::kImage, Op::kBitImage, 0, Dot(120)},
    {Esc('Z'), Form::kImage, Op::kBitImage, 0, Dot(240)},
};

// What the Epson FX and the Riteman have beyond them.
constexpr Rule kEpsonCommonRules[] = {
    {Esc('@'), Form::kFixed, Op::kReset},
    {Esc('2'), Form::kFixed, Op::kLineSpacing, 0, 12},  // 1/6 inch
    {Esc('A'), Form::kByte, Op::kLineSpacing, 0, 1},    // n/72 inch
    {Esc('4'), Form::kFixed, Op::kNoEffect},  // italic on
    {Esc('5'), Form::kFixed, Op::kNoEffect},  // italic off
    {Esc('!'), Form::kByte, Op::kMasterSelect},
    {Esc('P'), Form::kFixed, Op::kPica},
    {Esc('M'), Form::kFixed, Op::kElite},
    {Code(18), Form::kFixed, Op::kCondensed, 0},
    {Esc('l'), Form::kByte, Op::kLeftMargin},
    {Esc('Q'), Form::kByte, Op::kRightMargin},
    {Esc('*'), Form::kModeImage, Op::kBitImage, 0, 0, kImageModes},
};

// The Riteman has none of these.
constexpr Rule kEpsonOnlyRules[] = {
    {Esc('g'), Form::kFixed, Op::kFifteen},
    {Esc('w'), Form::kFlag, Op::kHigh},
    {Esc('x'), Form::kFlag, Op::kLetterQuality},
};

constexpr Rule kProprinterRules[] = {
    {Esc('2'), Form::kFixed, Op::kUseStoredSpacing},
    {Esc('A'), Form::kByte, Op::kStoreSpacing, 0, 1},
    {Code(18), Form::kFixed, Op::kPicaOnly},
    {Esc(':'), Form::kFixed, Op::kElite},
    {Esc('w'), Form::kFlag, Op::kHigh},
    {Esc('X'), Form::kTwoBytes, Op::kMargins},
};

// ESC "R,n,$" takes the print modes 2 (draft) and 101 (letter quality).
constexpr std::pair<int, int> kEscDollarQualities[] = {{2, 0}, {101, 1}};

constexpr Rule kEscDollarRules[] = {
    {Code(29), Form::kFixed, Op::kReset},
    {Esc('c'), Form::kFixed, Op::kNoEffect},
    {Esc('R'), Form::kNumber, Op::kLetterQuality, 0, 0, kEscDollarQualities},
    {Esc('J'), Form::kNumber, Op::kLeftMargin},
    {Esc('B'), Form::kNumber, Op::kLineSpacing, 0, 1.5},  // n/48 inch
    {Esc('b'), Form::kFixed, Op::kEmphasized, 1},
    {Code(30), Form::kFixed, Op::kElite},
    {Code(31), Form::kFixed, Op::kCondensed, 1},
};

// A kind's sequences, table after table.
using RuleTables = std::array<std::span<const Rule>, 3>;

RuleTables RulesOf(PrinterKind kind) {
  switch (kind) {
    case EpsonFX: return {kNinePinRules, kEpsonCommonRules, kEpsonOnlyRules};
    case Proprinter: return {kNinePinRules, kProprinterRules};
    case PrinterD: return {kEscDollarRules};
    case Riteman: return {kNinePinRules, kEpsonCommonRules};
    default: return {};  // a kind without a table: text and movements only
  }
}

// The sequences that begin a job, as the suite's programs send them.
constexpr JobStartList kJobStarts = JobStarts();

enum class Match { kYes, kNo, kNeedMore };

Match Starts(std::string_view rest, std::string_view lead) {
  std::size_t n = std::min(rest.size(), lead.size());
  if (rest.substr(0, n) != lead.substr(0, n)) return Match::kNo;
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
  bool known = true;
};

int Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// The parameters of `rule` at the start of `after`; kNeedMore when the
// bytes end inside them.
Match ReadParameters(const Rule& rule, std::string_view after, Parameters& p) {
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
    case Form::kList: {
      std::size_t end = after.substr(0, kMostTabStops + 1).find('\0');
      if (end == std::string_view::npos) {
        // As many stops as it takes end the list without its 0.
        if (!need(kMostTabStops + 1)) return Match::kNeedMore;
        p.size = kMostTabStops;
        p.data = after.substr(0, kMostTabStops);
        return Match::kYes;
      }
      p.size = end + 1;
      p.data = after.substr(0, end);
      return Match::kYes;
    }
    case Form::kImage:
    case Form::kModeImage: {
      std::size_t mode = rule.form == Form::kModeImage ? 1 : 0;
      double dot = rule.unit;
      if (mode) {
        if (!need(1)) return Match::kNeedMore;
        p.known = false;
        for (auto [taken, per_inch] : rule.numbers)
          if (taken == Byte(after, 0)) p.known = true, dot = Dot(per_inch);
        if (!p.known) {
          p.size = 1;
          return Match::kYes;
        }
      }
      if (!need(mode + 2)) return Match::kNeedMore;
      std::size_t columns = Byte(after, mode) + 256 * Byte(after, mode + 1);
      p.size = mode + 2 + columns;
      if (!need(p.size)) return Match::kNeedMore;
      p.amount = columns * dot;
      return Match::kYes;
    }
  }
  return Match::kYes;
}

}  // namespace

std::string_view KindName(PrinterKind kind) {
  const PrinterKindRec* record = FindKind(kind);
  return record ? record->name : "";
}

std::optional<PrinterKind> KindFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const PrinterKindRec& record : kPrinterKinds) {
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(record.letter)));
    if (lower == record.option_name || lower == std::string_view(&letter, 1)) return record.kind;
  }
  return std::nullopt;
}

std::string KindOptionNames() {
  std::string names;
  for (const PrinterKindRec& record : kPrinterKinds)
    names += (names.empty() ? "" : ", ") + std::string(record.option_name);
  return names;
}

StreamReader::StreamReader(std::optional<PrinterKind> forced_kind, Sink sink)
    : forced_(forced_kind), sink_(std::move(sink)) {
  if (forced_) kind_ = *forced_;
}

void StreamReader::Emit(Op op, int value, double amount, std::string_view bytes,
                        std::string_view data) {
  Command command{op, value, amount, at_, bytes, data};
  sink_(command);
}

bool IsText(unsigned char byte) { return byte >= 32 && byte != 127; }

bool StreamReader::Step(std::string_view rest, bool final, std::size_t& used) {
  unsigned char first = static_cast<unsigned char>(rest[0]);
  // Every job start begins with a control code; text goes out as a run.
  if (!forced_ && !IsText(first)) {
    for (const JobStart& start : kJobStarts) {
      Match m = Starts(rest, start.bytes.Bytes());
      if (m == Match::kNeedMore && !final) return false;
      if (m == Match::kYes) {
        // The job's bytes are read next in the new kind's language; this
        // only tells where it begins.
        started_ = true;
        kind_ = start.kind;
        Emit(Op::kJobStart, static_cast<int>(kind_), 0, {});
        break;
      }
    }
  }
  if (!started_) {
    started_ = true;
    assumed_ = !forced_;
    Emit(Op::kJobStart, static_cast<int>(kind_), 0, {});
  }
  if (IsText(first)) {
    used = 1;
    while (used < rest.size() && IsText(static_cast<unsigned char>(rest[used]))) ++used;
    Emit(Op::kPrint, first, 0, rest.substr(0, used));
    return true;
  }
  RuleTables tables = RulesOf(kind_);
  for (std::span<const Rule> rules : {std::span<const Rule>(kMovements), tables[0], tables[1],
                                      tables[2]}) {
    for (const Rule& rule : rules) {
      std::string_view lead = rule.lead.Bytes();
      if (lead[0] != rest[0]) continue;
      Match m = Starts(rest, lead);
      if (m == Match::kNo) continue;
      if (m == Match::kNeedMore) {
        if (!final) return false;
        continue;
      }
      Parameters p;
      std::string_view after = rest.substr(lead.size());
      if (ReadParameters(rule, after, p) == Match::kNeedMore) {
        if (!final) return false;
        // Cut by the end of the stream: the rest is the unknown sequence.
        p.known = false;
        p.size = after.size();
      }
      used = lead.size() + p.size;
      Emit(p.known ? p.op : Op::kUnknown, p.value, p.amount, rest.substr(0, used), p.data);
      return true;
    }
  }
  // Not known: ESC with the byte after it, or the control code alone.
  if (first == kEsc && rest.size() < 2 && !final) return false;
  // An ESC takes the byte after it along, unless that starts a sequence.
  used = first == kEsc && rest.size() >= 2 && rest[1] != kEsc ? 2 : 1;
  Emit(Op::kUnknown, 0, 0, rest.substr(0, used));
  return true;
}

void StreamReader::Feed(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t done = 0;
  while (done < pending_.size()) {
    std::size_t used = 0;
    at_ = offset_ + done;
    if (!Step(std::string_view(pending_).substr(done), false, used)) break;
    done += used;
  }
  pending_.erase(0, done);
  offset_ += done;
}

void StreamReader::Finish() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    std::size_t used = 0;
    at_ = offset_ + done;
    Step(std::string_view(pending_).substr(done), true, used);
    done += used;
  }
  offset_ += done;
  pending_.clear();
}
