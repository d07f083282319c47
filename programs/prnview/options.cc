/*
 * Turns prnview's argument list into an Options value, or into a failure that carries its reason.
 * ParseOptions tells options from file names and passes each option to Apply, which stores the
 * value in Options, or in Given when it can only be judged once the whole line is read. After the
 * last argument SettleFormat and SettleStartLabel check what depends on several options together,
 * so --start-label may stand before --label-sheet. The page queries at the end work on the
 * finished Options.
 */
#include "programs/prnview/options.h"

#include <cctype>
#include <charconv>

#include "programs/prnview/lower_case.h"

namespace {

// These take the place of a letter in OptionSpec, so that Apply can switch on one field for every
// option. They must stay values that are not letters: the isalpha test in ParseOptions keeps them
// from being matched after a single dash.
constexpr char kSheetOption = 1;
constexpr char kMarginsOption = 2;
constexpr char kEnvelopeTopOption = 3;
constexpr char kLabelSheetOption = 4;
constexpr char kStartLabelOption = 5;

struct OptionSpec {
  char letter;
  const char* name;
  // When true a value is required, not optional; when false a long option given with "=" is
  // refused.
  bool takes_value;
};

// A long name must match in full, with no abbreviations. A new entry also needs its case in Apply,
// or it ends at the "unknown option" there.
constexpr OptionSpec kSpecs[] = {
    {'o', "output", true},     {'p', "page", true},  {'r', "resolution", true},
    {'k', "kind", true},       {'P', "paper", true}, {'f', "format", true},
    {'h', "help", false},      {'V', "version", false},
    // Long only: their letters are no characters one types.
    {kSheetOption, "sheet", true},
    {kMarginsOption, "margins", true},
    {kEnvelopeTopOption, "envelope-top", true},
    {kLabelSheetOption, "label-sheet", true},
    {kStartLabelOption, "start-label", true},
};

// What was given besides the options' values: the format is settled once
// the whole line is read.
struct Given {
  // Empty unless --format was given; SettleFormat then goes by the output.
  std::optional<OutputFormat> format;
  // Stays 64 bits wide until SettleStartLabel has held it against the sheet's label count.
  std::optional<int64_t> start_label;
};

DosResult<Done> Wrong(std::string reason) {
  return DosFailure<Done>(kDosInvalidParameter, std::move(reason));
}

// A whole number from 1 to `most`, or nothing. from_chars accepts neither a leading space nor a
// plus sign and reports overflow, and the test of `end` refuses anything after the digits. So "",
// "+3" and "3x" give nothing, "-4" is parsed but fails value < 1, and "601" fails when `most` is
// 600.
std::optional<int64_t> Count(const std::string& text, int64_t most) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most)
    return std::nullopt;
  return value;
}

// "3", "2-5" or "2-5,7": ranges in any order, each first <= last.
std::optional<std::vector<PageRange>> PageList(const std::string& text) {
  std::vector<PageRange> ranges;
  std::size_t at = 0;
  for (;;) {
    // An item runs to the next comma or to the end. After a trailing comma, as in "2,", `at`
    // equals the text's size; substr then gives an empty item, which Count refuses.
    std::size_t comma = text.find(',', at);
    std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    std::size_t dash = item.find('-');
    // Without a dash, substr(0, npos) is the whole item, so "3" becomes the range 3 to 3. In
    // "2-5-7" the part after the first dash is "5-7", which Count refuses.
    std::optional<int64_t> first = Count(item.substr(0, dash), INT64_MAX);
    std::optional<int64_t> last =
        dash == std::string::npos ? first : Count(item.substr(dash + 1), INT64_MAX);
    if (!first || !last || *last < *first) return std::nullopt;
    // Ranges stay as typed, neither sorted nor merged; PageChosen tries them one by one, so their
    // order has no effect on it.
    ranges.push_back({*first, *last});
    if (comma == std::string::npos) return ranges;
    at = comma + 1;
  }
}

std::optional<OutputFormat> FormatFromName(const std::string& name) {
  if (name == "pdf") return OutputFormat::kPdf;
  if (name == "png") return OutputFormat::kPng;
  if (name == "text") return OutputFormat::kText;
  return std::nullopt;
}

