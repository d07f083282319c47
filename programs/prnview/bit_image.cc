/*
 * Rounds a row's dots up to whole bytes and holds an image's buffer to exactly that size times its
 * rows.
 */
#include "programs/prnview/bit_image.h"

#include <cmath>

std::size_t ImageRowBytes(const PageImage& image) {
  return image.columns > 0 ? (static_cast<std::size_t>(image.columns) + 7) / 8 : 0;
}

bool ImageIsWhole(const PageImage& image) {
  // The sign checks run first, so a negative row count never reaches the cast.
  return image.columns > 0 && image.rows > 0 && std::isfinite(image.x) &&
         std::isfinite(image.y) && std::isfinite(image.dot_width) &&
         std::isfinite(image.dot_height) && image.dot_width > 0 && image.dot_height > 0 &&
         image.bits.size() == ImageRowBytes(image) * static_cast<std::size_t>(image.rows);
}
