/*
 * Builds a row's text by walking its 80 cells from column 1; trimming removes blanks from the
 * right end only.
 */
#include "platform/text_screen.h"

std::string TextScreen::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column)
    text.push_back(static_cast<char>(At(column, row).ch));
  return text;
}

std::string TextScreen::TrimmedRowText(int row) const {
  std::string text = RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
