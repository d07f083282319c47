#ifndef LIBRARY_LINE_STRINGS_H_
#define LIBRARY_LINE_STRINGS_H_

#include <cstddef>
#include <string>
#include <string_view>

// String helpers for the library's lines: bounded edits whose positions
// count from 1, where a line holds at most kMaxLineLength characters, and
// the PC's upper case.

constexpr std::size_t kMaxLineLength = 80;

// The text cut to `limit` characters.
std::string CutTo(std::string_view text, std::size_t limit);
// Inserts `piece` before position `position` (past the end appends); the
// result is cut to kMaxLineLength.
void InsertAt(std::string& line, std::string_view piece, int position);
// Removes up to `count` characters from position `position`; a position
// past the end removes nothing.
void DeleteAt(std::string& line, int position, int count);
// Only the letters a to z have a capital, as on the PC; other bytes are
// kept.
char UpperCase(char ch);
std::string UpperCase(std::string_view text);

#endif  // LIBRARY_LINE_STRINGS_H_
