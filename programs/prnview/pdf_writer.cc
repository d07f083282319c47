#include "programs/prnview/pdf_writer.h"

#include "programs/prnview/pdf_content.h"
#include "programs/prnview/pdf_syntax.h"

namespace {

// Pages handed to the writing thread at once, and the most that wait:
// enough to even out the two threads.
constexpr std::size_t kBatch = 4;
constexpr std::size_t kQueued = 8;

}  // namespace

PdfWriter::PdfWriter(ByteOutput& file, FontSet& fonts)
    : document_(file), streams_(document_), fonts_(document_, fonts), queue_(
          [this](PageOut& out) {
            MakePage(out.page, out);
            WritePage(out);
          },
          kBatch, kQueued) {
  failed_ = document_.Failed();
}

PdfWriter::~PdfWriter() { queue_.Finish(); }

void PdfWriter::Add(const Page& page) {
  if (failed_) return;
  PageOut out = queue_.Spare();
  // Into the memory a page written before held, so that copying costs
  // no allocation.
  out.page = page;
  queue_.Add(std::move(out));
}

void PdfWriter::Add(Page&& page) {
  if (failed_) return;
  PageOut out = queue_.Spare();
  // The glyphs change hands instead of being copied; the page gets the
  // memory of a page written before, empty, to be filled again.
  std::vector<Glyph> glyphs = std::move(out.page.glyphs);
  glyphs.clear();
  glyphs.swap(page.glyphs);
  out.page = page;
  out.page.glyphs = std::move(glyphs);
  queue_.Add(std::move(out));
}

void PdfWriter::MakePage(const Page& page, PageOut& out) {
  out.content.clear();
  PageContent(page, fonts_, out.content);
  out.page_object = document_.NewObject();
  out.content_object = document_.NewObject();
  std::string& head = out.dictionary;
  head = "<< /Type /Page /Parent " + Reference(PdfDocument::kPageTree) + " /MediaBox [0 0 ";
  PdfNumber(head, page.paper.width);
  head += ' ';
  PdfNumber(head, page.paper.height);
  head += "] /Resources << /Font <<" + fonts_.Resources();
  head += " >> >> /Contents " + Reference(out.content_object) + " >>\nendobj\n";
}

void PdfWriter::WritePage(PageOut& out) {
  if (document_.Failed()) return;
  pages_.push_back(out.page_object);
  document_.StartObject(out.page_object);
  document_.Put(out.dictionary);
  streams_.Write(out.content_object, "", out.content);
  if (document_.Failed()) failed_ = true;
}

DosResult<Done> PdfWriter::Finish() {
  queue_.Finish();
  if (pages_.empty()) {
    // A stream that printed nothing still gives a whole document.
    Page blank;
    blank.paper = kLetter;
    PageOut out;
    MakePage(blank, out);
    WritePage(out);
  }
  fonts_.Write(streams_);
  document_.Finish(pages_);
  if (document_.Failed()) return DosFailure<Done>(document_.ErrorCode(), document_.Error());
  return {};
}
