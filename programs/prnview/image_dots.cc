/*
 * Unpacks image data, stored by rows or by columns of pins, into rows of packed bits, and tells
 * whether any dot is set.
 */
#include "programs/prnview/image_dots.h"

#include <algorithm>

bool DotRows(const ImageLayout& layout, std::string_view data, int columns,
             std::vector<uint8_t>& bits) {
  std::size_t row_bytes = (static_cast<std::size_t>(columns) + 7) / 8;
  bits.assign(row_bytes * layout.rows, 0);
  const auto* dots = reinterpret_cast<const uint8_t*>(data.data());
  if (layout.by_rows) {
    // The step between source rows comes from the layout's full width, so a smaller `columns`
    // crops on the right.
    std::size_t from_bytes = (static_cast<std::size_t>(layout.columns) + 7) / 8;
    for (int row = 0; row < layout.rows; ++row) {
      const uint8_t* from = dots + row * from_bytes;
      uint8_t* to = bits.data() + row * row_bytes;
      std::copy(from, from + row_bytes, to);
      // The dots of the columns left out of the last byte go.
      if (columns % 8) to[row_bytes - 1] &= static_cast<uint8_t>(0xFF00 >> (columns % 8));
    }
  } else {
    for (int column = 0; column < columns; ++column) {
      const uint8_t* pins = dots + static_cast<std::size_t>(column) * layout.column_bytes;
      // Column 10 is bit 0x20 of each row's second byte.
      auto bit = static_cast<uint8_t>(0x80 >> (column % 8));
      for (int row = 0; row < layout.rows; ++row)
        if (pins[row / 8] & (0x80 >> (row % 8))) bits[row * row_bytes + column / 8] |= bit;
    }
  }
  // An image without rows or columns gives false too.
  return std::any_of(bits.begin(), bits.end(), [](uint8_t byte) { return byte != 0; });
}
