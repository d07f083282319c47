#include "programs/prnview/paper.h"

#include <cctype>
#include <charconv>

namespace {

constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

struct NamedPaper {
  std::string_view name;
  Paper paper;
};

constexpr double In(double inches) { return inches * kPointsPerInch; }
constexpr double Mm(double millimetres) { return millimetres * kPointsPerMillimetre; }

// Envelopes lie landscape, as they go through the printer for an address.
constexpr NamedPaper kNamedPapers[] = {
    {"letter", kLetter},
    {"a4", {Mm(210), Mm(297)}},
    {"com10", {In(9.5), In(4.125)}},
    {"dl", {Mm(220), Mm(110)}},
    {"c5", {Mm(229), Mm(162)}},
    {"labels", {In(3.5), In(15.0 / 16)}},  // continuous labels, one a page
};

std::optional<double> Number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<Paper> PaperFromText(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedPaper& named : kNamedPapers)
    if (lower == named.name) return named.paper;
  std::string_view rest = lower;
  double unit = kPointsPerInch;
  if (rest.ends_with("mm")) {
    unit = kPointsPerMillimetre;
    rest.remove_suffix(2);
  } else if (rest.ends_with("in")) {
    rest.remove_suffix(2);
  }
  std::size_t by = rest.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  std::optional<double> width = Number(rest.substr(0, by));
  std::optional<double> height = Number(rest.substr(by + 1));
  if (!width || !height) return std::nullopt;
  return Paper{*width * unit, *height * unit};
}

std::string PaperNames() {
  std::string names;
  for (const NamedPaper& named : kNamedPapers) {
    if (!names.empty()) names += ", ";
    names += named.name;
  }
  return names;
}
