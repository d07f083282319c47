#include "programs/prnview/pdf_writer.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "platform/cp437.h"
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/pdf_font.h"
#include "programs/prnview/pdf_syntax.h"

namespace {

constexpr std::size_t kWriteSize = 64 * 1024;
// Pages handed to the writing thread at once, and the most that wait:
// enough to even out the two threads.
constexpr std::size_t kBatch = 4;
constexpr std::size_t kQueued = 8;
// Fast over size: the text of a page is small and repeats itself.
constexpr int kCompression = 1;
// Objects at fixed numbers; the pages and fonts follow.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;
// Two places closer than this are one: positions go out to 1/1000 point.
constexpr double kSame = 1e-4;
// A run goes on over at most this many blanks; a wider gap starts anew.
constexpr int kMostBlanks = 40;
// A font drawn bold by thickening: its outline stroked as wide as a
// twenty-fourth of the em, as the picture thickens it.
constexpr double kEmboldening = 1.0 / 24;

}  // namespace

// The run of text being written and what the page's text state holds.
struct PdfWriter::Run {
  bool open = false;
  // What the characters of the run share.
  int font = -1;
  double advance = 0;
  uint8_t flags = 0;
  double height = 0;
  double width = 0;
  double y = 0;
  double next_x = 0;  // where the next character of the run stands
  bool blank_fits = false;  // the font's blank is as wide as the run's characters
  const char* end = ")Tj\n";
  // The text state: what Tf, Tz, Tr and TL last set, and the start of the
  // line that Td and T* last moved to, in thousandths of a point.
  int state_font = -1;
  double state_size = 0;
  double state_scale = 100;
  bool state_stroked = false;
  int64_t leading = 0;
  int64_t line_x = 0;
  int64_t line_y = 0;
};

