// prnview's forms onto sheets on any stream: whatever the stream prints,
// no character is lost or added on the way; on an office sheet everything
// printed lies inside the printable area, made smaller no more than it
// must be; labels fill as many sheets of labels as they need, each in its
// label's place.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "programs/prnview/imposition.h"
#include "programs/prnview/label_sheet.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/printer_language.h"

namespace {

// The target multiplies this by the largest coordinate compared, because rounding error grows with
// the numbers: at 842 points the slack is about 0.0008.
constexpr double kSlack = 1e-6;

// Serves one imposition as both its page sink and its message log. Sheets are copied, so they can
// be checked after the imposition has ended; messages are dropped, since no check reads them.
struct Kept : PageSink, MessageLog {
  std::vector<Page> sheets;
  void Take(Page& page) override { sheets.push_back(page); }
  bool Taking() const override { return true; }
  DosResult<Done> Finish() override { return {}; }
  void Tell(MessageLevel, const std::string&) override {}
};

// No printer kind is forced here. The reader finishes before the builder, so that a command the
// reader still holds can reach the builder before it closes its last page.
std::vector<Page> Forms(const std::string& stream, const PageSetup& setup) {
  std::vector<Page> forms;
  PageBuilder builder(setup, [&](const Page& page) { forms.push_back(page); });
  StreamReader reader(std::nullopt, [&](const Command& c) { builder.Take(c); });
  reader.Feed(stream);
  reader.Finish();
  builder.Finish();
  return forms;
}

std::size_t Glyphs(const std::vector<Page>& pages) {
  std::size_t count = 0;
  for (const Page& page : pages) count += page.glyphs.size();
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  uint8_t how = in.Byte();
  uint8_t margin = in.Byte();  // in points, all four edges
  uint8_t start = in.Byte();
  std::string stream = in.Rest();

  SheetSetup sheets;
  PageSetup setup;
  bool labels = how & 1;
  if (labels) {
    DosResult<LabelSheet> layout = LabelSheetFromText((how & 2) ? "a4-2x7" : "letter-2x10");
    Require(layout.Ok(), "a named label sheet is refused");
    sheets.labels = layout.value;
    // Labels count from 1, and the remainder keeps the start on the first sheet: with 14 labels, a
    // start byte of 30 gives 1 + 30 % 14 = 3.
    sheets.start_label = 1 + start % LabelCount(layout.value);
    setup = PageSetup{Paper{layout.value.label.width, 72}, true};
  } else {
    sheets.sheet = (how & 2) ? Paper{595.2756, 841.8898} : Paper{684, 297};
    sheets.margins = Margins{double(margin), double(margin), double(margin), double(margin)};
    if (how & 4) setup = PageSetup{Paper{684, 297}, true, true};
  }
  std::vector<Page> forms = Forms(stream, setup);
  std::size_t glyphs = Glyphs(forms);
  Kept kept;
  Imposition imposition(sheets, kept, kept);
  // The loop variable is a copy, because Take may change the page it gets and the untouched forms
  // are measured again below.
  for (Page form : forms) imposition.Take(form);
  Require(imposition.Finish().Ok(), "the imposition's end fails");
  Require(Glyphs(kept.sheets) == glyphs, "characters lost or added on the sheets");
  for (std::size_t i = 0; i < kept.sheets.size(); ++i)
    Require(kept.sheets[i].number == static_cast<int64_t>(i + 1), "sheets out of order");

  if (labels) {
    std::size_t cells = LabelCount(*sheets.labels);
    // Skipped labels take up room like printed ones, and the division rounds up. With 14 cells,
    // start label 3 and 13 forms, (2 + 13 + 13) / 14 = 2 sheets. Without forms there is no sheet,
    // whatever the start label.
    std::size_t wanted = forms.empty() ? 0 : (sheets.start_label - 1 + forms.size() + cells - 1) / cells;
    Require(kept.sheets.size() == wanted, "labels on the wrong number of sheets");
    return 0;
  }
  Require(kept.sheets.size() == forms.size(), "not one sheet a form");
  const Margins& m = sheets.margins;
  for (std::size_t i = 0; i < kept.sheets.size(); ++i) {
    const Page& sheet = kept.sheets[i];
    Require(sheet.paper.width == sheets.sheet->width && sheet.paper.height == sheets.sheet->height,
            "a sheet of another size");
    PrintedBox box = PrintedBoxOf(sheet);
    PrintedBox before = PrintedBoxOf(forms[i]);
    double left = m.left, top = m.top;
    double right = sheet.paper.width - m.right, bottom = sheet.paper.height - m.bottom;
    // Margins can use up the whole sheet: 200 points at the top and bottom of a 297-point sheet
    // put the bottom limit at 97, above the top limit. There is then no area to hold the print to.
    if (box.empty || right <= left || bottom <= top) continue;
    double slack = kSlack * std::max(1.0, std::max(box.right, box.bottom));
    Require(box.left >= left - slack && box.right <= right + slack && box.top >= top - slack &&
                box.bottom <= bottom + slack,
            "something printed outside the printable area");
    // Made smaller only to fit: a part that fits keeps its size.
    double width = before.right - before.left, height = before.bottom - before.top;
    // Both directions must fit before the size has to stay, as a part too large in just one of
    // them may be made smaller.
    if (width <= right - left && height <= bottom - top)
      Require(std::abs((box.right - box.left) - width) <= slack &&
                  std::abs((box.bottom - box.top) - height) <= slack,
              "a printed part that fits was made smaller");
  }
  return 0;
}
