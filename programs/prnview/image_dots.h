#ifndef PROGRAMS_PRNVIEW_IMAGE_DOTS_H_
#define PROGRAMS_PRNVIEW_IMAGE_DOTS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "programs/prnview/printer_language.h"

// The dots of a bit image command, laid out in rows as a page keeps them:
// row after row, each (columns + 7) / 8 bytes, the first column in the
// high bit. Only the first `columns` columns (at most the image's) are
// taken; `data` holds the command's dots as `layout` says. Returns whether
// any dot is set.
bool DotRows(const ImageLayout& layout, std::string_view data, int columns,
             std::vector<uint8_t>& bits);

#endif  // PROGRAMS_PRNVIEW_IMAGE_DOTS_H_
