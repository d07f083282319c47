#include "programs/prnview/options.h"

#include <cctype>
#include <charconv>

namespace {

struct OptionSpec {
  char letter;
  const char* name;
  bool takes_value;
};

constexpr OptionSpec kSpecs[] = {
    {'o', "output", true},     {'p', "page", true},  {'r', "resolution", true},
    {'k', "kind", true},       {'P', "paper", true}, {'h', "help", false},
    {'V', "version", false},
};

std::optional<int64_t> Count(const std::string& text, int64_t most) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
    return std::nullopt;
  return value;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// Takes one option's value into `options`; false with `error` set when
// the value is not one it takes.
bool Apply(const OptionSpec& spec, const std::string& value, Options& options,
           std::string& error) {
  switch (spec.letter) {
    case 'o':
      options.output = value;
      if (EndsWithNoCase(value, ".pdf")) {
        options.format = OutputFormat::kPdf;
      } else if (EndsWithNoCase(value, ".png")) {
        options.format = OutputFormat::kPng;
      } else {
        error = "cannot tell the output format of '" + value + "': name it .pdf or .png";
        return false;
      }
      return true;
    case 'p':
      if (auto page = Count(value, INT64_MAX)) {
        options.page = *page;
        return true;
      }
      error = "page '" + value + "' is not a page number (1, 2, ...)";
      return false;
    case 'r':
      if (auto dpi = Count(value, kMostResolution)) {
        options.resolution = static_cast<int>(*dpi);
        return true;
      }
      error = "resolution '" + value + "' is not 1 to " + std::to_string(kMostResolution) +
              " pixels per inch";
      return false;
    case 'k':
      if ((options.kind = KindFromName(value))) return true;
      error = "unknown printer kind '" + value + "' (" + KindOptionNames() + ")";
      return false;
    case 'P':
      return (options.paper = PaperFromText(value, error)).has_value();
    case 'h': options.help = true; return true;
    case 'V': options.version = true; return true;
  }
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                    std::string& error) {
  Options options;
  std::vector<std::string> files;
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    if (arg.starts_with("--")) {
      std::string name = arg.substr(2);
      std::optional<std::string> value;
      if (std::size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      }
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : kSpecs)
        if (name == s.name) spec = &s;
      if (!spec) {
        error = "unknown option '--" + name + "'";
        return std::nullopt;
      }
      if (spec->takes_value && !value) {
        if (i + 1 >= args.size()) {
          error = "option '--" + name + "' needs a value";
          return std::nullopt;
        }
        value = args[++i];
      } else if (!spec->takes_value && value) {
        error = "option '--" + name + "' takes no value";
        return std::nullopt;
      }
      if (!Apply(*spec, value.value_or(""), options, error)) return std::nullopt;
      continue;
    }
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : kSpecs)
        if (arg[at] == s.letter) spec = &s;
      if (!spec) {
        error = std::string("unknown option '-") + arg[at] + "'";
        return std::nullopt;
      }
      std::string value;
      if (spec->takes_value) {
        if (at + 1 < arg.size()) {
          value = arg.substr(at + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          error = std::string("option '-") + arg[at] + "' needs a value";
          return std::nullopt;
        }
        at = arg.size();
      }
      if (!Apply(*spec, value, options, error)) return std::nullopt;
    }
  }
  if (files.size() > 1) {
    error = "one printer file at a time ('" + files[1] + "' is one too many)";
    return std::nullopt;
  }
  if (!files.empty() && files[0] != "-") options.input = files[0];
  return options;
}

std::string HelpText() {
  return "Usage: prnview [OPTION]... [FILE]\n"
         "Shows the pages that a dot-matrix printer would print from FILE, a printer\n"
         "file of the suite's programs, or from standard input (as a printer pipe:\n"
         "LPT1='|prnview -o listing.pdf').\n"
         "\n"
         "  -o, --output=FILE      write a PDF (FILE.pdf) or PNG pictures (FILE.png:\n"
         "                         FILE-1.png, FILE-2.png, ... one a page); without\n"
         "                         it the pages go to standard output as text\n"
         "  -p, --page=N           only page N (with -o FILE.png: to FILE.png itself)\n"
         "  -r, --resolution=DPI   pixels per inch of the PNG pictures (100)\n"
         "  -k, --kind=KIND        read the stream as this printer's: epson,\n"
         "                         proprinter, escdollar or riteman (else told from\n"
         "                         each job's set-up sequence)\n"
         "  -P, --paper=SIZE       envelopes and labels: one of\n"
         "                         " + PaperNames() + ",\n"
         "                         or WIDTHxHEIGHT in inches (9.5x4.125) or mm\n"
         "                         (220x110mm); its height is then the page\n"
         "  -h, --help             this text\n"
         "  -V, --version          the version\n"
         "\n"
         "Sequences the printer kind does not know are reported once each on standard\n"
         "error with their offset in the stream. Exit status: 0 when the pages were\n"
         "shown, 1 when the input or the output failed, 2 for a wrong command line.\n"
         "See prnview(1) and printsuite(7).\n";
}
