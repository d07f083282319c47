#ifndef PROGRAMS_PRNVIEW_PDF_STREAM_H_
#define PROGRAMS_PRNVIEW_PDF_STREAM_H_

#include <string>
#include <string_view>

#include "programs/prnview/pdf_document.h"

struct libdeflate_compressor;

// Stream objects of a document, their bytes compressed: all compression
// of the document goes through Write. One compressor serves every stream:
// a whole buffer at a time, it keeps no state from one to the next.
class PdfStreams {
 public:
  explicit PdfStreams(PdfDocument& document);
  ~PdfStreams();
  PdfStreams(const PdfStreams&) = delete;
  PdfStreams& operator=(const PdfStreams&) = delete;

  // Object `object`, a stream of `bytes` compressed; `dictionary` adds to
  // its dictionary. A failure to compress fails the document.
  void Write(int object, std::string_view dictionary, std::string_view bytes);

 private:
  bool Compress(std::string_view bytes);

  PdfDocument& document_;
  libdeflate_compressor* compressor_ = nullptr;
  std::string compressed_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_STREAM_H_
