#include "listing/command_line.h"

#include <optional>
#include <string_view>
#include <vector>

#include "library/file_view.h"
#include "library/printer.h"
#include "library/printer_kinds.h"
#include "library/line_strings.h"
#include "platform/program_end.h"

namespace {

// An option token keeps its first four characters: a letter, ":" and at
// most two value characters, so that whole words work as values.
constexpr std::size_t kTokenLength = 4;

bool IsInformationRequest(const std::string& parameter) {
  return parameter.find('?') != std::string::npos;
}

bool IsOptionGroup(const std::string& parameter) {
  return !parameter.empty() && parameter[0] == '/';
}

bool OneOf(char ch, std::string_view letters) {
  return ch != 0 && letters.find(ch) != std::string_view::npos;
}

// The value of "M" and "P": plain decimal digits with an optional sign.
// Anything else is not an integer. The value has at most two characters.
std::optional<int> DecimalValue(std::string_view text) {
  std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+'));
  if (start == text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

constexpr std::string_view kSortLetters = "ADENS";

// Option "S": a two-letter value sets the selection and the order, a
// one-letter value only the order. Each letter is stored only when it is
// one of the set; a two-letter value with a foreign letter is rejected.
bool ApplySortOption(std::string_view value, ListSettings& settings) {
  char v1 = UpperCase(value[0]);
  if (value.size() == 1) {
    if (OneOf(v1, kSortLetters)) settings.SortKey = v1;
    return true;
  }
  char v2 = UpperCase(value[1]);
  if (OneOf(v1, kSortLetters)) settings.Selection = v1;
  if (OneOf(v2, kSortLetters)) settings.SortKey = v2;
  return OneOf(v1, kSortLetters) && OneOf(v2, kSortLetters);
}

// An option that takes a value, with the value (one or two characters).
bool ApplyValueOption(char letter, std::string_view value,
                      ListSettings& settings) {
  char v1 = UpperCase(value[0]);
  switch (letter) {
    case 'H':
      if (!OneOf(v1, "HSW")) return false;
      settings.Font = v1;
      return true;
    case 'L':
      settings.LineSpacing = v1 == '4' ? 4 : v1 == '8' ? 8 : 6;
      return true;
    case 'M':
      if (auto margin = DecimalValue(value); margin && *margin >= 0 && *margin <= 10)
        settings.LeftMargin = static_cast<uint8_t>(*margin);
      return true;
    case 'P':
      // 1 keeps the port as it is, 2 selects LPT2; any other number marks a
      // port that no printer answers on.
      if (auto port = DecimalValue(value); port && *port != 1)
        settings.Port = *port == 2 ? 2 : kNoSuchPort;
      return true;
    case 'Q':
      if (!OneOf(v1, "DEL")) return false;
      settings.Quality = v1;
      return true;
    case 'S':
      return ApplySortOption(value, settings);
    case 'T':
      if (!OneOf(v1, "CEP")) return false;
      settings.Pitch = v1;
      if (v1 == 'E') settings.LineWidth = 96;
      if (v1 == 'C') settings.LineWidth = 136;
      return true;
    case 'U': {
      // The letter of a kind that the listings print on; the Epson FX's
      // letter keeps the kind that is set.
      const PrinterKindRec* kind = KindOfLetter(v1);
      if (!kind || !ForListings(*kind)) return false;
      if (kind->kind != EpsonFX) settings.Kind = kind->kind;
      return true;
    }
  }
  return false;
}

// The parameters joined by one blank each, cut to the echo's length.
std::string EchoText(const std::vector<std::string>& parameters) {
  std::string echo;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) echo += ' ';
    echo += parameters[i];
    if (echo.size() >= kEchoLength) break;
  }
  if (echo.size() > kEchoLength) echo.resize(kEchoLength);
  return echo;
}

}  // namespace

bool ParseOption(const std::string& token, const ListingProgram& program,
                 ListSettings& settings) {
  std::string_view option = std::string_view(token).substr(0, kTokenLength);
  if (option.empty()) return false;
  char letter = UpperCase(option[0]);
  if (!OneOf(letter, program.OptionLetters)) return false;
  bool has_value = option.size() > 2 && option[1] == ':';
  switch (letter) {
    case 'B': settings.MonoScreen = true; return true;
    case 'C': settings.CenterTitles = true; return true;
    case 'D': settings.DateLine = true; return true;
    case 'N': settings.PageNumbers = true; return true;
    case 'V': settings.ShowComments = true; return true;
  }
  if (!has_value) return false;
  return ApplyValueOption(letter, option.substr(2), settings);
}

bool ParseOptions(const std::string& parameter, const ListingProgram& program,
                  ListSettings& settings) {
  std::string group = parameter.substr(0, kOptionGroupLength);
  if (!group.empty() && group[0] == '/') group.erase(0, 1);
  group += '/';
  bool all_accepted = true;
  std::size_t start = 0;
  for (std::size_t slash; (slash = group.find('/', start)) != std::string::npos;
       start = slash + 1) {
    if (!ParseOption(group.substr(start, slash - start), program, settings))
      all_accepted = false;
  }
  return all_accepted;
}

ListSettings ListingDefaults(char sort_key, const std::string& save_spec) {
  ListSettings defaults;
  defaults.SortKey = sort_key;
  defaults.SaveSpec = save_spec;
  return defaults;
}

std::string ReadCommandLine(Machine& m, const ListingProgram& program,
                            ListSettings& settings, RunErrors& errors,
                            const WindowRec& window, ListingFiles& files) {
  OpenWindow(m, window);
  std::vector<std::string> parameters = m.dos.Parameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string& parameter = parameters[i];
    int number = static_cast<int>(i + 1);
    if (IsInformationRequest(parameter)) {
      ShowInfoFile(m, program.InfoFile, kInfoFileDirectory + program.InfoFile,
                   window);
      EndProgram(0);
    }
    if (IsOptionGroup(parameter)) {
      if (!ParseOptions(parameter, program, settings)) {
        errors.CommandError = true;
        errors.ErrorNumber = number;
      }
    } else if (settings.Path.empty()) {
      settings.Path = parameter;
    } else if (settings.SaveSpec.empty()) {
      settings.SaveSpec = parameter;
    } else {
      errors.CommandError = true;
      errors.ErrorNumber = number;
    }
  }
  if (errors.CommandError) StopWithError(m, program, errors);
  if (program.FollowUpCheck)
    program.FollowUpCheck(m, program, settings, errors, files);
  return EchoText(parameters);
}

void StopWithError(Machine& m, const ListingProgram& program,
                   const RunErrors& errors) {
  Console& console = m.console;
  console.Write("\a\a");
  if (errors.PrinterError) {
    console.WriteErrorLine("Printer not ready.");
  } else if (errors.CommandError) {
    console.WriteErrorLine("Command line error (" + std::to_string(errors.ErrorNumber) + ").");
  } else if (errors.FilespecError) {
    console.WriteErrorLine("Bad filespec (" + std::to_string(errors.ErrorNumber) + ").");
  }
  console.WriteLine();
  console.WriteLine("For information and syntax, type " + program.SyntaxName + " ?");
  console.WriteLine();
  EndProgram(1);
}
