/*
 * Turns a run of bytes into a zlib stream and wraps it as a numbered PDF object. The compressor
 * fills a caller's buffer and records success in `ok`; the writer checks that flag only when the
 * object is written, so compression can happen earlier on another thread.
 */
#include "programs/prnview/pdf_stream.h"

#include <libdeflate.h>

namespace {

// Fast over size: the text of a page is small and repeats itself.
constexpr int kCompression = 1;

}  // namespace

StreamCompressor::StreamCompressor() : compressor_(libdeflate_alloc_compressor(kCompression)) {}

// libdeflate accepts null here, so a failed allocation needs no check.
StreamCompressor::~StreamCompressor() { libdeflate_free_compressor(compressor_); }

void StreamCompressor::Compress(std::string_view bytes, CompressedStream& out) {
  out.size = 0;
  out.ok = false;
  if (compressor_ == nullptr) return;
  std::size_t bound = libdeflate_zlib_compress_bound(compressor_, bytes.size());
  // Grown, never cleared: the compressor writes over what it uses.
  if (out.room < bound) {
    // The old bytes are dropped uncopied; `bound` covers the worst case, so the output fits.
    out.bytes = std::make_unique_for_overwrite<char[]>(bound);
    out.room = bound;
  }
  out.size = libdeflate_zlib_compress(compressor_, bytes.data(), bytes.size(), out.bytes.get(),
                                      out.room);
  // Even empty input gives a zlib header and checksum, so 0 can only mean failure.
  out.ok = out.size != 0;
}

PdfStreams::PdfStreams(PdfDocument& document, StreamCompressor& compressor)
    : document_(document), compressor_(compressor) {
  if (!compressor_.Ready()) document_.Fail(kDosInvalidParameter, "cannot set up compression");
}

void PdfStreams::Write(int object, std::string_view dictionary, std::string_view bytes) {
  compressor_.Compress(bytes, compressed_);
  compressed_.dictionary = dictionary;
  Write(object, compressed_);
}

void PdfStreams::Write(int object, const CompressedStream& stream) {
  if (!stream.ok) document_.Fail(kDosInvalidParameter, "cannot compress a page");
  document_.StartObject(object);
  // /Length counts the compressed bytes alone, without the line end before `endstream`.
  document_.Put("<< /Length " + std::to_string(stream.size) + " /Filter /FlateDecode");
  document_.Put(stream.dictionary);
  document_.Put(" >>\nstream\n");
  document_.Put(std::string_view(stream.bytes.get(), stream.size));
  document_.Put("\nendstream\nendobj\n");
}
