#ifndef MAN_INFO_TO_MAN_H_
#define MAN_INFO_TO_MAN_H_

#include <string>

#include "platform/dos.h"

// A listing program's man page is made from its information file, so that
// the two always say the same.

struct ManPageFacts {
  std::string program;    // "vemtal"
  std::string info_path;  // where the installed information file lies
  std::string source;     // the footer's source: "printsuite 1.0.0"
  std::string date;       // "2026-01-31"
  // What a man page says beyond the information file (which the program
  // shows for "?"), as roff text of a NOTES section; empty for none.
  std::string notes = "";
};

// The page in section 1, in the man macros: NAME from the file's first line
// ("VEMTAL - prints ..."), SYNOPSIS from its "Syntax:" line, DESCRIPTION
// the whole text after the first line, then --help and --version, FILES,
// NOTES (when the facts have any) and SEE ALSO. Lines that start at the left margin are filled as
// paragraphs; indented lines keep their layout. kDosInvalidParameter, with
// the reason, when the text lacks the first line's or the syntax line's form.
DosResult<std::string> InfoToMan(const std::string& info_text, const ManPageFacts& facts);

// `text` as roff input text: the characters that roff would take as
// escapes, requests or typographic forms are written as their escapes, so
// that the page shows exactly these characters.
std::string RoffText(const std::string& text);

#endif  // MAN_INFO_TO_MAN_H_
