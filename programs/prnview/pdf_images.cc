#include "programs/prnview/pdf_images.h"

#include <string>
#include <string_view>

void WriteImage(PdfStreams& streams, int object, const PageImage& image) {
  // A set bit is a dot: the mask paints where a sample is 1.
  std::string dictionary = " /Type /XObject /Subtype /Image /Width " +
                           std::to_string(image.columns) + " /Height " +
                           std::to_string(image.rows) +
                           " /ImageMask true /BitsPerComponent 1 /Decode [1 0]";
  streams.Write(object, dictionary,
                std::string_view(reinterpret_cast<const char*>(image.bits.data()), image.bits.size()));
}
