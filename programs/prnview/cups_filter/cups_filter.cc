#include "programs/prnview/cups_filter/cups_filter.h"

#include <cups/cups.h>
#include <cups/pwg.h>

namespace {

// How each of prnview's messages begins.
constexpr std::string_view kPrnviewMessage = "prnview: ";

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

// The paper of the job's options, as prnview's --paper; nothing for
// prnview's own default.
std::optional<std::string> PaperOf(const JobOptions& options) {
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
  if (std::optional<std::string> size = options.Get("PageSize")) return PaperOfMedia(*size);
  return std::nullopt;
}

}  // namespace

std::string PrnviewBeside(const std::string& filter_dir, std::string_view relative) {
  if (filter_dir.empty()) return "";
  std::string dir = filter_dir;
  for (; relative.starts_with("../"); relative.remove_prefix(3)) {
    std::size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "" : dir.substr(0, slash);
  }
  return dir + "/" + std::string(relative);
}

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

std::vector<std::string> PrnviewCommand(const FilterJob& job, const std::string& prnview) {
  std::vector<std::string> command = {prnview, "--format", "pdf", "-o", "-"};
  JobOptions options(job.options);
  if (std::optional<std::string> kind = options.Get(kKindOption))
    command.insert(command.end(), {"--kind", *kind});
  if (std::optional<std::string> paper = PaperOf(options))
    command.insert(command.end(), {"--paper", *paper});
  if (!job.file.empty()) command.insert(command.end(), {"--", job.file});
  return command;
}

void FilterMessages::Take(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      EndLine();
    } else if (line_.size() < kLongestMessage) {
      line_ += c;
    } else {
      cut_ = true;
    }
  }
}

void FilterMessages::EndLine() {
  std::string line = line_ + (cut_ ? " ..." : "");
  line_.clear();
  cut_ = false;
  if (!line.starts_with(kPrnviewMessage)) {
    out_ << "DEBUG: " + line + "\n";
    return;
  }
  if (held_) out_ << "INFO: " + *held_ + "\n";
  held_ = std::move(line);
}

void FilterMessages::Finish(const ChildEnd& end) {
  if (!line_.empty() || cut_) EndLine();
  bool failed = end.exit_code != 0 || end.signal != 0;
  bool told = held_.has_value();
  if (held_) out_ << (failed ? "ERROR: " : "INFO: ") + *held_ + "\n";
  held_.reset();
  if (end.signal != 0) {
    out_ << "ERROR: prnview was ended by signal " + std::to_string(end.signal) + "\n";
  } else if (failed && !told) {
    out_ << "ERROR: prnview failed with exit code " + std::to_string(end.exit_code) + "\n";
  }
}

int RunCupsFilter(const std::vector<std::string>& argv, const std::string& prnview,
                  ChildProcesses& children, std::ostream& messages) {
  DosResult<FilterJob> job = FilterJobOf(argv);
  if (!job.Ok()) {
    messages << "ERROR: " + job.reason + "\n";
    return 1;
  }
  if (prnview.empty()) {
    messages << "ERROR: cannot tell where prnview is: the filter's own place is unknown\n";
    return 1;
  }
  std::vector<std::string> command = PrnviewCommand(job.value, prnview);
  std::string shown;
  for (const std::string& word : command) shown += " " + word;
  messages << "DEBUG: running" + shown + "\n";
  FilterMessages lines(messages);
  DosResult<ChildEnd> run =
      children.Run(command, [&](std::string_view bytes) { lines.Take(bytes); });
  if (!run.Ok()) {
    messages << "ERROR: cannot run " + prnview +
                    (run.error == kDosFileNotFound ? ": there is no such program\n"
                                                   : ": it may not be run\n");
    return 1;
  }
  lines.Finish(run.value);
  return run.value.exit_code == 0 && run.value.signal == 0 ? 0 : 1;
}
