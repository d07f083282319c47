#include "programs/prnview/prnview.h"

#include <map>
#include <memory>
#include <string_view>

#include "programs/prnview/font_set.h"
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_writer.h"
#include "programs/prnview/printer_language.h"
#include "programs/prnview/text_pages.h"

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

// "ESC "q" (27 113)": the bytes as the printer manuals write them.
std::string Spelled(std::string_view bytes) {
  std::string named, codes;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (!named.empty()) named += ' ';
    if (byte == 27) {
      named += "ESC";
    } else if (byte > 32 && byte < 127) {
      named += '"';
      named += c;
      named += '"';
    } else {
      named += std::to_string(byte);
    }
    if (!codes.empty()) codes += ' ';
    codes += std::to_string(byte);
  }
  return named + " (" + codes + ")";
}

// Each unknown sequence is told once, where it first comes.
class UnknownReport {
 public:
  explicit UnknownReport(std::ostream& errors) : errors_(errors) {}
  void Note(const Command& c, PrinterKind kind) {
    std::string key = std::string(KindName(kind)) + '\0' + std::string(c.bytes);
    if (seen_[key]++ > 0) {
      ++repeats_;
      return;
    }
    errors_ << "prnview: offset " << c.offset << ": the " << KindName(kind)
            << " does not know " << Spelled(c.bytes) << "; it is left out\n";
  }
  void Finish() {
    if (repeats_ > 0)
      errors_ << "prnview: the unknown sequences above came " << repeats_
              << " more time" << (repeats_ == 1 ? "" : "s") << "\n";
  }

 private:
  std::ostream& errors_;
  std::map<std::string, long> seen_;
  long repeats_ = 0;
};

// Where the finished pages go for each output format.
class PageOutput {
 public:
  virtual ~PageOutput() = default;
  virtual bool Add(const Page& page) = 0;
  virtual bool Finish() = 0;
};

class TextOutput : public PageOutput {
 public:
  TextOutput(PreviewFile& out, bool bold) : out_(out), bold_(bold) {}
  bool Add(const Page& page) override { return out_.Write(PageAsText(page, bold_)); }
  bool Finish() override { return true; }

 private:
  PreviewFile& out_;
  bool bold_;
};

class PdfOutput : public PageOutput {
 public:
  PdfOutput(std::unique_ptr<PreviewFile> file, FontSet& fonts)
      : file_(std::move(file)), pdf_(*file_, fonts) {}
  bool Add(const Page& page) override {
    pdf_.Add(page);
    return true;
  }
  bool Finish() override { return pdf_.Finish() && file_->Commit(); }
  // The writer's reason (a font it could not embed, a failed write), else
  // the file's (it could not take its name).
  std::string Error() const { return pdf_.Error().empty() ? file_->Error() : pdf_.Error(); }

 private:
  std::unique_ptr<PreviewFile> file_;
  PdfWriter pdf_;
};

}  // namespace

std::string NumberedName(const std::string& path, int64_t page) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(page) + path.substr(dot);
}

int RunPrnview(const Options& options, RunPlaces& places) {
  std::ostream& errors = places.errors;
  std::string error;
  std::unique_ptr<FontSet> fonts;
  if (options.format != OutputFormat::kText) {
    fonts = FontSet::Load(error);
    if (!fonts) {
      errors << "prnview: " << error << "\n";
      return kExitFailed;
    }
  }
  std::unique_ptr<PageOutput> output;
  std::unique_ptr<PreviewFile> pdf_file;
  if (options.format == OutputFormat::kPdf) {
    pdf_file = places.files.Create(options.output, error);
    if (!pdf_file) {
      errors << "prnview: " << error << "\n";
      return kExitFailed;
    }
    output = std::make_unique<PdfOutput>(std::move(pdf_file), *fonts);
  } else if (options.format == OutputFormat::kText) {
    output = std::make_unique<TextOutput>(places.text, places.bold_text);
  }

  bool failed = false;
  bool stopped = false;  // the reader of the text went away
  int64_t pages = 0;
  auto take_page = [&](const Page& page) {
    ++pages;
    if (failed || stopped || (options.page && page.number != options.page)) return;
    if (page.past_edge > 0)
      errors << "prnview: page " << page.number << ", line " << page.past_edge_line + 1 << ": "
             << page.past_edge << " character" << (page.past_edge == 1 ? "" : "s")
             << " fall past the paper's right edge\n";
    if (options.format == OutputFormat::kPng) {
      std::string name = options.page ? options.output : NumberedName(options.output, page.number);
      std::unique_ptr<PreviewFile> file = places.files.Create(name, error);
      std::string why;
      if (!file || !WritePng(page, options.resolution, *fonts, *file, &why) || !file->Commit()) {
        errors << "prnview: " << (!file ? error : !why.empty() ? why : file->Error()) << "\n";
        failed = true;
      }
      return;
    }
    if (!output->Add(page)) stopped = true;
  };

  PageSetup setup;
  if (options.paper) {
    setup.paper = *options.paper;
    setup.paper_sets_height = true;
  }
  PageBuilder builder(setup, take_page);
  UnknownReport unknown(errors);
  StreamReader reader(options.kind, [&](const Command& c) {
    if (c.op == Op::kUnknown) unknown.Note(c, reader.Kind());
    builder.Take(c);
  });
  // The kind is told before any page, so the note stands first.
  bool assumption_told = false;
  std::string buffer(kReadSize, '\0');
  for (;;) {
    long got = places.input.Read(buffer.data(), buffer.size());
    if (got < 0) {
      errors << "prnview: " << places.input.Error() << "\n";
      failed = true;
      break;
    }
    if (got == 0) break;
    reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    if (reader.KindAssumed() && !assumption_told) {
      errors << "prnview: the stream does not start with a printer's set-up; "
                "it is read as an Epson FX's (--kind sets another)\n";
      assumption_told = true;
    }
    if (stopped || (failed && options.format == OutputFormat::kPng)) break;
  }
  reader.Finish();
  builder.Finish();
  unknown.Finish();
  if (output && !stopped && !output->Finish()) {
    auto* pdf = dynamic_cast<PdfOutput*>(output.get());
    errors << "prnview: " << (pdf ? pdf->Error() : "cannot write the pages") << "\n";
    failed = true;
  }
  if (!failed && options.page > pages) {
    errors << "prnview: there is no page " << options.page << "; the stream printed " << pages
           << " page" << (pages == 1 ? "" : "s") << "\n";
    failed = true;
  }
  return failed ? kExitFailed : kExitOk;
}
