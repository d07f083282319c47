/*
 * Turns sizes typed by the user into points and reports bad ones in words that quote the user's
 * text. The parsers lower the case first and cut string views out of that copy, which has to
 * outlive them. A paper is looked up in a table of names and, failing that, read as two numbers
 * around an "x"; a sheet goes the same way with one more name in front. Lengths, pairs and margins
 * share helpers that strip a unit, read the number and scale it.
 */
#include "programs/prnview/paper.h"

#include <cctype>
#include <optional>
#include <charconv>
#include <cmath>
#include <vector>

#include "programs/prnview/lower_case.h"

namespace {

// 72 / 25.4 is about 2.835, so 210 mm become about 595.3 points.
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// Names are in lower case because they are compared with lowered text. The table's order is also
// the order in which messages list the names.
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

// The whole text has to be the number: from_chars skips no leading blanks, and an empty text or
// leftover characters give nothing. It does accept "inf" and "nan", hence the isfinite check. A
// minus sign passes, so callers check the range themselves.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The unit at the end of `text`, taken off it: points per unit, or
// nothing when the text ends in none.
std::optional<double> TakeUnit(std::string_view& text) {
  struct Named {
    std::string_view name;
    double points;
  };
  for (Named unit : {Named{"in", kPointsPerInch}, Named{"mm", kPointsPerMillimetre},
                     Named{"pt", 1.0}}) {
    if (!text.ends_with(unit.name)) continue;
    text.remove_suffix(unit.name.size());
    return unit.points;
  }
  return std::nullopt;
}

// Whole inches, as a message gives them.
std::string Inches(double points) { return std::to_string(std::lround(points / kPointsPerInch)); }

}  // namespace

DosResult<Paper> PaperFromText(std::string_view text) {
  std::string lower = LowerCase(text);
  for (const NamedPaper& named : kNamedPapers)
    if (lower == named.name) return {kDosOk, named.paper};
  std::string_view rest = lower;
  double unit = kPointsPerInch;
  // Only mm and in are taken here, so "612x792pt" keeps its "pt", fails as a number and is
  // reported as unknown.
  if (rest.ends_with("mm")) {
    unit = kPointsPerMillimetre;
    rest.remove_suffix(2);
  } else if (rest.ends_with("in")) {
    rest.remove_suffix(2);
  }
  // The split is at the first "x"; a second one stays in the height and makes it fail. "220x110mm"
  // gives 220 and 110, then about 623.6 by 311.8 points.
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
  // Both bounds are allowed themselves, and a zero or negative side is reported as smaller.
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

// Width and height are compared as they stand, so 220x110mm is an envelope but 110x220mm is not.
bool IsEnvelope(const Paper& paper) {
  // A size given in other units than the name's comes within a point.
  constexpr double kNear = 0.5;
  for (std::string_view name : {"com10", "dl", "c5"}) {
    for (const NamedPaper& named : kNamedPapers) {
      if (named.name != name) continue;
      if (std::abs(named.paper.width - paper.width) < kNear &&
          std::abs(named.paper.height - paper.height) < kNear)
        return true;
    }
  }
  return false;
}

namespace {

// A length in `text` whose unit, if it has none, is `unit`.
std::optional<double> LengthIn(std::string_view text, double unit) {
  // A length's own unit wins over the one passed in. `text` is a copy of the view, so the caller's
  // view keeps its unit.
  if (std::optional<double> own = TakeUnit(text)) unit = *own;
  std::optional<double> number = Number(text);
  if (!number || *number < 0) return std::nullopt;
  return *number * unit;
}

}  // namespace

DosResult<double> LengthFromText(std::string_view text, std::string_view what) {
  std::string lower = LowerCase(text);
  std::optional<double> length = LengthIn(lower, kPointsPerInch);
  if (!length)
    return DosFailure<double>(kDosInvalidParameter,
                              std::string(what) + " '" + std::string(text) +
                                  "' is not a length (2in, 50mm or 144pt; inches without a unit)");
  if (*length > kMostPaperSide)
    return DosFailure<double>(kDosInvalidParameter, std::string(what) + " '" + std::string(text) +
                                                        "' is longer than a printer feeds (" +
                                                        Inches(kMostPaperSide) + " inches)");
  return {kDosOk, *length};
}

DosResult<Margins> MarginsFromText(std::string_view text) {
  std::string lower = LowerCase(text);
  std::vector<std::string_view> items;
  // Without a comma left, substr takes the rest as the last item. Empty text or a trailing comma
  // yields an empty item, which later fails as a number.
  for (std::string_view rest = lower;;) {
    std::size_t comma = rest.find(',');
    items.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  auto wrong = [&] {
    return DosFailure<Margins>(kDosInvalidParameter,
                               "margins '" + std::string(text) +
                                   "' are not one length or four (top, right, bottom, left: "
                                   "0.25in or 12,18,12,18pt)");
  };
  if (items.size() != 1 && items.size() != 4) return wrong();
  // The unit is taken off a copy only, to learn the default. In "1in,18,12,18pt" that is one
  // point, giving 72, 18, 12 and 18 points.
  std::string_view last = items.back();
  double unit = TakeUnit(last).value_or(kPointsPerInch);
  std::vector<double> lengths;
  for (std::string_view item : items) {
    std::optional<double> length = LengthIn(item, unit);
    if (!length) return wrong();
    // With each margin at 15 inches or less, two opposite ones add up to no more than the largest
    // side. The sheet in use is not known here.
    if (*length > kMostPaperSide / 2)
      return DosFailure<Margins>(kDosInvalidParameter,
                                 "margins '" + std::string(text) + "' leave no paper to print on");
    lengths.push_back(*length);
  }
  if (lengths.size() == 1) return {kDosOk, Margins{lengths[0], lengths[0], lengths[0], lengths[0]}};
  return {kDosOk, Margins{lengths[0], lengths[1], lengths[2], lengths[3]}};
}

std::optional<LengthPair> LengthPairFromText(std::string_view text) {
  std::string lower = LowerCase(text);
  std::string_view rest = lower;
  // The unit leaves `rest` before the split, so both halves get it as default: "99.1x38.1mm" gives
  // about 280.9 and 108 points. Zero is accepted and no upper bound is checked.
  double unit = TakeUnit(rest).value_or(kPointsPerInch);
  std::size_t by = rest.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  std::optional<double> first = LengthIn(rest.substr(0, by), unit);
  std::optional<double> second = LengthIn(rest.substr(by + 1), unit);
  if (!first || !second) return std::nullopt;
  return LengthPair{*first, *second};
}

DosResult<Paper> SheetFromText(std::string_view text) {
  // Legal is a sheet only: no continuous paper is fed at its length.
  if (LowerCase(text) == "legal") return {kDosOk, {In(8.5), In(14)}};
  DosResult<Paper> paper = PaperFromText(text);
  if (paper.Ok()) return paper;
  // This relies on PaperFromText's wording: its reason for an unreadable size starts with
  // "unknown", the one for a size out of bounds does not. The list below puts legal after letter
  // by cutting "letter, " off PaperNames, so letter has to stay first in the table.
  if (paper.reason.starts_with("unknown"))
    return DosFailure<Paper>(kDosInvalidParameter,
                             "unknown sheet '" + std::string(text) + "' (letter, legal, " +
                                 PaperNames().substr(std::string_view("letter, ").size()) +
                                 ", or WIDTHxHEIGHT in inches or with mm)");
  return DosFailure<Paper>(kDosInvalidParameter, "sheet: " + paper.reason);
}
