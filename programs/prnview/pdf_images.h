#ifndef PROGRAMS_PRNVIEW_PDF_IMAGES_H_
#define PROGRAMS_PRNVIEW_PDF_IMAGES_H_

#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_stream.h"

// A bit image as a resource of the document: an image of one bit a dot at
// the dots' density, painted as a mask where a dot is set, compressed into
// `out`, to be written with PdfStreams::Write.
void ImageStream(const PageImage& image, StreamCompressor& compressor, CompressedStream& out);

#endif  // PROGRAMS_PRNVIEW_PDF_IMAGES_H_
