#include "programs/prnview/prnview.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/options.h"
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

std::string Pages(int64_t count) {
  return std::to_string(count) + (count == 1 ? " page" : " pages");
}

// One run, from the opened input to the files in place.
class Run {
 public:
  Run(ToolHost& host, const Options& options, ByteSource& input)
      : host_(host), options_(options), input_(input) {}

  int Go() {
    if (!Prepare()) return kExitFailed;
    Read();
    if (!failed_ && !options_.pages.empty()) {
      int64_t last = 0;
      for (const PageRange& range : options_.pages) last = std::max(last, range.last);
      if (last > pages_) {
        Say("there is no page " + std::to_string(last) + "; the stream printed " + Pages(pages_));
        failed_ = true;
      }
    }
    if (!failed_ && pdf_) {
      DosResult<Done> written = pdf_->Finish();
      if (!written.Ok()) {
        Say("writing " + OutputName() + ": " + written.reason);
        failed_ = true;
      }
    }
    if (!failed_ && batch_) {
      DosResult<Done> committed = batch_->Commit();
      if (!committed.Ok()) {
        Say("cannot put the output in place: " + Shown(committed.reason));
        failed_ = true;
      }
    }
    if (!failed_) TellPages();
    return failed_ ? kExitFailed : kExitOk;
  }

 private:
  std::ostream& Errors() { return host_.Errors(); }
  void Say(const std::string& message) { Errors() << "prnview: " << message << "\n"; }

  std::string OutputName() const {
    return ToStandardOutput(options_) ? "standard output" : Shown(options_.output);
  }

  void WriteFailed(const std::string& name, const std::string& reason) {
    Say("writing " + name + ": " + reason);
    failed_ = true;
  }

  // Fonts, and the output of a PDF or of text, before anything is read:
  // a name that cannot be created stops the run at once.
  bool Prepare() {
    if (!ToStandardOutput(options_)) batch_ = host_.NewFileBatch();
    if (options_.format != OutputFormat::kText) {
      DosResult<std::unique_ptr<FontSet>> fonts = FontSet::Load();
      if (!fonts.Ok()) {
        Say(fonts.reason);
        return false;
      }
      fonts_ = std::move(fonts.value);
    }
    if (options_.format == OutputFormat::kPng) return true;
    ByteOutput* out = &host_.StandardOutput();
    if (batch_) {
      DosResult<ByteOutput*> added = batch_->Add(options_.output);
      if (!added.Ok()) {
        Say("cannot create " + Shown(options_.output) + ": " + added.reason);
        return false;
      }
      out = added.value;
    } else if (options_.format == OutputFormat::kText && host_.OutputIsTerminal()) {
      bold_ = true;
      pager_ = host_.OpenPager();
      if (pager_) out = pager_.get();
    }
    out_ = out;
    if (options_.format == OutputFormat::kPdf) pdf_ = std::make_unique<PdfWriter>(*out, *fonts_);
    return true;
  }

  void TakePage(Page& page) {
    ++pages_;
    if (failed_ || stopped_ || !PageChosen(options_, page.number)) return;
    if (page.past_edge > 0)
      Say("page " + std::to_string(page.number) + ", line " +
          std::to_string(page.past_edge_line + 1) + ": " + std::to_string(page.past_edge) +
          (page.past_edge == 1 ? " character falls" : " characters fall") +
          " past the paper's right edge");
    ++written_;
    if (options_.format == OutputFormat::kPng) return WritePicture(page);
    // A failed write of the PDF is told at its end.
    if (options_.format == OutputFormat::kPdf) return pdf_->Add(std::move(page));
    DosResult<Done> written = out_->Write(PageAsText(page, bold_));
    if (written.Ok()) return;
    // A pager that the user quit wants no more, and that is no failure.
    if (pager_) {
      stopped_ = true;
      return;
    }
    WriteFailed(OutputName(), written.reason);
  }

  void WritePicture(const Page& page) {
    std::string name = "standard output";
    ByteOutput* out = &host_.StandardOutput();
    if (batch_) {
      std::string path =
          SinglePage(options_) ? options_.output : NumberedName(options_.output, page.number);
      name = Shown(path);
      DosResult<ByteOutput*> added = batch_->Add(path);
      if (!added.Ok()) {
        Say("cannot create " + name + ": " + added.reason);
        failed_ = true;
        return;
      }
      out = added.value;
    }
    if (first_picture_.empty()) first_picture_ = name;
    last_picture_ = name;
    Watched watched(*out);
    DosResult<Done> written = WritePng(page, options_.resolution, *fonts_, watched);
    if (written.Ok()) return;
    if (watched.Failed()) return WriteFailed(name, watched.Reason());
    Say(written.reason.empty()
            ? "page " + std::to_string(page.number) + " cannot be drawn as a picture"
            : written.reason);
    failed_ = true;
  }

