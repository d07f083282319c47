#ifndef PROGRAMS_PRNVIEW_PDF_STREAM_H_
#define PROGRAMS_PRNVIEW_PDF_STREAM_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "programs/prnview/pdf_document.h"

struct libdeflate_compressor;

// A stream's bytes compressed, ready to be written as an object: made on
// any thread, written in the document's order.
struct CompressedStream {
  std::string dictionary;  // what it adds to the stream's dictionary
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  std::size_t room = 0;  // of `bytes`, kept from one stream to the next
  bool ok = false;       // false: the bytes could not be compressed
};

// One compressor, for one thread at a time: a whole buffer at a time, it
// keeps no state from one stream to the next.
class StreamCompressor {
 public:
  StreamCompressor();
  ~StreamCompressor();
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  // False when the compressor could not be set up.
  bool Ready() const { return compressor_ != nullptr; }
  // `bytes` in the zlib format, which /FlateDecode names, into `out`.
  void Compress(std::string_view bytes, CompressedStream& out);

 private:
  libdeflate_compressor* compressor_ = nullptr;
};

// Stream objects of a document, their bytes compressed: all compression
// of the document goes through StreamCompressor, all stream objects
// through Write.
class PdfStreams {
 public:
  // `compressor`: for the streams written whole, on one thread at a time.
  PdfStreams(PdfDocument& document, StreamCompressor& compressor);

  // Object `object`, a stream of `bytes` compressed; `dictionary` adds to
  // its dictionary. A failure to compress fails the document.
  void Write(int object, std::string_view dictionary, std::string_view bytes);
  // Object `object`, the stream compressed before.
  void Write(int object, const CompressedStream& stream);

 private:
  PdfDocument& document_;
  StreamCompressor& compressor_;
  CompressedStream compressed_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_STREAM_H_