PdfWriter::PdfWriter(ByteOutput& file, FontSet& fonts)
    : file_(file), fonts_(fonts), queue_(
          [this](PageOut& out) {
            MakePage(out.page, out);
            WritePage(out);
          },
          kBatch, kQueued) {
  if (deflateInit(&zlib_, kCompression) != Z_OK) {
    failed_ = true;
    error_code_ = kDosInvalidParameter;
    error_ = "cannot set up compression";
  }
  objects_ = kInfo;
  out_.reserve(2 * kWriteSize);
  // The binary comment tells file transfers that the document is binary.
  Put("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
  StartObject(kCatalog);
  Put("<< /Type /Catalog /Pages " + Reference(kPageTree) + " >>\nendobj\n");
  StartObject(kInfo);
  Put("<< /Creator (prnview) /Producer (prnview) >>\nendobj\n");
}

PdfWriter::~PdfWriter() {
  queue_.Finish();
  deflateEnd(&zlib_);
}

int PdfWriter::NewObject() { return ++objects_; }

void PdfWriter::StartObject(int object) {
  if (offsets_.size() <= static_cast<std::size_t>(object)) offsets_.resize(object + 1);
  offsets_[object] = written_ + out_.size();
  Put(std::to_string(object) + " 0 obj\n");
}

void PdfWriter::Put(std::string_view bytes) {
  out_ += bytes;
  if (out_.size() >= kWriteSize) Flush();
}

void PdfWriter::Flush() {
  if (!failed_ && !out_.empty()) {
    DosResult<Done> written = file_.Write(out_);
    if (!written.Ok()) {
      failed_ = true;
      error_code_ = written.error;
      error_ = written.reason;
    }
  }
  written_ += out_.size();
  out_.clear();
}

void PdfWriter::Compress(const std::string& bytes) {
  deflateReset(&zlib_);
  compressed_.resize(deflateBound(&zlib_, bytes.size()));
  zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zlib_.avail_in = static_cast<uInt>(bytes.size());
  zlib_.next_out = reinterpret_cast<Bytef*>(compressed_.data());
  zlib_.avail_out = static_cast<uInt>(compressed_.size());
  if (deflate(&zlib_, Z_FINISH) != Z_STREAM_END) {
    failed_ = true;
    error_code_ = kDosInvalidParameter;
    error_ = "cannot compress a page";
  }
  compressed_.resize(zlib_.total_out);
}

void PdfWriter::Stream(int object, const std::string& dictionary, const std::string& bytes) {
  Compress(bytes);
  StartObject(object);
  Put("<< /Length " + std::to_string(compressed_.size()) + " /Filter /FlateDecode" + dictionary +
      " >>\nstream\n");
  Put(compressed_);
  Put("\nendstream\nendobj\n");
}

int PdfWriter::FontOf(const FaceGlyph& glyph) {
  for (std::size_t i = 0; i < font_list_.size(); ++i)
    if (font_list_[i].file == glyph.file && font_list_[i].file_face == glyph.file_face)
      return static_cast<int>(i);
  Font font;
  font.file = glyph.file;
  font.file_face = glyph.file_face;
  font.object = NewObject();
  font_list_.push_back(font);
  return static_cast<int>(font_list_.size() - 1);
}

PdfWriter::Drawn& PdfWriter::DrawnAs(const Glyph& glyph, uint8_t code) {
  Drawn& drawn = drawn_[glyph.flags & (kBold | kLetterGlyph)][code];
  if (drawn.known) return drawn;
  drawn.known = true;
  const FaceGlyph& found = fonts_.Glyph(StyleOf(glyph), code);
  if (!found.face) return drawn;
  drawn.font = FontOf(found);
  drawn.advance = found.advance;
  drawn.embolden = found.embolden;
  Font& font = font_list_[drawn.font];
  // One font file gives one character one glyph, whichever style asks.
  font.glyphs[code] = static_cast<int32_t>(found.index);
  font.advances[code] = found.advance;
  return drawn;
}

void PdfWriter::StartRun(Run& run, const Glyph& glyph, const Drawn& drawn, double page_height,
                         std::string& content) {
  if (run.open) content += run.end;
  run.open = true;
  run.font = drawn.font;
  run.advance = drawn.advance;
  run.flags = glyph.flags;
  run.height = glyph.height;
  run.width = glyph.width;
  run.y = glyph.y;
  const Drawn& blank = DrawnAs(glyph, ' ');
  run.blank_fits = blank.font == drawn.font && blank.advance == drawn.advance;
  // The font's size is the em box's height; the horizontal scale widens
  // or narrows the characters to fill their cells.
  double size = std::round(EmHeight(glyph, fonts_) * 1e4) / 1e4;
  if (drawn.font != run.state_font || size != run.state_size) {
    content += "/F" + std::to_string(drawn.font) + ' ';
    PdfNumber(content, size, 4);
    content += " Tf\n";
    run.state_font = drawn.font;
    run.state_size = size;
  }
  double scale = std::round(1e5 * 100 * glyph.width / drawn.advance / size) / 1e5;
  if (scale != run.state_scale) {
    PdfNumber(content, scale, 5);
    content += " Tz\n";
    run.state_scale = scale;
  }
  if (drawn.embolden) {
    content += "2 Tr ";
    PdfNumber(content, size * kEmboldening, 4);
    content += " w\n";
  } else if (run.state_stroked) {
    content += "0 Tr\n";
  }
  run.state_stroked = drawn.embolden;
  // Moves between exact thousandths of a point, so that they add up to
  // the places they stand for. A line below the last at the same indent
  // takes the leading's move.
  int64_t x = std::llround(glyph.x * 1000);
  int64_t y = std::llround((page_height - (glyph.y + Baseline(fonts_))) * 1000);
  if (x == run.line_x && y < run.line_y) {
    if (run.line_y - y != run.leading) {
      run.leading = run.line_y - y;
      PdfThousandths(content, run.leading);
      content += " TL\n";
    }
    run.end = ")'\n";
  } else {
    PdfThousandths(content, x - run.line_x);
    content += ' ';
    PdfThousandths(content, y - run.line_y);
    content += " Td\n";
    run.end = ")Tj\n";
  }
  run.line_x = x;
  run.line_y = y;
  content += '(';
}

void PdfWriter::Text(const Page& page, std::string& content) {
  content += "BT\n";
  Run run;
  const Glyph* glyph = page.glyphs.data();
  const Glyph* const end = glyph + page.glyphs.size();
  while (glyph != end) {
    Drawn& drawn = drawn_[glyph->flags & (kBold | kLetterGlyph)][glyph->code];
    if (!drawn.known) DrawnAs(*glyph, glyph->code);
    if (drawn.font < 0) {
      ++glyph;
      continue;
    }
    bool goes_on = run.open && glyph->y == run.y && glyph->flags == run.flags &&
                   glyph->width == run.width && glyph->height == run.height &&
                   drawn.font == run.font && drawn.advance == run.advance;
    // A character seen for the first time starts a run of its own where
    // blanks stand before it; the loop below takes the blanks after.
    if (!goes_on || std::abs(glyph->x - run.next_x) > kSame)
      StartRun(run, *glyph, drawn, page.paper.height, content);
    // The characters that follow on in the run, and the blanks between
    // them, gathered here: what they are compared with stays in registers.
    const double y = run.y, width = run.width, height = run.height, advance = run.advance;
    const uint8_t flags = run.flags;
    const int font = run.font;
    const bool blank_fits = run.blank_fits;
    const Drawn* faces = drawn_[flags & (kBold | kLetterGlyph)].data();
    double next_x = glyph->x;
    char piece[4096];
    std::size_t used = 0;
    for (;;) {
      if (used + 2 + kMostBlanks > sizeof piece) {
        content.append(piece, used);
        used = 0;
      }
      uint8_t code = glyph->code;
      if (kEscaped[code]) {
        piece[used++] = '\\';
        piece[used++] = kEscaped[code];
      } else {
        piece[used++] = static_cast<char>(code);
      }
      next_x = glyph->x + glyph->width;
      ++glyph;
      if (glyph == end || glyph->y != y || glyph->flags != flags || glyph->width != width ||
          glyph->height != height || !faces[glyph->code].known ||
          faces[glyph->code].font != font || faces[glyph->code].advance != advance)
        break;
      double gap = glyph->x - next_x;
      if (std::abs(gap) <= kSame) continue;
      // Blanks between: whole cells, in a font whose blank is as wide.
      double cells = gap / width;
      if (!blank_fits || !(cells > 0.5 && cells < kMostBlanks + 0.5)) break;
      auto blanks = static_cast<int>(cells + 0.5);
      if (std::abs(next_x + blanks * width - glyph->x) > kSame) break;
      for (int i = 0; i < blanks; ++i) piece[used++] = ' ';
    }
    content.append(piece, used);
    run.next_x = next_x;
  }
  if (run.open) content += run.end;
  content += "ET\n";
}

void PdfWriter::Add(const Page& page) {
  if (failed_) return;
  PageOut out = queue_.Spare();
  // Into the memory a page written before held, so that copying costs
  // no allocation.
  out.page = page;
  queue_.Add(std::move(out));
}

void PdfWriter::Add(Page&& page) {
  if (failed_) return;
  PageOut out = queue_.Spare();
  // The glyphs change hands instead of being copied; the page gets the
  // memory of a page written before, empty, to be filled again.
  std::vector<Glyph> glyphs = std::move(out.page.glyphs);
  glyphs.clear();
  glyphs.swap(page.glyphs);
  out.page = page;
  out.page.glyphs = std::move(glyphs);
  queue_.Add(std::move(out));
}

void PdfWriter::MakePage(const Page& page, PageOut& out) {
  out.content.clear();
  Text(page, out.content);
  out.page_object = NewObject();
  out.content_object = NewObject();
  std::string& head = out.dictionary;
  head = "<< /Type /Page /Parent " + Reference(kPageTree) + " /MediaBox [0 0 ";
  PdfNumber(head, page.paper.width);
  head += ' ';
  PdfNumber(head, page.paper.height);
  head += "] /Resources << /Font <<";
  // Every font so far: a page names more than it uses, never fewer.
  for (std::size_t i = 0; i < font_list_.size(); ++i)
    head += " /F" + std::to_string(i) + ' ' + Reference(font_list_[i].object);
  head += " >> >> /Contents " + Reference(out.content_object) + " >>\nendobj\n";
}

void PdfWriter::WritePage(PageOut& out) {
  if (failed_) return;
  pages_.push_back(out.page_object);
  StartObject(out.page_object);
  Put(out.dictionary);
  Stream(out.content_object, "", out.content);
}

bool PdfWriter::WriteFont(const Font& font, int encoding) {
  std::set<uint32_t> used;
  for (int32_t glyph : font.glyphs)
    if (glyph >= 0) used.insert(static_cast<uint32_t>(glyph));
  DosResult<FontSubset> found = SubsetFont(font.file, font.file_face, used);
  if (!found.Ok()) {
    failed_ = true;
    error_code_ = found.error;
    error_ = found.reason;
    return false;
  }
  const FontSubset* subset = &found.value;
  // A subset's name carries its tag, so that no reader takes it for the
  // whole font.
  std::string name = (subset->whole ? "" : SubsetTag(font.file, font.glyphs) + "+") + subset->name;
  int descendant = NewObject();
  int descriptor = NewObject();
  int font_file = NewObject();
  int glyph_map = NewObject();
  int unicode = NewObject();

  StartObject(font.object);
  Put("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " + Reference(encoding) +
      " /DescendantFonts [" + Reference(descendant) + "] /ToUnicode " + Reference(unicode) +
      " >>\nendobj\n");

  std::string widths;
  for (int code = 0; code < 256; ++code) {
    if (font.glyphs[code] < 0) continue;
    if (code == 0 || font.glyphs[code - 1] < 0) widths += ' ' + std::to_string(code) + " [";
    else widths += ' ';
    PdfNumber(widths, font.advances[code] * 1000);
    if (code == 255 || font.glyphs[code + 1] < 0) widths += ']';
  }
  StartObject(descendant);
  Put("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name + " /CIDSystemInfo " + kIdentitySystem +
      " /FontDescriptor " + Reference(descriptor) + " /CIDToGIDMap " + Reference(glyph_map) +
      " /W [" + widths + " ] >>\nendobj\n");

  std::string measures = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                         std::to_string(4 | (subset->fixed_pitch ? 1 : 0) |
                                        (subset->italic_angle != 0 ? 64 : 0)) +
                         " /FontBBox [";
  for (double edge : subset->box) {
    measures += ' ';
    PdfNumber(measures, edge, 0);
  }
  measures += " ] /ItalicAngle ";
  PdfNumber(measures, subset->italic_angle, 2);
  measures += " /Ascent ";
  PdfNumber(measures, subset->ascent, 0);
  measures += " /Descent ";
  PdfNumber(measures, subset->descent, 0);
  measures += " /CapHeight ";
  PdfNumber(measures, subset->cap_height, 0);
  measures += " /StemV 80 /FontFile2 " + Reference(font_file) + " >>\nendobj\n";
  StartObject(descriptor);
  Put(measures);

  Stream(font_file, " /Length1 " + std::to_string(subset->data.size()), subset->data);
  std::string map(512, '\0');
  for (int code = 0; code < 256; ++code) {
    if (font.glyphs[code] < 0) continue;
    uint32_t glyph = subset->glyphs.at(static_cast<uint32_t>(font.glyphs[code]));
    map[2 * code] = static_cast<char>(glyph >> 8);
    map[2 * code + 1] = static_cast<char>(glyph & 0xff);
  }
  Stream(glyph_map, "", map);
  std::string to_unicode = ToUnicodeCMap(font.glyphs);
  Stream(unicode, "", to_unicode);
  return !failed_;
}

DosResult<Done> PdfWriter::Finish() {
  queue_.Finish();
  if (pages_.empty()) {
    // A stream that printed nothing still gives a whole document.
    Page blank;
    blank.paper = kLetter;
    PageOut out;
    MakePage(blank, out);
    WritePage(out);
  }
  if (!font_list_.empty()) {
    int encoding = NewObject();
    Stream(encoding,
           std::string(" /Type /CMap /CMapName /OneByteIdentity /CIDSystemInfo ") + kIdentitySystem,
           OneByteCMap());
    for (const Font& font : font_list_)
      if (failed_ || !WriteFont(font, encoding)) break;
  }
  StartObject(kPageTree);
  std::string kids = "<< /Type /Pages /Count " + std::to_string(pages_.size()) + " /Kids [";
  for (int page : pages_) {
    kids += ' ' + Reference(page);
    if (kids.size() >= kWriteSize) {
      Put(kids);
      kids.clear();
    }
  }
  Put(kids + " ] >>\nendobj\n");
  offsets_.resize(objects_ + 1);
  uint64_t table = written_ + out_.size();
  std::string xref = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::size_t object = 1; object < offsets_.size(); ++object) {
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[object]));
    xref += entry;
    if (xref.size() >= kWriteSize) {
      Put(xref);
      xref.clear();
    }
  }
  Put(xref + "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " +
      Reference(kCatalog) + " /Info " + Reference(kInfo) + " >>\nstartxref\n" +
      std::to_string(table) + "\n%%EOF\n");
  Flush();
  if (failed_) return DosFailure<Done>(error_code_, error_);
  return {};
}
