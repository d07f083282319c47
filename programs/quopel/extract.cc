#include "programs/quopel/extract.h"

#include <string_view>

#include "library/text_edit.h"
#include "listing/start_listing.h"

namespace {

// Only the first nine characters are upper-cased for the keyword test, so
// the keyword is a prefix: PROCEDURES and functional start headings too.
constexpr std::size_t kKeywordLength = 9;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool IsHeadingMark(const std::string& mark) { return mark == ")" || mark == ";"; }

// A comment or directive begins; `counted` leaves the count as it is.
void BeginComment(bool show_comments, const char* mark, ExtractState& state,
                  bool counted = false) {
  if (!counted) state.CountOn = false;
  if (show_comments) state.PrintOn = true;
  state.EndMark = mark;
}

std::string WithoutLeadingBlanks(const std::string& line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

// The line was ended on the printer: the page ends once it is full.
void CountPrintedLine(const ListSettings& settings, PrinterChannel& printer,
                      PageCounters& page) {
  ++page.LinesOnPage;
  if (page.LinesOnPage >= page.LinesPerPage) EndPage(settings, printer, page);
}

const char* TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

// Shows the state after a line and waits for Enter; the typed text is
// dropped.
void TraceAfter(Machine& m, const ExtractState& state) {
  m.console.WriteLine(TraceLine("post", state));
  m.console.ReadLine();
}

}  // namespace

void ClassifyLine(std::string& work_line, bool show_comments,
                  ExtractState& state) {
  if (StartsWith(work_line, "(*")) {
    BeginComment(show_comments, "*)", state);
  } else if (StartsWith(work_line, "{$")) {
    work_line.erase(0, 2);
    // A line that holds a second directive is counted like code.
    BeginComment(show_comments, "}", state, Contains(work_line, "{$"));
  } else if (StartsWith(work_line, "{")) {
    BeginComment(show_comments, "}", state);
  } else {
    std::string keyword = UpperCase(std::string_view(work_line).substr(0, kKeywordLength));
    if (StartsWith(keyword, "PROCEDURE") || StartsWith(keyword, "FUNCTION")) {
      state.PrintOn = true;
      state.EndMark = Contains(work_line, "(") ? ")" : ";";
    }
  }
}

bool EndsConstruct(const std::string& source_line, ExtractState& state) {
  if (state.EndMark.empty() || !Contains(source_line, state.EndMark)) return false;
  if (IsHeadingMark(state.EndMark)) {
    char last = source_line.back();
    if (last == '}' || last == ')' || last == ';') {
      state.PrintOn = false;
      state.CountOn = true;
    }
    return false;
  }
  bool was_printing = state.PrintOn;
  state.PrintOn = false;
  state.CountOn = true;
  return was_printing;
}

std::string TraceLine(const char* when, const ExtractState& state) {
  return std::string("TEST (") + when + ") - flag|print|count|tot: " +
         state.EndMark + "|" + TrueFalse(state.PrintOn) + "|" +
         TrueFalse(state.CountOn) + "|" + std::to_string(state.NetLines);
}

int64_t ExtractHeadings(Machine& m, const ListSettings& settings,
                        TextFile& source, PrinterChannel& printer,
                        PageCounters& page, bool trace) {
  ExtractState state;
  const std::string margin(settings.LeftMargin, ' ');
  while (!source.AtEnd()) {
    std::string source_line = source.ReadLine(kSourceLineLength);
    ProgressDot(m);
    if (!source_line.empty()) {
      std::string work_line = WithoutLeadingBlanks(source_line);  // tabs stay
      ClassifyLine(work_line, settings.ShowComments, state);
      if (trace) {
        m.console.WriteLine(work_line);
        m.console.WriteLine(TraceLine("pre", state));
      }
      if (state.CountOn) ++state.NetLines;
      if (state.PrintOn) {
        printer.WriteLine(margin + source_line);
        CountPrintedLine(settings, printer, page);
      }
      if (EndsConstruct(source_line, state)) {
        printer.WriteLine();
        CountPrintedLine(settings, printer, page);
      }
    }
    if (trace) TraceAfter(m, state);
  }
  EndProgressLine(m);
  return state.NetLines;
}
