#include "programs/prnview/cups_filter/cups_filter.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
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

// "209.9": a length with at most `decimals` decimals, as a size is
// written.
std::string Decimal(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string written = text;
  if (written.find('.') != std::string::npos) {
    while (written.ends_with('0')) written.pop_back();
    if (written.ends_with('.')) written.pop_back();
  }
  return written;
}

const pwg_media_t* MediaNamed(const std::string& name) {
  const pwg_media_t* size = pwgMediaForPWG(name.c_str());
  if (size == nullptr) size = pwgMediaForPPD(name.c_str());
  if (size == nullptr) size = pwgMediaForLegacy(name.c_str());
  return size;
}

bool IsEnvelope(const pwg_media_t* size) {
  return size != nullptr && size->ppd != nullptr && std::string_view(size->ppd).starts_with("Env");
}

// What the queue's PPD says of the size `name` (its own keyword, or the
// keyword CUPS gives a PWG or IPP name); nothing when it does not know it.
const PpdSize* QueueSize(const std::string& name, const PpdPaper& queue) {
  auto size = queue.sizes.find(name);
  if (size != queue.sizes.end()) return &size->second;
  const pwg_media_t* media = MediaNamed(name);
  if (media == nullptr || media->ppd == nullptr) return nullptr;
  size = queue.sizes.find(media->ppd);
  return size == queue.sizes.end() ? nullptr : &size->second;
}

// The sheet of a size that the job or the queue names, as prnview's
// --sheet: by the name where CUPS knows it, else by the PPD's own
// dimensions.
std::optional<std::string> SheetOf(const std::string& name, const PpdPaper& queue) {
  if (std::optional<std::string> sheet = PaperOfMedia(name)) return sheet;
  const PpdSize* size = QueueSize(name, queue);
  if (size == nullptr || !size->width || !size->height) return std::nullopt;
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  return Decimal(*size->width * kMillimetresPerPoint) + "x" +
         Decimal(*size->height * kMillimetresPerPoint) + "mm";
}

// The part of the sheet `name` that the printer cannot print on, as
// prnview's --margins ("36,18,36,18pt": top, right, bottom, left), from the
// PPD's *ImageableArea; nothing when the PPD does not give it.
std::optional<std::string> MarginsOf(const std::string& name, const PpdPaper& queue) {
  const PpdSize* size = QueueSize(name, queue);
  if (size == nullptr || !size->printable) return std::nullopt;
  std::optional<double> width = size->width, height = size->height;
  if (const pwg_media_t* media = MediaNamed(name); media && (!width || !height)) {
    constexpr double kPointsPer2540ths = 72.0 / 2540;
    width = media->width * kPointsPer2540ths;
    height = media->length * kPointsPer2540ths;
  }
  if (!width || !height) return std::nullopt;
  const PpdArea& area = *size->printable;
  auto edge = [](double points) { return Decimal(std::max(points, 0.0), 2); };
  return edge(*height - area.top) + "," + edge(*width - area.right) + "," + edge(area.bottom) +
         "," + edge(area.left) + "pt";
}

// The size the job names (media, which may name a source or a type beside
// the size: "Env10,Manual"; else PageSize), else the queue's default.
std::optional<std::string> SizeOf(const JobOptions& options, const PpdPaper& queue) {
  if (std::optional<std::string> media = options.Get("media")) {
    std::string_view rest = *media;
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      std::string name(rest.substr(0, comma));
      if (MediaNamed(name) != nullptr || QueueSize(name, queue) != nullptr) return name;
      rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
  }
  if (std::optional<std::string> size = options.Get("PageSize")) {
    if (MediaNamed(*size) != nullptr || QueueSize(*size, queue) != nullptr) return size;
  }
  if (queue.default_size.empty()) return std::nullopt;
  return queue.default_size;
}

// prnview's words for the paper and the sheet. A paper that the job names
// (prnview-paper) is the page as it is; a label sheet names its own
// sheet; an envelope is the paper that the program printed on; any other
// size is the sheet that the forms go onto, inside its printable area.
void AddPaperWords(const JobOptions& options, const PpdPaper& queue,
                   std::vector<std::string>& words) {
  if (std::optional<std::string> paper = options.Get(kPaperOption)) {
    words.insert(words.end(), {"--paper", *paper});
    return;
  }
  if (options.Get(kLabelSheetOption)) return;
  std::optional<std::string> size = SizeOf(options, queue);
  if (!size) return;
  if (IsEnvelope(MediaNamed(*size))) {
    if (std::optional<std::string> paper = PaperOfMedia(*size))
      words.insert(words.end(), {"--paper", *paper});
    return;
  }
  std::optional<std::string> sheet = SheetOf(*size, queue);
  if (!sheet) return;
  words.insert(words.end(), {"--sheet", *sheet});
  if (std::optional<std::string> margins = MarginsOf(*size, queue))
    words.insert(words.end(), {"--margins", *margins});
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
  const pwg_media_t* size = MediaNamed(std::string(media));
  if (size == nullptr || size->pwg == nullptr) return std::nullopt;
  // A PWG name ends in its size, exact and with its unit: "..._4.125x9.5in".
  std::string_view pwg = size->pwg;
  std::string_view dimensions = pwg.substr(pwg.rfind('_') + 1);
  std::size_t by = dimensions.find('x');
  std::size_t unit = dimensions.find_first_not_of("0123456789.", by + 1);
  if (by == std::string_view::npos || unit == std::string_view::npos) return std::nullopt;
  std::string_view width = dimensions.substr(0, by);
  std::string_view height = dimensions.substr(by + 1, unit - by - 1);
  if (IsEnvelope(size)) std::swap(width, height);
  return std::string(width) + "x" + std::string(height) + std::string(dimensions.substr(unit));
}

std::vector<std::string> PrnviewWords(const FilterJob& job, const PpdPaper& queue) {
  std::vector<std::string> words = {"--format", "pdf", "-o", "-"};
  JobOptions options(job.options);
  if (std::optional<std::string> kind = options.Get(kKindOption))
    words.insert(words.end(), {"--kind", *kind});
  AddPaperWords(options, queue, words);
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
