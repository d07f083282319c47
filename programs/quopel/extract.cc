#include "programs/quopel/extract.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "listing/start_listing.h"

namespace {

// The keyword (lower-case letters) is a prefix of the line in any case:
// PROCEDURES and functional start headings too. A byte ORed with 32 is a
// lower-case letter exactly when it is that letter in either case, so
// eight bytes are compared at once.
bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t i = 0;
  if (keyword.size() >= kWord) {
    std::uint64_t text = 0;
    std::uint64_t word = 0;
    std::memcpy(&text, line.data(), kWord);
    std::memcpy(&word, keyword.data(), kWord);
    if ((text | 0x2020202020202020) != word) return false;
    i = kWord;
  }
  for (; i < keyword.size(); ++i)
    if ((line[i] | 0x20) != keyword[i]) return false;
  return true;
}

// The marks (and "{$") are one or two characters, and the lines at most
// kSourceLineLength. A two-character one is looked for by its second
// character, which a comment's opening "(*" lacks, the first compared in
// front of it; for so few bytes a plain loop beats a library search.
bool Contains(std::string_view text, std::string_view part) {
  if (part.size() == 1) return text.find(part[0]) != std::string_view::npos;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == part[1] && text[i - 1] == part[0]) return true;
  return false;
}

// The same search from the line's end: a comment's end mark mostly ends
// its line.
bool EndsWithOrContains(std::string_view text, std::string_view part) {
  const char last = part.back();
  for (std::size_t i = text.size(); i >= part.size(); --i)
    if (text[i - 1] == last && (part.size() == 1 || text[i - 2] == part[0])) return true;
  return false;
}

// Only a line that starts with one of these characters begins anything.
constexpr std::array<bool, 256> kMayBegin = [] {
  std::array<bool, 256> may{};
  for (unsigned char first : {'(', '{', 'P', 'p', 'F', 'f'}) may[first] = true;
  return may;
}();

bool MayBegin(char first) { return kMayBegin[static_cast<unsigned char>(first)]; }

// Outside any construct an end changes nothing: the end test is not made.
bool MayEnd(const ExtractState& state) {
  return !state.EndMark.empty() && (state.PrintOn || !state.CountOn);
}

// The marks are the constants themselves, ")" and ";" the one-character
// marks besides "}".
bool IsHeadingMark(std::string_view mark) {
  return mark.size() == 1 && (mark[0] == ')' || mark[0] == ';');
}

// A comment or directive begins; `counted` leaves the count as it is.
void BeginComment(bool show_comments, const char* mark, ExtractState& state,
                  bool counted = false) {
  if (!counted) state.CountOn = false;
  if (show_comments) state.PrintOn = true;
  state.EndMark = mark;
}

std::string_view WithoutLeadingBlanks(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  return line.substr(first);
}

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

// The progress dots of the lines read, given to the console together: at
// the latest before a read of the source or a printer write that may wait,
// before the trace or a failure writes, and every kMostHeld lines.
class LineDots {
 public:
  explicit LineDots(Machine& m) : m_(m) {}
  void Add() {
    if (++count_ == kMostHeld) Show();
  }
  void Show() {
    int count = count_;
    count_ = 0;  // shown, or lost to a Ctrl-Break that ends the run
    ProgressDots(m_, count);
  }

 private:
  static constexpr int kMostHeld = Console::kMostHeld;
  Machine& m_;
  int count_ = 0;
};

