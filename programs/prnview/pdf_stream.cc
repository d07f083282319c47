#include "programs/prnview/pdf_stream.h"

#include <libdeflate.h>

namespace {

// Fast over size: the text of a page is small and repeats itself.
constexpr int kCompression = 1;

}  // namespace

PdfStreams::PdfStreams(PdfDocument& document)
    : document_(document), compressor_(libdeflate_alloc_compressor(kCompression)) {
  if (compressor_ == nullptr) document_.Fail(kDosInvalidParameter, "cannot set up compression");
}

PdfStreams::~PdfStreams() { libdeflate_free_compressor(compressor_); }

// The zlib format, which /FlateDecode names.
bool PdfStreams::Compress(std::string_view bytes) {
  if (compressor_ == nullptr) return false;
  compressed_.resize(libdeflate_zlib_compress_bound(compressor_, bytes.size()));
  std::size_t size = libdeflate_zlib_compress(compressor_, bytes.data(), bytes.size(),
                                              compressed_.data(), compressed_.size());
  compressed_.resize(size);
  return size != 0;
}

void PdfStreams::Write(int object, std::string_view dictionary, std::string_view bytes) {
  if (!Compress(bytes)) document_.Fail(kDosInvalidParameter, "cannot compress a page");
  document_.StartObject(object);
  document_.Put("<< /Length " + std::to_string(compressed_.size()) + " /Filter /FlateDecode");
  document_.Put(dictionary);
  document_.Put(" >>\nstream\n");
  document_.Put(compressed_);
  document_.Put("\nendstream\nendobj\n");
}
