#include "programs/prnview/pdf_writer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "programs/prnview/bit_image.h"
#include "programs/prnview/pdf_content.h"
#include "programs/prnview/pdf_images.h"
#include "programs/prnview/pdf_syntax.h"

namespace {

// Threads that make pages, beside the one that reads the stream: enough
// to keep up with it with one of them held up, few enough that on a busy
// machine they leave the reading thread its share.
constexpr std::size_t kMostThreads = 3;
// Pages handed on together, and the most batches made or waiting at a
// time, so that memory does not grow with the pages' number.
constexpr std::size_t kBatchPages = 2;
constexpr std::size_t kQueued = 32;

std::size_t Threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, kMostThreads);
}

}  // namespace

PdfWriter::PdfWriter(ByteOutput& file, FontSet& fonts)
    : document_(file),
      compressors_([] {
        // One for each thread, and one for the reading thread, which makes
        // pages too when the queue is full.
        std::vector<std::unique_ptr<StreamCompressor>> made(Threads() + 1);
        for (auto& compressor : made) compressor = std::make_unique<StreamCompressor>();
        return made;
      }()),
      unpacked_(compressors_.size()),
      streams_(document_, *compressors_[0]),
      fonts_(document_, fonts),
      queue_(
          [this](Batch& batch, std::size_t thread) {
            std::size_t made = 0;
            try {
              for (; made < batch.count; ++made)
                MakePage(batch.pages[made], *compressors_[thread], unpacked_[thread]);
            } catch (...) {
              // The pages after a failed one pass too, so that the
              // threads making later pages do not wait for them.
              for (std::size_t i = made + 1; i < batch.count; ++i) fonts_.Pass(batch.pages[i].order);
              throw;
            }
          },
          [this](Batch& batch) {
            for (std::size_t i = 0; i < batch.count; ++i) WritePage(batch.pages[i]);
          },
          compressors_.size() - 1, 1, kQueued, true) {
  for (const auto& compressor : compressors_)
    if (!compressor->Ready()) document_.Fail(kDosInvalidParameter, "cannot set up compression");
  failed_ = document_.Failed();
}

PdfWriter::~PdfWriter() { queue_.Stop(); }

PdfWriter::PageOut& PdfWriter::NextPage() {
  if (filling_.count == kBatchPages) {
    Batch full = std::exchange(filling_, Batch{});
    queue_.Add(std::move(full));
    // The memory of a batch written before.
    filling_ = queue_.Spare();
    filling_.count = 0;
  }
  if (filling_.pages.size() == filling_.count) filling_.pages.emplace_back();
  PageOut& out = filling_.pages[filling_.count++];
  out.order = added_++;
  return out;
}

void PdfWriter::Add(const Page& page) {
  Page copy = page;
  Add(std::move(copy));
}

void PdfWriter::Add(Page&& page) {
  if (failed_) return;
  PageOut& out = NextPage();
  // The glyphs go packed, into the memory of a page written before; the
  // page keeps its own, to be filled again by this thread while that
  // memory is still at hand. They are packed where this thread packs
  // every page, and copied whole: stored one by one into memory another
  // thread read last, each store would wait for that memory.
  PackGlyphs(page.glyphs, packing_);
  out.glyphs = packing_;
  std::vector<Glyph> glyphs = std::move(page.glyphs);
  glyphs.clear();
  // The images change hands instead of being copied; the page gets the
  // memory of a page written before, empty.
  std::vector<PageImage> images = std::move(out.page.images);
  images.clear();
  out.page = std::move(page);
  page.glyphs = std::move(glyphs);
  page.images = std::move(images);
  page.rules.clear();
}

void PdfWriter::MakePage(PageOut& out, StreamCompressor& compressor,
                         std::vector<Glyph>& glyphs) {
  // The page passes whatever happens, so that the pages after it go on.
  try {
    out.content.clear();
    if (!failed_) {
      UnpackGlyphs(out.glyphs, glyphs);
      out.page.glyphs.swap(glyphs);
      PageContent(out.page, fonts_, out.content, out.order);
      out.page.glyphs.swap(glyphs);
    }
  } catch (...) {
    fonts_.Pass(out.order);
    throw;
  }
  out.fonts = fonts_.Pass(out.order);
  if (failed_) return;
  compressor.Compress(out.content, out.content_stream);
  out.images.resize(out.page.images.size());
  for (std::size_t i = 0; i < out.page.images.size(); ++i)
    if (ImageIsWhole(out.page.images[i])) ImageStream(out.page.images[i], compressor, out.images[i]);
}

void PdfWriter::WritePage(PageOut& out) {
  if (document_.Failed()) return;
  // A page names the fonts that it and the pages before it drew from,
  // which get their objects first.
  fonts_named_ = std::max(fonts_named_, out.fonts);
  const std::string& fonts = fonts_.Resources(fonts_named_);
  const Page& page = out.page;
  int page_object = document_.NewObject();
  int content_object = document_.NewObject();
  std::vector<int> image_objects(page.images.size());
  std::string images;
  for (std::size_t i = 0; i < page.images.size(); ++i) {
    if (!ImageIsWhole(page.images[i])) continue;
    image_objects[i] = document_.NewObject();
    images += ' ' + ImageName(i) + ' ' + Reference(image_objects[i]);
  }
  std::string head = "<< /Type /Page /Parent " + Reference(PdfDocument::kPageTree) +
                     " /MediaBox [0 0 ";
  PdfNumber(head, page.paper.width);
  head += ' ';
  PdfNumber(head, page.paper.height);
  head += "] /Resources << /Font <<" + fonts + " >>";
  if (!images.empty()) head += " /XObject <<" + images + " >>";
  head += " >> /Contents " + Reference(content_object) + " >>\nendobj\n";

  pages_.push_back(page_object);
  document_.StartObject(page_object);
  document_.Put(head);
  streams_.Write(content_object, out.content_stream);
  for (std::size_t i = 0; i < image_objects.size(); ++i)
    if (image_objects[i]) streams_.Write(image_objects[i], out.images[i]);
  if (document_.Failed()) failed_ = true;
}

DosResult<Done> PdfWriter::Finish() {
  if (filling_.count > 0 && !failed_) queue_.Add(std::exchange(filling_, Batch{}));
  queue_.Finish();
  if (pages_.empty() && !document_.Failed()) {
    // A stream that printed nothing still gives a whole document.
    PageOut out;
    out.page.paper = kLetter;
    out.order = added_;
    std::vector<Glyph> glyphs;
    MakePage(out, *compressors_[0], glyphs);
    WritePage(out);
  }
  fonts_.Write(streams_);
  document_.Finish(pages_);
  if (document_.Failed()) return DosFailure<Done>(document_.ErrorCode(), document_.Error());
  return {};
}
