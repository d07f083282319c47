#include "programs/prnview/cups_filter/cups_filter.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdio>

#include "programs/prnview/options.h"
#include "programs/prnview/prnview.h"

namespace {

// A job's options as libcups reads them.
class JobOptions {
 public:
  explicit JobOptions(const std::string& text)
      : count_(cupsParseOptions(text.c_str(), 0, &options_)) {}
  ~JobOptions() { cupsFreeOptions(count_, options_); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  // The option's value; nothing when the job does not give it.
  std::optional<std::string> Get(std::string_view name) const {
    const char* value = cupsGetOption(std::string(name).c_str(), count_, options_);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

 private:
  cups_option_t* options_ = nullptr;
  int count_ = 0;
};

// "209.9": a length with at most one decimal, as a size is written.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string written = text;
  if (written.ends_with(".0")) written.resize(written.size() - 2);
  return written;
}

// The paper of a size that the queue's PPD names: by the name where CUPS
// knows it, else by the PPD's own dimensions.
std::optional<std::string> PaperOfQueueSize(const std::string& name, const PpdPaper& queue) {
  if (std::optional<std::string> paper = PaperOfMedia(name)) return paper;
  auto size = queue.sizes.find(name);
  if (size == queue.sizes.end() || !size->second.width || !size->second.height)
    return std::nullopt;
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  return Decimal(*size->second.width * kMillimetresPerPoint) + "x" +
         Decimal(*size->second.height * kMillimetresPerPoint) + "mm";
}

// The paper of the job's options, as prnview's --paper, else the queue's
// default size; nothing for prnview's own default.
std::optional<std::string> PaperOf(const JobOptions& options, const PpdPaper& queue) {
  if (std::optional<std::string> paper = options.Get(kPaperOption)) return paper;
  // media may name a source or a type beside the size: "Env10,Manual".
  if (std::optional<std::string> media = options.Get("media")) {
    std::string_view rest = *media;
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      if (std::optional<std::string> paper = PaperOfMedia(rest.substr(0, comma))) return paper;
      rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
  }
  if (std::optional<std::string> size = options.Get("PageSize")) {
    if (std::optional<std::string> paper = PaperOfMedia(*size)) return paper;
  }
  if (queue.default_size.empty()) return std::nullopt;
  return PaperOfQueueSize(queue.default_size, queue);
}

std::string_view LevelName(MessageLevel level) {
  switch (level) {
    case MessageLevel::kInfo: return "INFO";
    case MessageLevel::kWarning: return "WARNING";
    case MessageLevel::kError: return "ERROR";
  }
  return "ERROR";
}

}  // namespace

DosResult<FilterJob> FilterJobOf(const std::vector<std::string>& argv) {
  if (argv.size() != 6 && argv.size() != 7)
    return DosFailure<FilterJob>(kDosInvalidParameter, "Usage: " + std::string(kFilterName) +
                                                           " job-id user title copies options [file]");
  return {kDosOk, FilterJob{argv[5], argv.size() == 7 ? argv[6] : ""}};
}

std::optional<std::string> PaperOfMedia(std::string_view media) {
  std::string name(media);
  const pwg_media_t* size = pwgMediaForPWG(name.c_str());
  if (size == nullptr) size = pwgMediaForPPD(name.c_str());
  if (size == nullptr) size = pwgMediaForLegacy(name.c_str());
  if (size == nullptr || size->pwg == nullptr) return std::nullopt;
  // A PWG name ends in its size, exact and with its unit: "..._4.125x9.5in".
  std::string_view pwg = size->pwg;
  std::string_view dimensions = pwg.substr(pwg.rfind('_') + 1);
  std::size_t by = dimensions.find('x');
  std::size_t unit = dimensions.find_first_not_of("0123456789.", by + 1);
  if (by == std::string_view::npos || unit == std::string_view::npos) return std::nullopt;
  std::string_view width = dimensions.substr(0, by);
  std::string_view height = dimensions.substr(by + 1, unit - by - 1);
  bool envelope = size->ppd != nullptr && std::string_view(size->ppd).starts_with("Env");
  if (envelope) std::swap(width, height);
  return std::string(width) + "x" + std::string(height) + std::string(dimensions.substr(unit));
}

std::vector<std::string> PrnviewWords(const FilterJob& job, const PpdPaper& queue) {
  std::vector<std::string> words = {"--format", "pdf", "-o", "-"};
  JobOptions options(job.options);
  if (std::optional<std::string> kind = options.Get(kKindOption))
    words.insert(words.end(), {"--kind", *kind});
  if (std::optional<std::string> paper = PaperOf(options, queue))
    words.insert(words.end(), {"--paper", *paper});
  const struct {
    std::string_view option;
    const char* word;
  } passed[] = {
      {kLabelSheetOption, "--label-sheet"},
      {kStartLabelOption, "--start-label"},
      {kEnvelopeTopOption, "--envelope-top"},
  };
  for (const auto& pass : passed)
    if (std::optional<std::string> value = options.Get(pass.option))
      words.insert(words.end(), {pass.word, *value});
  if (!job.file.empty()) words.insert(words.end(), {"--", job.file});
  return words;
}

void CupsLog::Tell(MessageLevel level, const std::string& text) {
  std::string line = "prnview: " + text;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  if (line.size() > kLongestMessage) line = line.substr(0, kLongestMessage) + " ...";
  out_ << LevelName(level) << ": " << line << "\n" << std::flush;
}

int RunCupsFilter(const std::vector<std::string>& argv, const std::string& ppd, ToolHost& host,
                  std::ostream& messages) {
  DosResult<FilterJob> job = FilterJobOf(argv);
  if (!job.Ok()) {
    messages << "ERROR: " + job.reason + "\n";
    return 1;
  }
  PpdPaper queue;
  if (!ppd.empty()) {
    DosResult<std::unique_ptr<ByteSource>> file = host.OpenInput(ppd);
    DosResult<std::string> text =
        file.Ok() ? ReadPpd(*file.value) : DosFailure<std::string>(file.error, file.reason);
    if (text.Ok())
      queue = PpdPaperOf(text.value);
    else
      messages << "WARNING: cannot read the queue's PPD " + Shown(ppd) + ": " + text.reason +
                      "; its default paper is not known\n";
  }
  std::vector<std::string> words = PrnviewWords(job.value, queue);
  std::string shown;
  for (const std::string& word : words) shown += " " + Shown(word);
  messages << "DEBUG: prnview" + shown + "\n";
  CupsLog log(messages);
  DosResult<Options> options = ParseOptions(words);
  if (!options.Ok()) {
    log.Tell(MessageLevel::kError, Shown(options.reason));
    return 1;
  }
  return ConvertStream(host, options.value, log) == kExitOk ? 0 : 1;
}
