#ifndef PROGRAMS_PRNVIEW_BIT_IMAGE_H_
#define PROGRAMS_PRNVIEW_BIT_IMAGE_H_

#include <cstddef>

#include "programs/prnview/page_model.h"

// What the writers read of a bit image's dots.

// The bytes of one row of dots.
std::size_t ImageRowBytes(const PageImage& image);
// The image has dots, a place and size on the paper, and every byte of
// its rows: only such an image is drawn.
bool ImageIsWhole(const PageImage& image);

#endif  // PROGRAMS_PRNVIEW_BIT_IMAGE_H_