  void Read() {
    PageSetup setup;
    if (options_.paper) {
      setup.paper = *options_.paper;
      setup.paper_sets_height = true;
    }
    PageBuilder builder(setup, [this](Page& page) { TakePage(page); });
    UnknownReport unknown(Errors());
    StreamReader reader(options_.kind, [&](const Command& c) {
      if (c.op == Op::kUnknown) unknown.Note(c, reader.Kind());
      builder.Take(c);
    });
    // The kind is told before any page, so the note stands first.
    bool assumption_told = false;
    std::string buffer(kReadSize, '\0');
    while (!failed_ && !stopped_) {
      DosResult<std::size_t> got = input_.Read(buffer.data(), buffer.size());
      if (!got.Ok()) {
        Say("reading " +
            (options_.input.empty() ? std::string("standard input") : Shown(options_.input)) +
            ": " + got.reason);
        failed_ = true;
        break;
      }
      if (got.value == 0) break;
      reader.Feed(std::string_view(buffer.data(), got.value));
      if (reader.KindAssumed() && !assumption_told) {
        Say("the stream does not start with a printer's set-up; "
            "it is read as an Epson FX's (--kind sets another)");
        assumption_told = true;
      }
    }
    reader.Finish();
    builder.Finish();
    unknown.Finish();
  }

  // Told only to a person watching: never into a pipe or a log.
  void TellPages() {
    if (!host_.ErrorsAreTerminal()) return;
    if (options_.format == OutputFormat::kText && ToStandardOutput(options_)) return;
    if (options_.format == OutputFormat::kPng) {
      if (written_ == 0) return Say("no page written");
      std::string names = first_picture_;
      if (written_ > 1) names += " ... " + last_picture_;
      return Say(Pages(written_) + " written to " + names);
    }
    // A PDF of a stream that printed nothing has one blank page.
    int64_t count =
        options_.format == OutputFormat::kPdf ? std::max<int64_t>(written_, 1) : written_;
    Say(Pages(count) + " written to " + OutputName());
  }

  ToolHost& host_;
  const Options& options_;
  ByteSource& input_;
  std::unique_ptr<FileBatch> batch_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<ByteOutput> pager_;
  ByteOutput* out_ = nullptr;  // of the PDF or the text
  std::unique_ptr<PdfWriter> pdf_;
  bool bold_ = false;
  bool failed_ = false;
  bool stopped_ = false;  // the reader of the text went away
  int64_t pages_ = 0;     // printed by the stream
  int64_t written_ = 0;   // chosen and written
  std::string first_picture_, last_picture_;
};

// Help and version on standard output, which may fail too.
int Answer(ToolHost& host, const std::string& text) {
  DosResult<Done> written = host.StandardOutput().Write(text);
  if (written.Ok()) return kExitOk;
  host.Errors() << "prnview: writing standard output: " << written.reason << "\n";
  return kExitFailed;
}

int Usage(ToolHost& host, const std::string& reason) {
  host.Errors() << "prnview: " << Shown(reason) << "\nTry 'prnview --help'.\n";
  return kExitUsage;
}

}  // namespace

std::string NumberedName(const std::string& path, int64_t page) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(page) + path.substr(dot);
}

std::string Shown(std::string_view text) {
  std::string shown;
  for (char code : HostTextToCp437(text)) shown += Cp437Utf8(static_cast<uint8_t>(code));
  return shown;
}

int RunPrnview(ToolHost& host, const std::vector<std::string>& args, const std::string& version) {
  DosResult<Options> parsed = ParseOptions(args);
  if (!parsed.Ok()) return Usage(host, parsed.reason);
  const Options& options = parsed.value;
  if (options.help) return Answer(host, HelpText());
  if (options.version) return Answer(host, version);
  if (options.input.empty() && host.InputIsTerminal())
    return Usage(host, "no printer file, and standard input is a terminal");
  DosResult<std::unique_ptr<ByteSource>> input = host.OpenInput(options.input);
  if (!input.Ok()) {
    host.Errors() << "prnview: cannot open " << Shown(options.input) << ": " << input.reason
                  << "\n";
    return kExitFailed;
  }
  // A printer pipe: Ctrl-C and the hang-up are the printing program's,
  // whose end closes the pipe; the pages that reached it are finished.
  if (options.input.empty() && host.InputIsPipe()) host.IgnoreInterruptAndHangUp();
  Run run(host, options, *input.value);
  return run.Go();
}
