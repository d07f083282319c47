#include "programs/prnview/page_writers.h"

#include <utility>

#include "platform/program_end.h"
#include "programs/prnview/message_log.h"
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/text_pages.h"

namespace {

DosResult<Done> WriteFailure(const std::string& name, const std::string& reason) {
  return DosFailure<Done>(kDiskWriteError, "writing " + name + ": " + reason);
}

class TextPages : public PageWriter {
 public:
  TextPages(ByteOutput& out, std::string name, bool bold, bool to_pager)
      : out_(out), name_(std::move(name)), bold_(bold), to_pager_(to_pager) {
    written_.first = written_.last = name_;
  }

  void Take(Page& page) override {
    if (!Taking()) return;
    ++written_.count;
    DosResult<Done> written = out_.Write(PageAsText(page, bold_));
    if (written.Ok()) return;
    stopped_ = true;
    // A pager that the user quit wants no more, and that is no failure.
    if (!to_pager_) failure_ = WriteFailure(name_, written.reason);
  }
  bool Taking() const override { return !stopped_; }
  DosResult<Done> Finish() override { return failure_; }

 private:
  ByteOutput& out_;
  std::string name_;
  bool bold_;
  bool to_pager_;
  bool stopped_ = false;
  DosResult<Done> failure_;
};

class PdfPages : public PageWriter {
 public:
  PdfPages(ByteOutput& out, std::string name, FontSet& fonts)
      : name_(std::move(name)), pdf_(out, fonts) {
    written_.first = written_.last = name_;
  }

  void Take(Page& page) override {
    ++written_.count;
    pdf_.Add(std::move(page));
  }
  bool Taking() const override { return true; }
  DosResult<Done> Finish() override {
    DosResult<Done> finished = pdf_.Finish();
    if (!finished.Ok())
      return DosFailure<Done>(finished.error, "writing " + name_ + ": " + finished.reason);
    // A PDF of a stream that printed nothing has one blank page.
    written_.count = std::max<int64_t>(written_.count, 1);
    return {};
  }

 private:
  std::string name_;
  PdfWriter pdf_;
};

// An output that keeps its first failure, for the message after a writer
// that tells only that it failed (cairo's picture writer).
class Watched : public ByteOutput {
 public:
  explicit Watched(ByteOutput& out) : out_(out) {}
  DosResult<Done> Write(std::string_view bytes) override {
    DosResult<Done> result = out_.Write(bytes);
    if (!result.Ok() && failure_.Ok()) failure_ = result;
    return result;
  }
  bool Failed() const { return !failure_.Ok(); }
  const std::string& Reason() const { return failure_.reason; }

 private:
  ByteOutput& out_;
  DosResult<Done> failure_;
};

// Where a page's number goes into `path`: before the extension of its
// last part, or at its end.
std::size_t NumberPlace(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
}

// Whether `candidate` is a numbered page of `path`, as NumberedName
// makes it: "out-3.png" of "out.png", but not "out-03.png" or "out-.png".
bool IsNumberedName(const std::string& path, const std::string& candidate) {
  std::size_t place = NumberPlace(path);
  std::string_view stem(path.data(), place), extension(path.data() + place, path.size() - place);
  std::string_view name = candidate;
  if (name.size() <= stem.size() + 1 + extension.size() || !name.starts_with(stem) ||
      name[stem.size()] != '-' || !name.ends_with(extension))
    return false;
  std::string_view number = name.substr(stem.size() + 1);
  number.remove_suffix(extension.size());
  return number[0] != '0' && number.find_first_not_of("0123456789") == std::string_view::npos;
}

class PngPages : public PageWriter {
 public:
  // The numbered pages of an earlier printout that this one does not
  // write again go when its own take their names, so that the pages
  // there are this printout's alone.
  PngPages(const PngTarget& target, int resolution, FontSet& fonts)
      : target_(target), resolution_(resolution), fonts_(fonts) {
    if (target_.batch && !target_.single)
      target_.batch->RemoveAtCommit(target_.path, [path = target_.path](const std::string& name) {
        return IsNumberedName(path, name);
      });
  }

  void Take(Page& page) override {
    if (!Taking()) return;
    std::string name = "standard output";
    ByteOutput* out = target_.out;
    if (target_.batch) {
      std::string path = target_.single ? target_.path : NumberedName(target_.path, page.number);
      name = Shown(path);
      DosResult<ByteOutput*> added = target_.batch->Add(path);
      if (!added.Ok()) {
        failure_ = DosFailure<Done>(added.error, "cannot create " + name + ": " + added.reason);
        return;
      }
      out = added.value;
    }
    if (written_.count++ == 0) written_.first = name;
    written_.last = name;
    Watched watched(*out);
    DosResult<Done> written = WritePng(page, resolution_, fonts_, watched);
    if (written.Ok()) return;
    if (watched.Failed()) {
      failure_ = WriteFailure(name, watched.Reason());
      return;
    }
    failure_ = DosFailure<Done>(
        written.error, written.reason.empty()
                           ? "page " + std::to_string(page.number) + " cannot be drawn as a picture"
                           : written.reason);
  }
  bool Taking() const override { return failure_.Ok(); }
  DosResult<Done> Finish() override { return failure_; }

 private:
  PngTarget target_;
  int resolution_;
  FontSet& fonts_;
  DosResult<Done> failure_;
};

}  // namespace

std::unique_ptr<PageWriter> TextWriter(ByteOutput& out, const std::string& name, bool bold,
                                       bool to_pager) {
  return std::make_unique<TextPages>(out, name, bold, to_pager);
}

std::unique_ptr<PageWriter> PdfPagesWriter(ByteOutput& out, const std::string& name,
                                           FontSet& fonts) {
  return std::make_unique<PdfPages>(out, name, fonts);
}

std::unique_ptr<PageWriter> PngWriter(const PngTarget& target, int resolution, FontSet& fonts) {
  return std::make_unique<PngPages>(target, resolution, fonts);
}

std::string NumberedName(const std::string& path, int64_t page) {
  std::size_t place = NumberPlace(path);
  return path.substr(0, place) + "-" + std::to_string(page) + path.substr(place);
}
