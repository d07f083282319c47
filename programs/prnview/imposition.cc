#include "programs/prnview/imposition.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "programs/prnview/chosen_pages.h"
#include "programs/prnview/glyph_box.h"

namespace {

// A #10 envelope's address: its first line 2 inches below the top edge
// of the 4 1/8-inch envelope.
constexpr double kCom10Height = 4.125 * kPointsPerInch;
constexpr double kCom10AddressTop = 2 * kPointsPerInch;

// Sizes are sums of fractions of a point; this much over still fits.
constexpr double kSlack = 1e-6;

void Widen(PrintedBox& box, double left, double top, double right, double bottom) {
  if (box.empty) {
    box = {false, left, top, right, bottom};
    return;
  }
  box.left = std::min(box.left, left);
  box.top = std::min(box.top, top);
  box.right = std::max(box.right, right);
  box.bottom = std::max(box.bottom, bottom);
}

double HeightOf(const Glyph& glyph) {
  if (glyph.height > 0) return glyph.height;
  return kCharacterHeight * ((glyph.flags & kHighGlyph) ? 2 : 1);
}

// Every mark of `page` moved: scaled by `scale` from the paper's corner,
// then `dx` to the right and `dy` down.
void Move(Page& page, double scale, double dx, double dy) {
  auto x = [&](double at) { return at * scale + dx; };
  auto y = [&](double at) { return at * scale + dy; };
  for (Glyph& glyph : page.glyphs) {
    if (scale != 1) {
      glyph.height = HeightOf(glyph) * scale;
      glyph.width *= scale;
    }
    glyph.x = x(glyph.x);
    glyph.y = y(glyph.y);
  }
  for (PageImage& image : page.images) {
    image.x = x(image.x);
    image.y = y(image.y);
    image.dot_width *= scale;
    image.dot_height *= scale;
  }
  for (PageRule& rule : page.rules) {
    rule.x0 = x(rule.x0);
    rule.x1 = x(rule.x1);
    rule.y = y(rule.y);
    rule.thickness *= scale;
  }
}

// The move that brings `from`..`to` inside `low`..`high`, the least one;
// none when it is inside already.
double Into(double from, double to, double low, double high) {
  if (from < low - kSlack) return low - from;
  if (to > high + kSlack) return high - to;
  return 0;
}

// "97%": a scale as a message gives it, never rounded up to 100%.
std::string Percent(double scale) {
  return std::to_string(static_cast<int>(std::floor(scale * 100))) + "%";
}

}  // namespace

double AddressTop(const Paper& envelope) {
  return kCom10AddressTop * envelope.height / kCom10Height;
}

PrintedBox PrintedBoxOf(const Page& page) {
  PrintedBox box;
  for (const Glyph& glyph : page.glyphs) {
    GlyphBox cell = BoxOf(glyph);
    Widen(box, cell.left, cell.top, cell.left + cell.width, cell.top + cell.height);
  }
  for (const PageImage& image : page.images)
    Widen(box, image.x, image.y, image.x + image.columns * image.dot_width,
          image.y + image.rows * image.dot_height);
  for (const PageRule& rule : page.rules)
    Widen(box, std::min(rule.x0, rule.x1), rule.y - rule.thickness / 2, std::max(rule.x0, rule.x1),
          rule.y + rule.thickness / 2);
  return box;
}

Imposition::Imposition(SheetSetup setup, MessageLog& log, PageSink& next)
    : setup_(std::move(setup)), log_(log), next_(next) {
  if (setup_.labels) {
    labels_.paper = setup_.labels->sheet;
    next_label_ = std::clamp(setup_.start_label - 1, 0, LabelCount(*setup_.labels) - 1);
  }
}

void Imposition::Take(Page& form) {
  if (setup_.labels) return OntoLabel(form);
  if (!setup_.sheet && !form.envelope) return GiveSheet(form);
  OntoSheet(form);
}

