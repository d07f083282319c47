// prnview's stream reader and page builder on any bytes: the commands
// cover the stream from its first byte to its last without a gap or an
// overlap, and the commands and the pages (glyphs, bit images and ruled
// lines) are the same whether the stream comes whole or in pieces of
// sizes the input picks, so that every cut falls everywhere. A page keeps
// at most two glyphs a place; an image's dots fill it exactly.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/printer_language.h"
#include "programs/prnview/testing/recorded_commands.h"

namespace {

// What one run over the stream gave, kept so that the whole run and the run in pieces can be
// compared once both have ended.
struct Played {
  std::vector<SeenCommand> commands;
  std::vector<Page> pages;
};

// Positions are compared exactly, without slack: both runs should do the same arithmetic on the
// same commands, so even a difference in the last bit shows that a cut had an effect.
bool SameGlyph(const Glyph& a, const Glyph& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.code == b.code &&
         a.flags == b.flags && a.line == b.line && a.column == b.column && a.height == b.height;
}

bool SameImage(const PageImage& a, const PageImage& b) {
  return a.x == b.x && a.y == b.y && a.dot_width == b.dot_width &&
         a.dot_height == b.dot_height && a.columns == b.columns && a.rows == b.rows &&
         a.bits == b.bits;
}

bool SameRule(const PageRule& a, const PageRule& b) {
  return a.x0 == b.x0 && a.x1 == b.x1 && a.y == b.y && a.thickness == b.thickness;
}

// The list sizes are compared before the loops, which use the length of a's lists to index b's.
bool SamePage(const Page& a, const Page& b) {
  if (a.number != b.number || a.paper.width != b.paper.width ||
      a.paper.height != b.paper.height || a.past_edge != b.past_edge ||
      a.past_edge_line != b.past_edge_line || a.glyphs.size() != b.glyphs.size() ||
      a.images.size() != b.images.size() || a.rules.size() != b.rules.size())
    return false;
  for (std::size_t i = 0; i < a.glyphs.size(); ++i)
    if (!SameGlyph(a.glyphs[i], b.glyphs[i])) return false;
  for (std::size_t i = 0; i < a.images.size(); ++i)
    if (!SameImage(a.images[i], b.images[i])) return false;
  for (std::size_t i = 0; i < a.rules.size(); ++i)
    if (!SameRule(a.rules[i], b.rules[i])) return false;
  return true;
}

// `pieces` cycles through the sizes of the pieces fed; none: whole.
Played Play(const std::string& stream, std::optional<PrinterKind> kind, PageSetup setup,
            const std::vector<std::size_t>& pieces) {
  // The reader's callback feeds the builder, and the builder's callback fills this record, so both
  // must be set up before the first piece is fed.
  Played played;
  PageBuilder builder(setup, [&](const Page& page) { played.pages.push_back(page); });
  StreamReader reader(kind, [&](const Command& c) {
    // Only the dots of a compressed image are unpacked elsewhere.
    bool unpacked = c.op == Op::kBitImage && c.image.by_rows;
    // A command's data is normally a view into its own bytes, which the pointers prove. Empty data
    // is let through, as it has no place to compare.
    Require(c.data.empty() || unpacked ||
                (c.data.data() >= c.bytes.data() &&
                 c.data.data() + c.data.size() <= c.bytes.data() + c.bytes.size()),
            "a command's data outside its bytes");
    if (c.op == Op::kBitImage) {
      const ImageLayout& image = c.image;
      // By rows, each row is padded to whole bytes: 10 columns and 3 rows need 2 * 3 = 6 bytes.
      // Otherwise each column has its own bytes: 10 columns of 3 bytes need 30. The casts make the
      // products in size_t.
      std::size_t need = image.by_rows
                             ? (static_cast<std::size_t>(image.columns) + 7) / 8 * image.rows
                             : static_cast<std::size_t>(image.columns) * image.column_bytes;
      Require(c.data.size() == need, "an image's dots do not fill it");
      // Spare bits are allowed: 9 rows fit in a column of 2 bytes.
      Require(image.by_rows || image.column_bytes * 8 >= image.rows, "a column's dots past its bytes");
    }
    Record(played.commands, c);
    builder.Take(c);
  });
  std::size_t at = 0;
  // Sizes must not all be 0, or the loop would never end. The last piece may be short: 5 bytes
  // with sizes 1, 3, 2 arrive as 1, 3 and 1, leaving `at` at 6. An empty stream is never fed, only
  // finished.
  for (std::size_t i = 0; at < stream.size(); ++i) {
    std::size_t size = pieces.empty() ? stream.size() : pieces[i % pieces.size()];
    reader.Feed(std::string_view(stream).substr(at, size));
    at += size;
  }
  reader.Finish();
  builder.Finish();
  return played;
}

// `next` is the offset at which the following command has to start: after commands of 3 and 2
// bytes it is 5.
void CheckCover(const Played& played, std::size_t size) {
  uint64_t next = 0;
  for (const SeenCommand& c : played.commands) {
    Require(c.offset == next, "a gap or an overlap between commands");
    // A job start takes no bytes, so the command after it has the same offset.
    if (c.op == Op::kJobStart) {
      Require(c.bytes.empty(), "a job start with bytes of its own");
      continue;
    }
    Require(!c.bytes.empty(), "a command of no bytes");
    // Without separate data, the bytes themselves are the text to print. The cast matters where
    // char is signed, since codes from 128 up would be negative and fail the test.
    if (c.op == Op::kPrint && c.data.empty())
      for (char byte : c.bytes)
        Require(static_cast<unsigned char>(byte) >= 32 && byte != 127, "a control code printed");
    next += c.bytes.size();
  }
  Require(next == size, "bytes at the end not read");
}

void CheckPages(const Played& played) {
  int64_t number = 0;
  for (const Page& page : played.pages) {
    Require(page.number == ++number, "pages out of order");
    std::set<std::tuple<double, double, uint8_t>> struck;
    std::set<std::pair<double, double>> places;
    std::size_t glyphs = 0;
    for (const Glyph& g : page.glyphs) {
      Require(g.code != ' ', "a blank drawn");
      Require(g.height > 0 && g.height <= 2 * std::max(kCharacterHeight, kTwentyFourPinHeight), "a glyph's height out of range");
      // This has to come before the sets below, because a NaN in a key would break their ordering.
      Require(std::isfinite(g.x) && std::isfinite(g.y), "a glyph at no place");
      // Rounding to thousandths makes nearly equal positions one place: 72.0001 and 72.0004 both
      // give 72000. The code is part of the key, so a different character may be struck over the
      // first.
      Require(struck.insert({std::round(g.x * 1000), std::round(g.y * 1000), g.code}).second,
              "one character twice in one place");
      places.insert({std::round(g.x * 1000), std::round(g.y * 1000)});
      ++glyphs;
    }
    Require(glyphs <= 2 * places.size(), "more than two glyphs in a place");
    for (const PageImage& image : page.images) {
      Require(image.columns > 0 && image.rows > 0, "an empty image kept");
      // Page images are stored by rows, each padded to whole bytes, so 10 columns take 2 bytes a
      // row.
      Require(image.bits.size() == (static_cast<std::size_t>(image.columns) + 7) / 8 * image.rows,
              "an image's bits do not fill its rows");
      Require(std::isfinite(image.x) && std::isfinite(image.y) && image.dot_width > 0 &&
                  image.dot_height > 0,
              "an image at no place");
      Require(image.x + image.columns * image.dot_width <= kPrintAreaLeft + kPrintWidth + 1e-6,
              "an image past the line's end");
    }
    for (const PageRule& rule : page.rules)
      Require(std::isfinite(rule.x0) && rule.x1 > rule.x0 && rule.thickness > 0,
              "a rule of no length");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  uint8_t how = in.Byte();
  std::optional<PrinterKind> kind;
  // One of the kinds forced, or none.
  std::size_t forced = how % (std::size(kPrinterKinds) + 1);
  // 0 leaves the kind unset; any other value is one more than the index into the table.
  if (forced > 0) kind = kPrinterKinds[forced - 1].kind;
  PageSetup setup;
  if (how & 0x08) setup = PageSetup{Paper{252, 72}, true};
  // No size is 0, as the loop in Play needs. The upper four bits give 1 to 16: 0x58 makes the
  // sizes 1, 6, 2 and 7, and its bit 0x08 also picks the small form above.
  std::vector<std::size_t> pieces = {1, std::size_t{1} + (how >> 4), 2, 7};
  std::string stream = in.Rest();

  Played whole = Play(stream, kind, setup, {});
  CheckCover(whole, stream.size());
  CheckPages(whole);
  Played cut = Play(stream, kind, setup, pieces);
  // Commands are compared before pages, so a fault in the reader is reported as such; a page that
  // differs after equal commands points to the builder.
  Require(cut.commands == whole.commands, "the commands differ when the stream comes in pieces");
  Require(cut.pages.size() == whole.pages.size(), "the page count differs in pieces");
  for (std::size_t i = 0; i < whole.pages.size(); ++i)
    Require(SamePage(cut.pages[i], whole.pages[i]), "a page differs in pieces");
  return 0;
}
