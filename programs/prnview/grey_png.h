#ifndef PROGRAMS_PRNVIEW_GREY_PNG_H_
#define PROGRAMS_PRNVIEW_GREY_PNG_H_

#include <cstdint>

#include "platform/byte_output.h"

// A picture of one grey byte a pixel (0 black, 255 white) written to
// `file` as a PNG file, compressed for speed over size. `rows` holds
// `height` rows of 1 + `width` bytes, one after another, the pixels of
// each after a first byte the writer fills; the writer works in them, and
// leaves them changed. False when the PNG cannot be made or the file
// takes it not; the file's own failure says why.
bool WriteGreyPng(uint8_t* rows, int width, int height, ByteOutput& file);

#endif  // PROGRAMS_PRNVIEW_GREY_PNG_H_
