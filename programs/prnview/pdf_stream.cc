#include "programs/prnview/pdf_stream.h"

namespace {

// Fast over size: the text of a page is small and repeats itself.
constexpr int kCompression = 1;

}  // namespace

PdfStreams::PdfStreams(PdfDocument& document) : document_(document) {
  ready_ = deflateInit(&zlib_, kCompression) == Z_OK;
  if (!ready_) document_.Fail(kDosInvalidParameter, "cannot set up compression");
}

PdfStreams::~PdfStreams() {
  if (ready_) deflateEnd(&zlib_);
}

bool PdfStreams::Compress(std::string_view bytes) {
  if (!ready_) return false;
  deflateReset(&zlib_);
  compressed_.resize(deflateBound(&zlib_, bytes.size()));
  zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zlib_.avail_in = static_cast<uInt>(bytes.size());
  zlib_.next_out = reinterpret_cast<Bytef*>(compressed_.data());
  zlib_.avail_out = static_cast<uInt>(compressed_.size());
  bool ok = deflate(&zlib_, Z_FINISH) == Z_STREAM_END;
  compressed_.resize(zlib_.total_out);
  return ok;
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
