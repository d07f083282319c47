#include "programs/prnview/prnview.h"

#include <memory>
#include <optional>
#include <string_view>

#include "programs/prnview/chosen_pages.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/imposition.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/page_sink.h"
#include "programs/prnview/page_writers.h"
#include "programs/prnview/printer_language.h"
#include "programs/prnview/unknown_report.h"

namespace {

// The most that one read takes. Sequences may be cut at a block's end, since StreamReader keeps
// the open part for the next Feed.
constexpr std::size_t kReadSize = 64 * 1024;

// prnview's messages on standard error, one "prnview: " line each.
class StandardErrorLog : public MessageLog {
 public:
  explicit StandardErrorLog(std::ostream& errors) : errors_(errors) {}
  void Tell(MessageLevel, const std::string& text) override {
    errors_ << "prnview: " << text << "\n";
  }

 private:
  std::ostream& errors_;
};

// The paper the stream is laid out for: continuous labels an inch apart
// as wide as a sheet's label, the --paper, or the stream's own length.
PageSetup FormSetupOf(const Options& options) {
  PageSetup setup;
  if (options.label_sheet) {
    setup.paper = {options.label_sheet->label.width, kPointsPerInch};
    setup.paper_sets_height = true;
  } else if (options.paper) {
    setup.paper = *options.paper;
    setup.paper_sets_height = true;
    setup.envelopes = IsEnvelope(*options.paper);
  }
  return setup;
}

SheetSetup SheetSetupOf(const Options& options) {
  SheetSetup setup;
  setup.sheet = options.sheet;
  setup.margins = options.margins;
  setup.envelope_top = options.envelope_top;
  setup.labels = options.label_sheet;
  setup.start_label = options.start_label;
  return setup;
}

// One run, from the opened input to the files in place: the reader plays
// the stream onto forms, which go their way to the writer (page_sink.h).
class Run {
 public:
  Run(ToolHost& host, const Options& options, ByteSource& input, MessageLog& log)
      : host_(host), options_(options), input_(input), log_(log) {}

  int Go() {
    std::unique_ptr<PageWriter> writer = Prepare();
    if (!writer) return kExitFailed;
    // Forms in, sheets out; -p chooses among the sheets, the pages of the
    // output.
    ChosenPages sheets(options_, log_, *writer);
    Imposition forms(SheetSetupOf(options_), log_, sheets);
    if (!Read(forms)) return kExitFailed;
    DosResult<Done> finished = forms.Finish();
    if (!finished.Ok()) return Failed(finished.reason);
    if (batch_) {
      DosResult<Done> committed = batch_->Commit();
      if (!committed.Ok())
        return Failed("cannot put the output in place: " + Shown(committed.reason));
    }
    TellPages(writer->Written());
    return kExitOk;
  }

 private:
  int Failed(const std::string& message) {
    log_.Tell(MessageLevel::kError, message);
    return kExitFailed;
  }

  std::string OutputName() const {
    return ToStandardOutput(options_) ? "standard output" : Shown(options_.output);
  }

  // Fonts, and the output of a PDF or of text, before anything is read:
  // a name that cannot be created stops the run at once.
  std::unique_ptr<PageWriter> Prepare() {
    // The input is never written over, nor removed as an earlier page.
    if (!ToStandardOutput(options_)) {
      batch_ = host_.NewFileBatch();
      batch_->Protect(input_.Identity());
    } else if (host_.OutputIdentity().SameFileAs(input_.Identity())) {
      Failed("standard output is the input file" +
             (options_.input.empty() ? std::string() : ", " + Shown(options_.input)));
      return nullptr;
    }
    if (options_.format != OutputFormat::kText) {
      DosResult<std::unique_ptr<FontSet>> fonts = FontSet::Load();
      if (!fonts.Ok()) {
        Failed(fonts.reason);
        return nullptr;
      }
      fonts_ = std::move(fonts.value);
      for (const std::string& missing : fonts_->MissingFaces())
        log_.Tell(MessageLevel::kWarning, missing);
    }
    if (options_.format == OutputFormat::kPng)
      return PngWriter({batch_.get(), &host_.StandardOutput(), options_.output,
                        SinglePage(options_) != 0},
                       options_.resolution, *fonts_);
    ByteOutput* out = &host_.StandardOutput();
    bool bold = false;
    if (batch_) {
      DosResult<ByteOutput*> added = batch_->Add(options_.output);
      if (!added.Ok()) {
        Failed("cannot create " + Shown(options_.output) + ": " + added.reason);
        return nullptr;
      }
      out = added.value;
    } else if (options_.format == OutputFormat::kText && host_.OutputIsTerminal()) {
      bold = true;
      pager_ = host_.OpenPager();
      if (pager_) out = pager_.get();
    }
    if (options_.format == OutputFormat::kPdf) return PdfPagesWriter(*out, OutputName(), *fonts_);
    return TextWriter(*out, OutputName(), bold, pager_ != nullptr);
  }