// Only `text` is lowered, so `tail` must be given in lower case.
bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  return LowerCase(text).ends_with(tail);
}

// Takes one option's value into `options`, or says why it cannot.
DosResult<Done> Apply(const OptionSpec& spec, const std::string& value, Options& options,
                      Given& given) {
  switch (spec.letter) {
    case 'o':
      // An empty Options::output means that there was no -o, so an empty name typed by the user
      // must not get that far.
      if (value.empty()) return Wrong("the output file name is empty");
      options.output = value;
      return {};
    case 'f':
      // The assignment is also the test: the optional is empty when the name is unknown, and the
      // parse ends with the failure below.
      if ((given.format = FormatFromName(value))) return {};
      return Wrong("unknown format '" + value + "' (pdf, png or text)");
    case 'p':
      if (auto pages = PageList(value)) {
        // A second -p replaces the first list; it does not add to it.
        options.pages = *pages;
        return {};
      }
      return Wrong("page '" + value + "' is not a page number or list (3, 2-5 or 2-5,7)");
    case 'r':
      if (auto dpi = Count(value, kMostResolution)) {
        // Count has already held the value to kMostResolution, so it fits an int.
        options.resolution = static_cast<int>(*dpi);
        return {};
      }
      return Wrong("resolution '" + value + "' is not 1 to " + std::to_string(kMostResolution) +
                   " pixels per inch");
    case 'k':
      if ((options.kind = KindFromName(value))) return {};
      return Wrong("unknown printer kind '" + value + "' (" + KindOptionNames() + ")");
    case 'P': {
      // The helper's own reason becomes the message unchanged, here and for the sheet, margins,
      // envelope top and label sheet below.
      DosResult<Paper> paper = PaperFromText(value);
      if (!paper.Ok()) return Wrong(paper.reason);
      options.paper = paper.value;
      return {};
    }
    case kSheetOption: {
      DosResult<Paper> sheet = SheetFromText(value);
      if (!sheet.Ok()) return Wrong(sheet.reason);
      options.sheet = sheet.value;
      return {};
    }
    case kMarginsOption: {
      DosResult<Margins> margins = MarginsFromText(value);
      if (!margins.Ok()) return Wrong(margins.reason);
      options.margins = margins.value;
      return {};
    }
    case kEnvelopeTopOption: {
      // The second argument names the value in the failure: "envelope top 'high' is not a length".
      DosResult<double> top = LengthFromText(value, "envelope top");
      if (!top.Ok()) return Wrong(top.reason);
      options.envelope_top = top.value;
      return {};
    }
    case kLabelSheetOption: {
      DosResult<LabelSheet> layout = LabelSheetFromText(value);
      if (!layout.Ok()) return Wrong(layout.reason);
      options.label_sheet = layout.value;
      return {};
    }
    case kStartLabelOption:
      // Only the lower bound can be checked here, as --label-sheet may still follow on the line.
      if ((given.start_label = Count(value, INT64_MAX))) return {};
      return Wrong("start label '" + value + "' is not a label's number (1, 2, ...)");
    case 'h': options.help = true; return {};
    case 'V': options.version = true; return {};
  }
  // Reached only by an entry of kSpecs whose letter has no case above.
  return Wrong(std::string("unknown option '-") + spec.letter + "'");
}

// The first label's cell, once the sheet of labels is known.
DosResult<Done> SettleStartLabel(Options& options, const Given& given) {
  // Without --start-label the default of 1 stands, whether or not there is a sheet of labels.
  if (!given.start_label) return {};
  if (!options.label_sheet) return Wrong("--start-label needs a sheet of labels (--label-sheet)");
  int cells = LabelCount(*options.label_sheet);
  // Labels count from 1, so the last one is allowed: on a sheet of 14, 14 passes and 15 fails. The
  // test must come before the value is narrowed to int.
  if (*given.start_label > cells)
    return Wrong("start label " + std::to_string(*given.start_label) + " is not on the sheet: it has " +
                 std::to_string(cells) + " labels");
  options.start_label = static_cast<int>(*given.start_label);
  return {};
}

