/*
 * Turns a listing program's information text into a roff man page. InfoToMan splits the text with
 * Lines, insists on a title line and a syntax line, then appends the sections to one string in
 * page order. AddDescription carries over what follows the first line, flush lines as filled text
 * and indented ones through AddBlock. Text from the information file passes through RoffText,
 * while facts.notes is roff already and goes in unchanged.
 */
#include "man/info_to_man.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The text width of a man page on an 80-column terminal, less the page's
// own indent: indented blocks are moved left when they would not fit.
constexpr std::size_t kPageWidth = 78;
constexpr std::size_t kPageIndent = 7;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    // Byte 26 is Ctrl-Z, the end mark of DOS text files; what follows it is ignored.
    if (ch == 26) break;
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // On a line of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
  // erased. AddDescription relies on this to see such lines as paragraph breaks.
  for (std::string& l : lines) l.erase(l.find_last_not_of(" \t") + 1);
  return lines;
}

// Counts spaces only; a line without any other character gives its full length instead of npos.
std::size_t Indent(const std::string& line) {
  return std::min(line.find_first_not_of(' '), line.size());
}

// An indented block as no-fill text, moved left by what does not fit.
void AddBlock(const std::vector<std::string>& block, std::string& page) {
  std::size_t indent = SIZE_MAX, width = 0;
  for (const std::string& line : block) {
    indent = std::min(indent, Indent(line));
    width = std::max(width, line.size());
  }
  // A block 76 wide needs 76 + 7 = 83 columns, 5 too many. With an indent of 10 it moves left by
  // 5; with an indent of 3 only by 3, because cutting more would remove text.
  std::size_t over = width + kPageIndent > kPageWidth ? width + kPageIndent - kPageWidth : 0;
  std::size_t cut = std::min(indent, over);
  page += ".nf\n";
  for (const std::string& line : block) page += RoffText(line.substr(cut)) + "\n";
  page += ".fi\n";
}

void AddDescription(const std::vector<std::string>& lines, std::string& page) {
  page += ".SH DESCRIPTION\n";
  // The section's heading begins the first paragraph.
  bool paragraph_open = false, first = true;
  for (std::size_t i = 1; i < lines.size();) {
    if (lines[i].empty()) {
      paragraph_open = false;
      ++i;
      continue;
    }
    if (!paragraph_open && !first) page += ".PP\n";
    paragraph_open = true;
    first = false;
    if (Indent(lines[i]) == 0) {
      page += RoffText(lines[i]) + "\n";
      ++i;
      continue;
    }
    // The line at i is indented here, so the block takes at least one line and the outer loop
    // moves on.
    std::vector<std::string> block;
    for (; i < lines.size() && !lines[i].empty() && Indent(lines[i]) > 0; ++i)
      block.push_back(lines[i]);
    AddBlock(block, page);
  }
}

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

}  // namespace

std::string RoffText(const std::string& text) {
  std::string out;
  // A dot or apostrophe at the start of a line would make it a roff request; the zero-width \& in
  // front prevents that.
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) out = "\\&";
  for (char ch : text) {
    switch (ch) {
      case '\\': out += "\\e"; break;
      case '-': out += "\\-"; break;
      case '\'': out += "\\(aq"; break;
      case '`': out += "\\(ga"; break;
      case '^': out += "\\(ha"; break;
      case '~': out += "\\(ti"; break;
      default: out += ch;
    }
  }
  return out;
}

DosResult<std::string> InfoToMan(const std::string& info_text, const ManPageFacts& facts) {
  std::vector<std::string> lines = Lines(info_text);
  const std::string title = Upper(facts.program) + " - ";
  if (lines.empty() || lines[0].rfind(title, 0) != 0) {
    return DosFailure<std::string>(kDosInvalidParameter,
                                   "the first line is not \"" + title + "what it does\"");
  }
  auto syntax = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Syntax:", 0) == 0;
  });
  const std::string call = facts.program + " ";
  // In "Syntax:   vemtal [path]" the call is found at 10 and the synopsis becomes "[path]". A line
  // ending right after the program's name is refused, since Lines has stripped the space that the
  // call ends with.
  std::size_t at = syntax == lines.end() ? std::string::npos : syntax->find(call);
  if (at == std::string::npos) {
    return DosFailure<std::string>(kDosInvalidParameter, "no line \"Syntax:   " + call + "...\"");
  }
  std::string out;
  out += ".\\\" Made from the information file by info_to_man: edit that file.\n";
  out += ".TH " + Upper(facts.program) + " 1 \"" + facts.date + "\" \"" +
         facts.source + "\" \"Printing suite\"\n";
  // Option letters and paths must not be split or stretched.
  out += ".nh\n.ad l\n";
  out += ".SH NAME\n" + facts.program + " \\- " +
         RoffText(lines[0].substr(title.size())) + "\n";
  out += ".SH SYNOPSIS\n.B " + facts.program + "\n" +
         RoffText(syntax->substr(at + call.size())) + "\n.br\n.B " +
         facts.program + " \\-\\-help\n.br\n.B " + facts.program +
         " \\-\\-version\n";
  AddDescription(lines, out);
  out += ".SH \"HELP AND VERSION\"\n"
         ".TP\n.B \\-\\-help\n"
         "as the only parameter writes the text of the DESCRIPTION above, the\n"
         "information file, to standard output, and ends with exit code 0.\n"
         ".TP\n.B \\-\\-version\n"
         "as the only parameter writes the program's name and version.\n"
         ".PP\nNeither draws the screen or opens a printer. A file really named\n"
         ".B \\-\\-help\nis reached as\n.BR ./\\-\\-help .\n";
  out += ".SH FILES\n.TP\n.I " + RoffText(facts.info_path) + "\n"
         "the information file; one of the same name in the current directory\n"
         "is shown instead by\n.BR ? .\n";
  if (!facts.notes.empty()) {
    out += ".SH NOTES\n" + facts.notes;
    // The next .SH is a request only at the start of a line, so notes without a final line end get
    // one.
    if (facts.notes.back() != '\n') out += "\n";
  }
  out += ".SH \"SEE ALSO\"\n.BR prnview (1),\n.BR printsuite (7)\n";
  return {kDosOk, std::move(out)};
}
