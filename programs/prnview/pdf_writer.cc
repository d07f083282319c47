#include "programs/prnview/pdf_writer.h"

#include "programs/prnview/bit_image.h"
#include "programs/prnview/pdf_content.h"
#include "programs/prnview/pdf_images.h"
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

PdfWriter::~PdfWriter() { queue_.Stop(); }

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
  std::vector<PageImage> images = std::move(out.page.images);
  images.clear();
  images.swap(page.images);
  out.page = page;
  out.page.glyphs = std::move(glyphs);
  out.page.images = std::move(images);
  queue_.Add(std::move(out));
}

void PdfWriter::MakePage(const Page& page, PageOut& out) {
  out.content.clear();
  PageContent(page, fonts_, out.content);
  out.page_object = document_.NewObject();
  out.content_object = document_.NewObject();
  out.image_objects.clear();
  std::string images;
  for (std::size_t i = 0; i < page.images.size(); ++i) {
    int object = ImageIsWhole(page.images[i]) ? document_.NewObject() : 0;
    out.image_objects.push_back(object);
    if (object) images += ' ' + ImageName(i) + ' ' + Reference(object);
  }
  std::string& head = out.dictionary;
  head = "<< /Type /Page /Parent " + Reference(PdfDocument::kPageTree) + " /MediaBox [0 0 ";
  PdfNumber(head, page.paper.width);
  head += ' ';
  PdfNumber(head, page.paper.height);
  head += "] /Resources << /Font <<" + fonts_.Resources() + " >>";
  if (!images.empty()) head += " /XObject <<" + images + " >>";
  head += " >> /Contents " + Reference(out.content_object) + " >>\nendobj\n";
}

void PdfWriter::WritePage(PageOut& out) {
  if (document_.Failed()) return;
  pages_.push_back(out.page_object);
  document_.StartObject(out.page_object);
  document_.Put(out.dictionary);
  streams_.Write(out.content_object, "", out.content);
  for (std::size_t i = 0; i < out.image_objects.size(); ++i)
    if (out.image_objects[i]) WriteImage(streams_, out.image_objects[i], out.page.images[i]);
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