// The output format, from --format or the output's name.
DosResult<Done> SettleFormat(Options& options, const Given& given) {
  // An explicit --format wins over the name: "-fpng -o x.pdf" gives PNG. Only without it do the
  // output's special forms and then its ending decide.
  if (given.format) {
    options.format = *given.format;
  } else if (options.output.empty()) {
    options.format = OutputFormat::kText;
  } else if (options.output == "-") {
    options.format = OutputFormat::kPdf;
  } else if (EndsWithNoCase(options.output, ".pdf")) {
    options.format = OutputFormat::kPdf;
  } else if (EndsWithNoCase(options.output, ".png")) {
    options.format = OutputFormat::kPng;
  } else {
    return Wrong("cannot tell the output format of '" + options.output +
                 "': name it .pdf or .png, or give --format");
  }
  // Has to wait until the format is settled. It also catches "--format png" without -o, since an
  // empty output is standard output too. SinglePage gives 0, read here as false, for no list as
  // well as for several pages.
  if (options.format == OutputFormat::kPng && ToStandardOutput(options) && !SinglePage(options))
    return Wrong("a PNG picture on standard output is one page: choose it with -p N");
  return {};
}

}  // namespace

DosResult<Options> ParseOptions(const std::vector<std::string>& args) {
  auto wrong = [](std::string reason) {
    return DosFailure<Options>(kDosInvalidParameter, std::move(reason));
  };
  Options options;
  Given given;
  std::vector<std::string> files;
  bool only_files = false;
  // The body moves `i` on as well when an option takes the next argument as its value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as file names, as does everything after "--".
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
      // Unset means that no "=" was given, which differs from an empty value: "--output=" reaches
      // Apply with "", while "--output" takes the next argument.
      std::optional<std::string> value;
      // Only the first "=" splits, so "--output=a=b.pdf" names the file a=b.pdf. The value is
      // copied out before the name is cut short.
      if (std::size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      }
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : kSpecs)
        if (name == s.name) spec = &s;
      if (!spec) return wrong("unknown option '--" + name + "'");
      if (spec->takes_value && !value) {
        if (i + 1 >= args.size()) return wrong("option '--" + name + "' needs a value");
        // The next argument is taken whatever it looks like: in "--page -h" the "-h" is read as a
        // page list.
        value = args[++i];
      } else if (!spec->takes_value && value) {
        return wrong("option '--" + name + "' takes no value");
      }
      DosResult<Done> applied = Apply(*spec, value.value_or(""), options, given);
      if (!applied.Ok()) return wrong(applied.reason);
      continue;
    }
    // Joined letters are applied one by one, and an option with a value ends the group:
    // "-hoout.pdf" applies h, then gives o the rest, "out.pdf".
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : kSpecs)
        if (arg[at] == s.letter && std::isalpha(static_cast<unsigned char>(s.letter))) spec = &s;
      if (!spec) return wrong(std::string("unknown option '-") + arg[at] + "'");
      std::string value;
      if (spec->takes_value) {
        if (at + 1 < arg.size()) {
          // The rest is taken as it stands; a "=" after a short option's letter would be part of
          // the value.
          value = arg.substr(at + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          return wrong(std::string("option '-") + arg[at] + "' needs a value");
        }
        // Ends the loop over the letters, as what followed was the value and not more options.
        at = arg.size();
      }
      DosResult<Done> applied = Apply(*spec, value, options, given);
      if (!applied.Ok()) return wrong(applied.reason);
    }
  }
  // Tested after the loop, so a wrong option anywhere on the line is reported before a surplus
  // file.
  if (files.size() > 1)
    return wrong("one printer file at a time ('" + files[1] + "' is one too many)");
  // A file name of "-" leaves `input` empty, just as no file name does.
  if (!files.empty() && files[0] != "-") options.input = files[0];
  DosResult<Done> settled = SettleFormat(options, given);
  if (!settled.Ok()) return wrong(settled.reason);
  settled = SettleStartLabel(options, given);
  if (!settled.Ok()) return wrong(settled.reason);
  return {kDosOk, std::move(options), {}};
}