void Imposition::OntoSheet(Page& form) {
  double dy = 0;
  if (form.envelope) {
    // The head's first line, where the envelope went in, is the address's.
    dy = setup_.envelope_top.value_or(AddressTop(form.paper));
  }
  Paper sheet = setup_.sheet.value_or(form.paper);
  const Margins& m = setup_.margins;
  double left = m.left, top = m.top;
  double right = sheet.width - m.right, bottom = sheet.height - m.bottom;
  PrintedBox box = PrintedBoxOf(form);
  double scale = 1;
  double dx = 0;
  if (!box.empty && right > left && bottom > top) {
    double width = box.right - box.left, height = box.bottom - box.top;
    if (width > right - left + kSlack) scale = (right - left) / width;
    if (height > bottom - top + kSlack) scale = std::min(scale, (bottom - top) / height);
    if (scale < 1) {
      if (shrunk_.sheets++ == 0) shrunk_.first = sheets_ + 1;
      shrunk_.least = std::min(shrunk_.least, scale);
      // Shrunk, the printed part starts where it did.
      dx = box.left * (1 - scale);
      dy = box.top * (1 - scale);
    }
    dx += Into(box.left * scale + dx, box.right * scale + dx, left, right);
    dy += Into(box.top * scale + dy, box.bottom * scale + dy, top, bottom);
  }
  Move(form, scale, dx, dy);
  // The print head goes on with the form: it gets its paper back.
  Paper paper = form.paper;
  form.paper = sheet;
  GiveSheet(form);
  form.paper = paper;
}

void Imposition::OntoLabel(Page& form) {
  if (form.past_edge > 0) log_.Tell(MessageLevel::kWarning, PastEdge(form, "label", "label"));
  SheetPoint corner = LabelCorner(*setup_.labels, next_label_);
  Move(form, 1, corner.x, corner.y);
  // The text of a sheet of labels puts each label in its own lines and
  // columns, as far down and across as it stands.
  int lines = static_cast<int>(std::lround(corner.y / kCharacterHeight));
  int columns = static_cast<int>(std::lround(corner.x / kPicaWidth));
  for (Glyph& glyph : form.glyphs) {
    glyph.line += lines;
    glyph.column += columns;
  }
  labels_.glyphs.insert(labels_.glyphs.end(), form.glyphs.begin(), form.glyphs.end());
  labels_.images.insert(labels_.images.end(), std::make_move_iterator(form.images.begin()),
                        std::make_move_iterator(form.images.end()));
  labels_.rules.insert(labels_.rules.end(), form.rules.begin(), form.rules.end());
  labels_.images_left_out += form.images_left_out;
  form.glyphs.clear();
  form.images.clear();
  form.rules.clear();
  labels_used_ = true;
  if (++next_label_ < LabelCount(*setup_.labels)) return;
  GiveLabels();
}

DosResult<Done> Imposition::Finish() {
  GiveLabels();
  if (shrunk_.sheets == 1) {
    log_.Tell(MessageLevel::kWarning,
              "page " + std::to_string(shrunk_.first) +
                  " prints more than the sheet's printable area holds: it is made smaller, to " +
                  Percent(shrunk_.least));
  } else if (shrunk_.sheets > 1) {
    log_.Tell(MessageLevel::kWarning,
              std::to_string(shrunk_.sheets) +
                  " pages print more than the sheet's printable area holds, the first page " +
                  std::to_string(shrunk_.first) + ": they are made smaller, to " +
                  Percent(shrunk_.least) + " at the least");
  }
  return next_.Finish();
}

void Imposition::GiveLabels() {
  if (!setup_.labels || !labels_used_) return;
  GiveSheet(labels_);
  labels_.glyphs.clear();
  labels_.images.clear();
  labels_.rules.clear();
  labels_.images_left_out = 0;
  labels_.paper = setup_.labels->sheet;
  next_label_ = 0;
  labels_used_ = false;
}

void Imposition::GiveSheet(Page& sheet) {
  int64_t number = sheet.number;
  sheet.number = ++sheets_;
  next_.Take(sheet);
  sheet.number = number;
}
