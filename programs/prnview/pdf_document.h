#ifndef PROGRAMS_PRNVIEW_PDF_DOCUMENT_H_
#define PROGRAMS_PRNVIEW_PDF_DOCUMENT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_output.h"
#include "platform/dos.h"

// The frame of a PDF: numbered objects written one after another through
// an output, then the page tree, the cross-reference table and the
// trailer. Bytes are gathered and handed to the output in large pieces.
// The first failure, of the output or of a part that makes an object,
// is kept; after it nothing more is written.
class PdfDocument {
 public:
  // Writes the header, the catalog and the document's information.
  explicit PdfDocument(ByteOutput& file);

  int NewObject();
  // Starts object `object`, whose bytes follow through Put.
  void StartObject(int object);
  void Put(std::string_view bytes);
  // The page tree of `pages`, the cross-reference and the trailer.
  void Finish(const std::vector<int>& pages);

  // A failure of a part: kept if it is the first.
  void Fail(int code, const std::string& reason);
  bool Failed() const { return failed_; }
  int ErrorCode() const { return error_code_; }
  const std::string& Error() const { return error_; }

  // The objects at fixed numbers.
  static constexpr int kCatalog = 1;
  static constexpr int kPageTree = 2;
  static constexpr int kInfo = 3;

 private:
  void Flush();

  ByteOutput& file_;
  std::string out_;          // bytes not yet handed to the file
  uint64_t written_ = 0;     // bytes of the document before out_
  int objects_ = 0;          // the last object number given out
  std::vector<uint64_t> offsets_;  // of each object written, by number (0 unused)
  bool failed_ = false;
  int error_code_ = kDosOk;
  std::string error_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_DOCUMENT_H_
