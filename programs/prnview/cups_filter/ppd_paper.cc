/*
 * Turns the text of a PPD into a table of paper sizes. ReadPpd gathers the bytes up to a limit,
 * and PpdPaperOf walks them line by line, cutting each into keyword, option and value. Numbers
 * then accepts a value whole or not at all, so a bad line leaves what earlier lines stored
 * untouched.
 */
#include "programs/prnview/cups_filter/ppd_paper.h"

#include <charconv>
#include <vector>

namespace {

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The numbers of a quoted value: "18 36 577 806" gives four.
std::optional<std::vector<double>> Numbers(std::string_view value, std::size_t count) {
  value = Trimmed(value);
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  // Two quotes around nothing pass this point, but then give no numbers and fail the count below.
  value = value.substr(1, value.size() - 2);
  std::vector<double> numbers;
  while (true) {
    value = Trimmed(value);
    if (value.empty()) break;
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || number < 0) return std::nullopt;
    numbers.push_back(number);
    // Parsing stops at the first character that is no part of the number: "18 36" yields 18 and
    // leaves " 36" for the next round.
    value.remove_prefix(static_cast<std::size_t>(end - value.data()));
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

}  // namespace

PpdPaper PpdPaperOf(std::string_view text) {
  PpdPaper paper;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The line is taken off before any check can skip it, so the loop always advances; a last line
    // without a newline empties the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // "*MainKeyword OptionKeyword/Translation: value"
    if (!line.starts_with('*')) continue;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view head = line.substr(1, colon - 1);
    std::string_view value = line.substr(colon + 1);
    std::size_t blank = head.find(' ');
    std::string_view main = head.substr(0, blank);
    // Tested before the blank is required, since this keyword has no option after it. A later such
    // line replaces an earlier one.
    if (main == "DefaultPageSize") {
      paper.default_size = std::string(Trimmed(value));
      continue;
    }
    if (blank == std::string_view::npos) continue;
    std::string_view option = head.substr(blank + 1);
    // "A4/A4 210 x 297 mm" is cut at the slash to "A4", the key that a line without a translation
    // gives too.
    option = Trimmed(option.substr(0, option.find('/')));
    if (option.empty()) continue;
    if (main == "PaperDimension") {
      if (std::optional<std::vector<double>> size = Numbers(value, 2)) {
        // Finds or makes the entry, so a size's dimensions and area may come in either order.
        PpdSize& known = paper.sizes[std::string(option)];
        known.width = (*size)[0];
        known.height = (*size)[1];
      }
    } else if (main == "ImageableArea") {
      std::optional<std::vector<double>> area = Numbers(value, 4);
      if (area && (*area)[0] < (*area)[2] && (*area)[1] < (*area)[3])
        paper.sizes[std::string(option)].printable =
            PpdArea{(*area)[0], (*area)[1], (*area)[2], (*area)[3]};
    }
  }
  return paper;
}

DosResult<std::string> ReadPpd(ByteSource& source, std::size_t limit) {
  std::string text;
  char buffer[64 * 1024];
  while (text.size() < limit) {
    DosResult<std::size_t> got = source.Read(buffer, sizeof buffer);
    if (!got.Ok()) return DosFailure<std::string>(got.error, got.reason);
    if (got.value == 0) break;
    text.append(buffer, got.value);
  }
  // The last read may overshoot: with a limit of 40, a first read of 100 bytes is cut back to 40.
  if (text.size() > limit) text.resize(limit);
  return {kDosOk, std::move(text), {}};
}
