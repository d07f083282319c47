/*
 * Turns the text of a label sheet option into a layout in points, and tells where each label of a
 * layout stands. The text is put in lower case and looked up among the named layouts first;
 * failing that, it is cut at its colons and read field by field, the first bad field ending the
 * work with a reason. The checks for overlap and fit come last, as they need the whole layout, and
 * they use the same corner arithmetic that callers place labels with. Named layouts are returned
 * without these checks.
 */
#include "programs/prnview/label_sheet.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "programs/prnview/lower_case.h"

namespace {

constexpr double In(double inches) { return inches * kPointsPerInch; }
constexpr double Mm(double millimetres) { return millimetres * kPointsPerInch / 25.4; }

// `name` has to be in lower case, since it is compared with text already lowered.
struct NamedLayout {
  std::string_view name;
  LabelSheet layout;
};

constexpr NamedLayout kNamedLayouts[] = {
    // 4 x 1 inch address labels on Letter, 20 a sheet.
    {"letter-2x10", {2, 10, {In(4), In(1)}, In(5.0 / 32), In(0.5), In(4 + 3.0 / 16), In(1),
                     kLetter}},
    // 99.1 x 38.1 mm labels on A4, 14 a sheet.
    {"a4-2x7", {2, 7, {Mm(99.1), Mm(38.1)}, Mm(4.65), Mm(15.15), Mm(101.6), Mm(38.1),
                {Mm(210), Mm(297)}}},
};

// No sheet holds more labels across or down than this.
constexpr int kMostLabelsInALine = 100;

// Labels closer than this to each other or to the sheet's edge still fit:
// the sizes are sums of fractions of a millimetre.
constexpr double kSlack = 0.01;

// The pieces are views into `text`, so its characters must outlive them. Empty pieces are kept:
// "a::b" gives three, and empty text gives one.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    std::size_t colon = text.find(':');
    fields.push_back(text.substr(0, colon));
    if (colon == std::string_view::npos) return fields;
    text.remove_prefix(colon + 1);
  }
}

// The `end` test refuses trailing characters such as "2a"; a number too large for an int comes
// back as an error, so it gives none as well.
std::optional<int> Count(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMostLabelsInALine)
    return std::nullopt;
  return value;
}

}  // namespace

int LabelCount(const LabelSheet& layout) { return layout.columns * layout.rows; }

SheetPoint LabelCorner(const LabelSheet& layout, int index) {
  int column = index % layout.columns;
  int row = index / layout.columns;
  return {layout.left + column * layout.across, layout.top + row * layout.down};
}

DosResult<LabelSheet> LabelSheetFromText(std::string_view text) {
  std::string lower = LowerCase(text);
  for (const NamedLayout& named : kNamedLayouts)
    if (lower == named.name) return {kDosOk, named.layout};
  auto wrong = [&](const std::string& why) {
    return DosFailure<LabelSheet>(kDosInvalidParameter,
                                  "label sheet '" + std::string(text) + "' " + why);
  };
  std::vector<std::string_view> fields = Fields(lower);
  if (fields.size() != 5) {
    return wrong("is not one of " + LabelSheetNames() +
                 ", nor COLUMNSxROWS:WIDTHxHEIGHT:LEFTxTOP:ACROSSxDOWN:SHEET");
  }
  LabelSheet layout;
  // Without an 'x' the first count reads the whole field, so "2" passes as columns. Rows must then
  // be none explicitly: npos + 1 wraps to 0 and would read the same "2" again.
  std::size_t by = fields[0].find('x');
  std::optional<int> columns = Count(fields[0].substr(0, by));
  std::optional<int> rows =
      by == std::string_view::npos ? std::nullopt : Count(fields[0].substr(by + 1));
  if (!columns || !rows)
    return wrong("has no COLUMNSxROWS of 1 to " + std::to_string(kMostLabelsInALine) + " each");
  layout.columns = *columns;
  layout.rows = *rows;
  std::optional<LengthPair> size = LengthPairFromText(fields[1]);
  std::optional<LengthPair> offset = LengthPairFromText(fields[2]);
  std::optional<LengthPair> pitch = LengthPairFromText(fields[3]);
  if (!size || !offset || !pitch || size->first <= 0 || size->second <= 0)
    return wrong("has a size, an offset or a pitch that is not two lengths (4x1in)");
  layout.label = {size->first, size->second};
  layout.left = offset->first;
  layout.top = offset->second;
  layout.across = pitch->first;
  layout.down = pitch->second;
  DosResult<Paper> sheet = PaperFromText(fields[4]);
  if (!sheet.Ok()) return wrong("names no sheet: " + sheet.reason);
  layout.sheet = sheet.value;
  // The pitch counts only where there is a next label, so a 1x1 layout may give 0x0.
  if ((layout.columns > 1 && layout.across + kSlack < layout.label.width) ||
      (layout.rows > 1 && layout.down + kSlack < layout.label.height))
    return wrong("lays its labels over each other: from one to the next is less than a label");
  // The last label lies in both the last column and the last row, so it stands for all the others.
  // Two 4 inch labels, 4.25 inches apart and starting at 0.5, end at 36 + 306 + 288 = 630 points,
  // past Letter's 612.
  SheetPoint last = LabelCorner(layout, LabelCount(layout) - 1);
  if (last.x + layout.label.width > layout.sheet.width + kSlack ||
      last.y + layout.label.height > layout.sheet.height + kSlack)
    return wrong("does not fit its labels on its sheet");
  return {kDosOk, layout};
}

std::string LabelSheetNames() {
  std::string names;
  for (const NamedLayout& named : kNamedLayouts) {
    if (!names.empty()) names += ", ";
    names += named.name;
  }
  return names;
}