// The extract's printed lines. A printer that collects its writes (a file
// printer) takes each line as it is made, put straight into its held
// block: the ending signals' hook writes out what it holds, so a killed
// run has printed every line it made. Another is handed them a page at a
// time (or kMostHeld bytes, if a page holds more): fewer, larger writes of
// the same bytes. The page ends once it is full.
class HeldPrintout {
 public:
  HeldPrintout(const ListSettings& settings, PrinterChannel& printer, PageCounters& page,
               LineDots& dots)
      : settings_(settings),
        printer_(printer),
        page_(page),
        dots_(dots),
        margin_(settings.LeftMargin),
        // A file printer takes its writes at once; another may keep one
        // waiting, and the dots are shown first.
        may_wait_(!printer.Identity().known),
        // Room for no bytes is lent by every printer that collects.
        lends_room_(printer.Room(0) != nullptr),
        bytes_(kMostHeld + margin_ + kSourceLineLength + 2, ' ') {}
  // The line behind the margin's blanks, and a line end.
  void Line(std::string_view text) {
    const std::size_t size = margin_ + text.size() + 2;
    char* at = Place(size);
    if (margin_ > 0) std::memset(at, ' ', margin_);
    std::memcpy(at + margin_, text.data(), text.size());
    std::memcpy(at + margin_ + text.size(), "\r\n", 2);
    Hand(at, size);
  }
  void EmptyLine() {
    char* at = Place(2);
    std::memcpy(at, "\r\n", 2);
    Hand(at, 2);
  }
  // The room lent is given back: before a read of the source, which may
  // wait for keys (a key wait writes out what a file printer holds).
  void GiveBackRoom() { room_left_ = 0; }
  // Hands the held lines to the printer. Before anything else uses the
  // printer (the trace's key wait writes out its block).
  void Write() {
    room_left_ = 0;
    if (held_ == 0) return;
    if (may_wait_) dots_.Show();
    std::string_view held(bytes_.data(), held_);
    held_ = 0;  // written, or failed: never written twice
    printer_.Write(held);
  }

 private:
  static constexpr std::size_t kMostHeld = 16 * 1024;
  static constexpr std::size_t kLent = 4 * 1024;
  // Where the next line's `size` bytes go: the printer's room, or behind
  // the lines held here.
  char* Place(std::size_t size) {
    if (lends_room_) {
      if (size <= room_left_) return room_;
      // Room for many lines at once where the block has it.
      room_left_ = std::max(size, kLent);
      room_ = printer_.Room(room_left_);
      if (room_ == nullptr) {
        room_left_ = size;
        room_ = printer_.Room(size);
      }
      if (room_ != nullptr) return room_;
      room_left_ = 0;
    } else if (held_ + size > bytes_.size()) {
      Write();
    }
    return bytes_.data() + held_;
  }
  // The line put at `at` is printed, at once where the printer lends room
  // (its block full, the line is written from here), and counted.
  void Hand(const char* at, std::size_t size) {
    if (at != bytes_.data() + held_) {
      printer_.WritePut(size);
      room_ += size;  // the rest stays lent
      room_left_ -= size;
    } else {
      held_ += size;
      if (lends_room_) Write();
    }
    ++page_.LinesOnPage;
    if (page_.LinesOnPage < page_.LinesPerPage) return;
    Write();
    EndPage(settings_, printer_, page_);
  }

  const ListSettings& settings_;
  PrinterChannel& printer_;
  PageCounters& page_;
  LineDots& dots_;
  const std::size_t margin_;
  const bool may_wait_;
  const bool lends_room_;
  std::string bytes_;
  std::size_t held_ = 0;
  // The room lent and not yet used; none after any other use of the
  // printer (a page end, a write), which may write out its block.
  char* room_ = nullptr;
  std::size_t room_left_ = 0;
};

// Shows the state after a line and waits for Enter; the typed text is
// dropped.
void TraceAfter(Machine& m, const ExtractState& state) {
  m.console.WriteLine(TraceLine("post", state));
  m.console.ReadLine();
}

}  // namespace

