#include "programs/prnview/pdf_images.h"

#include <string>
#include <string_view>

void ImageStream(const PageImage& image, StreamCompressor& compressor, CompressedStream& out) {
  compressor.Compress(
      std::string_view(reinterpret_cast<const char*>(image.bits.data()), image.bits.size()), out);
  // A set bit is a dot: the mask paints where a sample is 1.
  out.dictionary = " /Type /XObject /Subtype /Image /Width " + std::to_string(image.columns) +
                   " /Height " + std::to_string(image.rows) +
                   " /ImageMask true /BitsPerComponent 1 /Decode [1 0]";
}
