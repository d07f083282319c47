#include "programs/prnview/printer_language.h"

#include <cctype>
#include <span>

#include "library/control_sequence.h"

namespace {

constexpr char kEsc = 27;

// How a sequence's parameters follow its leading bytes.
enum class Form : uint8_t {
  kFixed,    // none
  kByte,     // one byte n
  kFlag,     // one byte: 0 or 1, or the digits "0" and "1"
  kTwoBytes, // two bytes m n; the first one counts
  kNumber,   // ",n,$": a decimal number between a comma and ",$"
};

struct Rule {
  ControlSequence lead;
  Form form;
  Op op;
  int value = 0;      // for kFixed
  double unit = 0;    // amount = parameter x unit (or = unit for kFixed)
  // For kNumber: the only numbers the printer takes, as {number, value};
  // an empty list takes any number as the value.
  std::span<const std::pair<int, int>> numbers = {};
};

// The sequences common to every kind: the line and page movements.
constexpr Rule kMovements[] = {
    {Code(13), Form::kFixed, Op::kCarriageReturn},
    {Code(10), Form::kFixed, Op::kLineFeed},
    {Code(12), Form::kFixed, Op::kFormFeed},
    {Code(9), Form::kFixed, Op::kTab},
};

constexpr Rule kEpsonRules[] = {
    {Esc('2'), Form::kFixed, Op::kLineSpacing, 0, 12},  // 1/6 inch
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},   // 1/8 inch
    {Esc('A'), Form::kByte, Op::kLineSpacing, 0, 1},    // n/72 inch
    {Esc('C'), Form::kByte, Op::kPageLength},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Esc('P'), Form::kFixed, Op::kPica},
    {Esc('M'), Form::kFixed, Op::kElite},
    {Code(15), Form::kFixed, Op::kCondensed, 1},
    {Esc('W'), Form::kFlag, Op::kWide},
    {Esc('w'), Form::kFlag, Op::kHigh},
    {Esc('l'), Form::kByte, Op::kLeftMargin},
    {Esc('x'), Form::kFlag, Op::kLetterQuality},
};

constexpr Rule kProprinterRules[] = {
    {Esc('2'), Form::kFixed, Op::kUseStoredSpacing},
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},
    {Esc('A'), Form::kByte, Op::kStoreSpacing, 0, 1},
    {Esc('C'), Form::kByte, Op::kPageLength},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('G'), Form::kFixed, Op::kDoubleStrike, 1},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Code(18), Form::kFixed, Op::kPicaOnly},
    {Esc(':'), Form::kFixed, Op::kElite},
    {Code(15), Form::kFixed, Op::kCondensed, 1},
    {Esc('W'), Form::kFlag, Op::kWide},
    {Esc('w'), Form::kFlag, Op::kHigh},
    {Esc('X'), Form::kTwoBytes, Op::kLeftMargin},  // left and right margin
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

constexpr Rule kRitemanRules[] = {
    {Esc('2'), Form::kFixed, Op::kLineSpacing, 0, 12},
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('G'), Form::kFixed, Op::kDoubleStrike, 1},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Esc('P'), Form::kFixed, Op::kPica},
    {Esc('W'), Form::kFlag, Op::kWide},
    {Esc('l'), Form::kByte, Op::kLeftMargin},
};

std::span<const Rule> RulesOf(PrinterKind kind) {
  switch (kind) {
    case EpsonFX: return kEpsonRules;
    case Proprinter: return kProprinterRules;
    case PrinterD: return kEscDollarRules;
    case Riteman: return kRitemanRules;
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

void StreamReader::Emit(Op op, int value, double amount, std::string_view bytes) {
  Command command{op, value, amount, at_, bytes};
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
  for (std::span<const Rule> rules : {std::span<const Rule>(kMovements), RulesOf(kind_)}) {
    for (const Rule& rule : rules) {
      std::string_view lead = rule.lead.Bytes();
      if (lead[0] != rest[0]) continue;
      Match m = Starts(rest, lead);
      if (m == Match::kNo) continue;
      if (m == Match::kNeedMore) {
        if (!final) return false;
        continue;
      }
      std::string_view after = rest.substr(lead.size());
      std::size_t size = lead.size();
      int value = rule.value;
      double amount = rule.unit;
      bool known = true;
      switch (rule.form) {
        case Form::kFixed: break;
        case Form::kByte:
        case Form::kFlag:
        case Form::kTwoBytes: {
          std::size_t count = rule.form == Form::kTwoBytes ? 2 : 1;
          if (after.size() < count) {
            if (!final) return false;
            known = false;
            size += after.size();
            break;
          }
          int n = static_cast<unsigned char>(after[0]);
          size += count;
          if (rule.form == Form::kFlag) {
            known = n == 0 || n == 1 || n == '0' || n == '1';
            n &= 1;
          }
          value = n;
          amount = n * rule.unit;
          break;
        }
        case Form::kNumber: {
          std::size_t length = 0;
          int n = 0;
          Match number = ReadNumber(after, length, n);
          if (number == Match::kNeedMore && !final) return false;
          if (number != Match::kYes) {
            known = false;
            break;
          }
          size += length;
          value = n;
          amount = n * rule.unit;
          if (!rule.numbers.empty()) {
            known = false;
            for (auto [taken, meaning] : rule.numbers)
              if (taken == n) known = true, value = meaning;
          }
          break;
        }
      }
      used = size;
      Emit(known ? rule.op : Op::kUnknown, value, amount, rest.substr(0, size));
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
