#ifndef PROGRAMS_QUOPEL_EXTRACT_H_
#define PROGRAMS_QUOPEL_EXTRACT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/list_settings.h"
#include "listing/page_layout.h"
#include "platform/machine.h"
#include "platform/printer_port.h"
#include "platform/text_file.h"

// The heart of the extract: a Pascal source read line by line, each line
// judged by its first characters only. Lines of procedure and function
// headings go to the printer, with ShowComments also the comments and
// compiler directives that open a line; the lines outside those comments
// are counted.

// What the construct being followed waits for, and whether its lines are
// printed and counted. The mark keeps its value after the construct ends.
struct ExtractState {
  // "*)", "}", ")" or ";" (the constants themselves); empty before the
  // first.
  std::string_view EndMark;
  bool PrintOn = false;
  bool CountOn = true;
  int64_t NetLines = 0;  // never wraps, however long the source
};

// The longest source line read; the rest of a longer line is skipped.
constexpr std::size_t kSourceLineLength = 80;

// Reads `source` to its end, one progress dot per line, printing the
// selected lines (after LeftMargin blanks) and ending pages as they fill.
// With `trace` each line is shown with the state before and after it and
// waits for Enter. Returns the number of net source lines.
int64_t ExtractHeadings(Machine& m, const ListSettings& settings,
                        TextFile& source, PrinterChannel& printer,
                        PageCounters& page, bool trace);

// The start of a construct on a line without its leading blanks.
void ClassifyLine(std::string_view& work_line, bool show_comments,
                  ExtractState& state);
// The end test on the line as read. True when an empty line follows the
// end of a printed comment or directive.
bool EndsConstruct(std::string_view source_line, ExtractState& state);

// "TEST (pre) - flag|print|count|tot: }|TRUE|FALSE|12", the trace's view
// of the state; `when` is "pre" or "post".
std::string TraceLine(const char* when, const ExtractState& state);

#endif  // PROGRAMS_QUOPEL_EXTRACT_H_