bool PageChosen(const Options& options, int64_t number) {
  // PageList never returns an empty list, so an empty one can only mean that -p was not given.
  if (options.pages.empty()) return true;
  for (const PageRange& range : options.pages)
    if (number >= range.first && number <= range.last) return true;
  return false;
}

int64_t SinglePage(const Options& options) {
  // One range with equal ends is needed: "4-4" gives 4, "2-3" gives 0. Pages count from 1, so 0
  // cannot be mistaken for a page.
  if (options.pages.size() != 1 || options.pages[0].first != options.pages[0].last) return 0;
  return options.pages[0].first;
}

bool ToStandardOutput(const Options& options) {
  return options.output.empty() || options.output == "-";
}

// The names of papers and label layouts come from their own functions, but the printer kinds and
// the defaults, such as 100 pixels per inch, are written out here and must be changed along with
// the code.
std::string HelpText() {
  return "Usage: prnview [OPTION]... [FILE]\n"
         "Shows the pages that a dot-matrix printer would print from FILE, a printer\n"
         "file of the suite's programs, or from standard input (as a printer pipe:\n"
         "LPT1='|prnview -o listing.pdf', or LPT1='|prnview -o - | lp' to print).\n"
         "\n"
         "  -o, --output=FILE      write a PDF (FILE.pdf) or PNG pictures (FILE.png:\n"
         "                         FILE-1.png, FILE-2.png, ... one a page); - is\n"
         "                         standard output (a PDF); without -o the pages go\n"
         "                         to standard output as text\n"
         "  -f, --format=FORMAT    pdf, png or text, whatever the output's name\n"
         "  -p, --page=PAGES       only these pages: 3, 2-5 or 2-5,7 (one page with\n"
         "                         -o FILE.png goes to FILE.png itself)\n"
         "  -r, --resolution=DPI   pixels per inch of the PNG pictures (100)\n"
         "  -k, --kind=KIND        read the stream as this printer's: epson,\n"
         "                         proprinter, escdollar, riteman or lq (the 24-pin\n"
         "                         Epson; else told from each job's set-up sequence\n"
         "                         or the stream's first commands)\n"
         "  -P, --paper=SIZE       envelopes and labels: one of\n"
         "                         " + PaperNames() + ",\n"
         "                         or WIDTHxHEIGHT in inches (9.5x4.125) or mm\n"
         "                         (220x110mm); its height is then the page; each\n"
         "                         envelope of the envelope program is a page, its\n"
         "                         address in the envelope's address zone\n"
         "      --sheet=SIZE       print on sheets of this size (letter, a4, legal,\n"
         "                         an envelope or WIDTHxHEIGHT) at true size, for an\n"
         "                         office printer; without it the sheet is the paper\n"
         "      --margins=LENGTH   what the sheet's printer cannot print on: one\n"
         "                         length or TOP,RIGHT,BOTTOM,LEFT (0.25in); the\n"
         "                         pages are moved inside, and made smaller only\n"
         "                         when they cannot fit (said on standard error)\n"
         "      --envelope-top=LENGTH  the address's first line this far below the\n"
         "                         envelope's top edge (2in on com10)\n"
         "      --label-sheet=LAYOUT  each label of the stream (continuous labels,\n"
         "                         1 inch apart) onto the next label of sheets of\n"
         "                         labels: " + LabelSheetNames() + ", or\n"
         "                         COLUMNSxROWS:WxH:LEFTxTOP:ACROSSxDOWN:SHEET\n"
         "                         (2x10:4x1in:0.15625x0.5in:4.1875x1in:letter)\n"
         "      --start-label=N    the first label on the first sheet's label N,\n"
         "                         counted across, then down\n"
         "  -h, --help             this text\n"
         "  -V, --version          the version\n"
         "\n"
         "Sequences the printer kind does not know are reported once each on standard\n"
         "error with their offset in the stream. A file is replaced only when all its\n"
         "pages are written. Exit status: 0 when the pages were shown, 1 when the input\n"
         "or the output failed, 2 for a wrong command line. See prnview(1) and\n"
         "printsuite(7).\n";
}