  // The stream played onto forms; false after a failed read.
  bool Read(PageSink& forms) {
    PageBuilder builder(FormSetupOf(options_), IntoSink(forms));
    UnknownReport unknown(log_);
    StreamReader reader(options_.kind, [&](const Command& c) {
      if (c.op == Op::kUnknown) unknown.Note(c, reader.Kind());
      builder.Take(c);
    });
    // The kind is told before any page, so the note stands first.
    bool assumption_told = false;
    std::string buffer(kReadSize, '\0');
    while (forms.Taking()) {
      DosResult<std::size_t> got = input_.Read(buffer.data(), buffer.size());
      if (!got.Ok()) {
        Failed("reading " +
               (options_.input.empty() ? std::string("standard input") : Shown(options_.input)) +
               ": " + got.reason);
        return false;
      }
      if (got.value == 0) break;
      reader.Feed(std::string_view(buffer.data(), got.value));
      if (reader.KindAssumed() && !assumption_told) {
        log_.Tell(MessageLevel::kInfo,
                  "the stream does not start with a printer's set-up; "
                  "it is read as an Epson FX's (--kind sets another)");
        assumption_told = true;
      }
    }
    reader.Finish();
    builder.Finish();
    unknown.Finish();
    return true;
  }

  // Told only to a person watching: never into a pipe or a log.
  void TellPages(const WrittenPages& written) {
    if (!host_.ErrorsAreTerminal()) return;
    if (options_.format == OutputFormat::kText && ToStandardOutput(options_)) return;
    if (written.count == 0) return log_.Tell(MessageLevel::kInfo, "no page written");
    std::string names = written.first;
    if (written.count > 1 && written.last != written.first) names += " ... " + written.last;
    log_.Tell(MessageLevel::kInfo, Pages(written.count) + " written to " + names);
  }

  ToolHost& host_;
  const Options& options_;
  ByteSource& input_;
  MessageLog& log_;
  std::unique_ptr<FileBatch> batch_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<ByteOutput> pager_;
};

// Help and version on standard output, which may fail too.
int Answer(ToolHost& host, const std::string& text) {
  DosResult<Done> written = host.StandardOutput().Write(text);
  if (written.Ok()) return kExitOk;
  host.Errors() << "prnview: writing standard output: " << written.reason << "\n";
  return kExitFailed;
}

int Usage(ToolHost& host, const std::string& reason) {
  // The reason can quote what was typed, so it passes through Shown before it reaches the
  // terminal.
  host.Errors() << "prnview: " << Shown(reason) << "\nTry 'prnview --help'.\n";
  return kExitUsage;
}

}  // namespace

int ConvertStream(ToolHost& host, const Options& options, MessageLog& log) {
  DosResult<std::unique_ptr<ByteSource>> input = host.OpenInput(options.input);
  if (!input.Ok()) {
    log.Tell(MessageLevel::kError, "cannot open " + Shown(options.input) + ": " + input.reason);
    return kExitFailed;
  }
  Run run(host, options, *input.value, log);
  return run.Go();
}

int RunPrnview(ToolHost& host, const std::vector<std::string>& args, const std::string& version) {
  DosResult<Options> parsed = ParseOptions(args);
  if (!parsed.Ok()) return Usage(host, parsed.reason);
  const Options& options = parsed.value;
  if (options.help) return Answer(host, HelpText());
  if (options.version) return Answer(host, version);
  if (options.input.empty() && host.InputIsTerminal())
    return Usage(host, "no printer file, and standard input is a terminal");
  // A PDF or a picture on the screen is a screenful of binary bytes.
  if (options.format != OutputFormat::kText && ToStandardOutput(options) && host.OutputIsTerminal())
    return Usage(host, std::string(options.format == OutputFormat::kPdf ? "a PDF" : "a PNG picture") +
                           " is not written to a terminal: give -o FILE, or send standard "
                           "output to a file or a pipe");
  // A printer pipe: Ctrl-C and the hang-up are the printing program's,
  // whose end closes the pipe; the pages that reached it are finished.
  if (options.input.empty() && host.InputIsPipe()) host.IgnoreInterruptAndHangUp();
  StandardErrorLog log(host.Errors());
  return ConvertStream(host, options, log);
}
