/*
 * Turns the text of a paper option into a size in points. The lowered text is looked up in the
 * table of names first; anything else is read as two numbers around an "x", scaled by one unit and
 * held to the header's bounds. The same table feeds PaperNames and so the error message, which
 * means that a new row shows up in all three.
 */
#include "programs/prnview/paper.h"

#include <cctype>
#include <optional>
#include <charconv>
#include <cmath>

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
    // Continuous label stock: labels of 3.5 x 15/16 inch with a 1/16-inch
    // gap, one an inch, each a page that starts at the label's top.
    {"labels", {In(3.5), In(1)}},
};

// The whole text has to be the number: an empty text, a leading blank or anything left over gives
// nullopt. "inf" and "nan" do parse, hence the check for a finite value.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Whole inches, as a message gives them.
std::string Inches(double points) { return std::to_string(std::lround(points / kPointsPerInch)); }

}  // namespace

DosResult<Paper> PaperFromText(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedPaper& named : kNamedPapers)
    if (lower == named.name) return {kDosOk, named.paper};
  std::string_view rest = lower;
  double unit = kPointsPerInch;
  // The unit stands once, after the height, and counts for both sides: "10x20mm" becomes about
  // 28.3 by 56.7 points.
  if (rest.ends_with("mm")) {
    unit = kPointsPerMillimetre;
    rest.remove_suffix(2);
  } else if (rest.ends_with("in")) {
    rest.remove_suffix(2);
  }
  // The first "x" splits the text. A second one stays in the height, which then fails as a number.
  std::size_t by = rest.find('x');
  std::optional<double> width, height;
  if (by != std::string_view::npos) {
    width = Number(rest.substr(0, by));
    height = Number(rest.substr(by + 1));
  }
  if (!width || !height) {
    return DosFailure<Paper>(kDosInvalidParameter,
                             "unknown paper '" + std::string(text) + "' (" + PaperNames() +
                                 ", or WIDTHxHEIGHT in inches or with mm)");
  }
  Paper paper{*width * unit, *height * unit};
  // Width comes before height, so the first side out of bounds words the message. A product that
  // overflows to infinity ends up as "larger".
  for (double side : {paper.width, paper.height}) {
    if (side >= kLeastPaperSide && side <= kMostPaperSide) continue;
    return DosFailure<Paper>(kDosInvalidParameter,
                             "paper '" + std::string(text) + "' is " +
                                 (side < kLeastPaperSide ? "smaller" : "larger") +
                                 " than a printer feeds: each side from " + Inches(kLeastPaperSide) +
                                 " to " + Inches(kMostPaperSide) + " inches");
  }
  return {kDosOk, paper};
}

std::string PaperNames() {
  std::string names;
  for (const NamedPaper& named : kNamedPapers) {
    if (!names.empty()) names += ", ";
    names += named.name;
  }
  return names;
}