namespace {

// ClassifyLine and EndsConstruct, inline in the extract's loop.
[[gnu::always_inline]] inline void Classify(std::string_view& work_line, bool show_comments,
                                          ExtractState& state) {
  if (work_line.empty() || !MayBegin(work_line[0])) return;
  if (work_line.starts_with("(*")) {
    BeginComment(show_comments, "*)", state);
  } else if (work_line.starts_with("{$")) {
    work_line.remove_prefix(2);
    // A line that holds a second directive is counted like code.
    BeginComment(show_comments, "}", state, Contains(work_line, "{$"));
  } else if (work_line.starts_with('{')) {
    BeginComment(show_comments, "}", state);
  } else if (StartsWithKeyword(work_line, "procedure") ||
             StartsWithKeyword(work_line, "function")) {
    state.PrintOn = true;
    state.EndMark = Contains(work_line, "(") ? ")" : ";";
  }
}

[[gnu::always_inline]] inline bool Ends(std::string_view source_line, ExtractState& state) {
  if (!MayEnd(state)) return false;
  if (IsHeadingMark(state.EndMark)) {
    // The last character is the cheaper test of the two.
    char last = source_line.back();
    if ((last == '}' || last == ')' || last == ';') &&
        EndsWithOrContains(source_line, state.EndMark)) {
      state.PrintOn = false;
      state.CountOn = true;
    }
    return false;
  }
  if (!EndsWithOrContains(source_line, state.EndMark)) return false;
  bool was_printing = state.PrintOn;
  state.PrintOn = false;
  state.CountOn = true;
  return was_printing;
}

}  // namespace

void ClassifyLine(std::string_view& work_line, bool show_comments,
                  ExtractState& state) {
  Classify(work_line, show_comments, state);
}

bool EndsConstruct(std::string_view source_line, ExtractState& state) {
  return Ends(source_line, state);
}

std::string TraceLine(const char* when, const ExtractState& state) {
  return std::string("TEST (") + when + ") - flag|print|count|tot: " +
         std::string(state.EndMark) + "|" + TrueFalse(state.PrintOn) + "|" +
         TrueFalse(state.CountOn) + "|" + std::to_string(state.NetLines);
}

namespace {

// ExtractHeadings' loop; the dots and printed lines it holds are handed on
// at its end, or before a failure that ends it. The trace is a constant of
// each copy: a run without it tests for it nowhere.
template <bool kTrace>
void ExtractLines(Machine& m, const ListSettings& settings, TextFile& source,
                  ExtractState& state, LineDots& dots, HeldPrintout& printout) {
  for (;;) {
    std::optional<std::string_view> held = source.HeldLine(kSourceLineLength);
    if (!held) {
      dots.Show();  // a read may wait
      printout.GiveBackRoom();
      if (source.AtEnd()) return;
    }
    std::string_view source_line = held ? *held : source.NextLine(kSourceLineLength);
    dots.Add();
    if (kTrace) dots.Show();  // the trace writes on the console
    if (!source_line.empty()) {
      std::string_view work_line = WithoutLeadingBlanks(source_line);  // tabs stay
      // Most lines neither begin nor end a construct: the two tests are
      // only called for the others.
      if (!work_line.empty() && MayBegin(work_line[0]))
        Classify(work_line, settings.ShowComments, state);
      if (kTrace) {
        m.console.WriteLine(work_line);
        m.console.WriteLine(TraceLine("pre", state));
      }
      if (state.CountOn) ++state.NetLines;
      if (state.PrintOn) printout.Line(source_line);
      if (MayEnd(state) && Ends(source_line, state)) printout.EmptyLine();
    }
    if (kTrace) {
      printout.Write();  // on the printer before the wait
      TraceAfter(m, state);
    }
  }
}

}  // namespace

int64_t ExtractHeadings(Machine& m, const ListSettings& settings,
                        TextFile& source, PrinterChannel& printer,
                        PageCounters& page, bool trace) {
  ExtractState state;
  LineDots dots(m);
  HeldPrintout printout(settings, printer, page, dots);
  try {
    if (trace)
      ExtractLines<true>(m, settings, source, state, dots, printout);
    else
      ExtractLines<false>(m, settings, source, state, dots, printout);
    printout.Write();
  } catch (...) {
    // What was printed before the failure goes out, and its dots show
    // before the failure's message.
    printout.Write();
    dots.Show();
    throw;
  }
  EndProgressLine(m);
  return state.NetLines;
}
