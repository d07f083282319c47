/*
 * Gathers the bytes of a PDF, hands them on in pieces of 64 KB or more until the last, and notes
 * where each object begins for the cross-reference table. A caller takes a number from NewObject,
 * opens it with StartObject, puts the bytes through endobj, and calls Finish once, last. Nothing
 * reaches the file before the first flush, so an early failure leaves it untouched.
 */
#include "programs/prnview/pdf_document.h"

#include "programs/prnview/pdf_syntax.h"

namespace {

constexpr std::size_t kWriteSize = 64 * 1024;

}  // namespace

PdfDocument::PdfDocument(ByteOutput& file) : file_(file) {
  // Numbers 1 to 3 are fixed, so NewObject gives out 4 first.
  objects_ = kInfo;
  out_.reserve(2 * kWriteSize);
  // The binary comment tells file transfers that the document is binary.
  Put("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
  StartObject(kCatalog);
  Put("<< /Type /Catalog /Pages " + Reference(kPageTree) + " >>\nendobj\n");
  StartObject(kInfo);
  Put("<< /Creator (prnview) /Producer (prnview) >>\nendobj\n");
}

int PdfDocument::NewObject() { return ++objects_; }

void PdfDocument::StartObject(int object) {
  if (offsets_.size() <= static_cast<std::size_t>(object)) offsets_.resize(object + 1);
  // The sum stays right across a flush, which moves the count from out_ to written_.
  offsets_[object] = written_ + out_.size();
  Put(std::to_string(object) + " 0 obj\n");
}

void PdfDocument::Put(std::string_view bytes) {
  out_ += bytes;
  if (out_.size() >= kWriteSize) Flush();
}

void PdfDocument::Fail(int code, const std::string& reason) {
  if (failed_) return;
  failed_ = true;
  error_code_ = code;
  error_ = reason;
}

void PdfDocument::Flush() {
  // After a failure the bytes are still counted and dropped, so that the buffer does not grow.
  if (!failed_ && !out_.empty()) {
    DosResult<Done> written = file_.Write(out_);
    if (!written.Ok()) Fail(written.error, written.reason);
  }
  written_ += out_.size();
  out_.clear();
}

void PdfDocument::Finish(const std::vector<int>& pages) {
  StartObject(kPageTree);
  std::string kids = "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [";
  for (int page : pages) {
    kids += ' ' + Reference(page);
    if (kids.size() >= kWriteSize) {
      Put(kids);
      kids.clear();
    }
  }
  Put(kids + " ] >>\nendobj\n");
  offsets_.resize(objects_ + 1);
  // Taken before any of the table is put: startxref must give its first byte.
  uint64_t table = written_ + out_.size();
  std::string xref = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  // Each entry its offset in ten digits, the table's fixed width.
  char entry[] = "0000000000 00000 n \n";
  for (std::size_t object = 1; object < offsets_.size(); ++object) {
    uint64_t offset = offsets_[object];
    // Filled from the right: 1234 becomes 0000001234.
    for (int digit = 9; digit >= 0; --digit, offset /= 10)
      entry[digit] = static_cast<char>('0' + offset % 10);
    xref.append(entry, sizeof entry - 1);
    if (xref.size() >= kWriteSize) {
      Put(xref);
      xref.clear();
    }
  }
  Put(xref + "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " +
      Reference(kCatalog) + " /Info " + Reference(kInfo) + " >>\nstartxref\n" +
      std::to_string(table) + "\n%%EOF\n");
  Flush();
}
