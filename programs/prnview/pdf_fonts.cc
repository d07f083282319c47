/*
 * Settles which embedded font draws each character, while pages may be made on several threads,
 * and then writes those fonts. A page's lookups go through Settle, which holds back new characters
 * until the earlier pages have called Pass, so fonts are numbered in page order whatever the
 * timing. Resources gives the fonts their object numbers before they exist, and Write fills those
 * objects once all pages are made, when the drawn glyphs are known.
 */
#include "programs/prnview/pdf_fonts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "programs/prnview/glyph_geometry.h"
#include "programs/prnview/pdf_font.h"
#include "programs/prnview/pdf_syntax.h"

// Fonts are matched by file and face, not by style, so styles that share a file share one font,
// with the capital height of the style that came first. The index returned is the number in /F0,
// /F1 and so on, and it must not change once given out.
int PdfFonts::FontOf(const FaceGlyph& glyph, FaceStyle style) {
  for (std::size_t i = 0; i < font_list_.size(); ++i)
    if (font_list_[i].file == glyph.file && font_list_[i].file_face == glyph.file_face)
      return static_cast<int>(i);
  Font font;
  font.file = glyph.file;
  font.file_face = glyph.file_face;
  font.cap_height = fonts_.CapHeight(style);
  font_list_.push_back(font);
  return static_cast<int>(font_list_.size() - 1);
}

const PdfFonts::Drawn& PdfFonts::Settle(const Glyph& glyph, uint8_t code, int64_t order,
                                        bool look_up) {
  // Italic is left out of the key, so slanted and upright text share an entry.
  Drawn& drawn = drawn_[glyph.flags & (kBold | kLetterGlyph)][code];
  std::unique_lock lock(mutex_);
  // Page 3 meeting a new character waits until an earlier page settles it or pages 0 to 2 have all
  // passed. A page that never calls Pass would therefore hold up the later ones for good.
  if (drawn.Group() == kUnknown && passed_ < order) {
    ++waiting_;
    passed_one_.wait(lock, [&] { return drawn.Group() != kUnknown || passed_ >= order; });
    --waiting_;
  }
  if (look_up && drawn.Group() == kUnknown) Find(glyph, code, drawn);
  return drawn;
}

void PdfFonts::Find(const Glyph& glyph, uint8_t code, Drawn& drawn) {
  drawn.shape = IsDrawnAsShape(code);
  const FaceGlyph& found = fonts_.Glyph(StyleOf(glyph), code);
  // A character without a face is settled too, so it is not looked up again and adds no font.
  if (!found.face) {
    drawn.group.store(kNoGroup, std::memory_order_release);
    return;
  }
  drawn.font = FontOf(found, StyleOf(glyph));
  drawn.advance = found.advance;
  drawn.embolden = found.embolden;
  Font& font = font_list_[drawn.font];
  // One font file gives one character one glyph, whichever style asks.
  font.glyphs[code] = static_cast<int32_t>(found.index);
  font.advances[code] = found.advance;
  // Stored last, with release order, so that a thread which reads the group with acquire order
  // also sees the fields above. Font 3 gives 6 for plain characters and 7 for shapes, which keeps
  // the two out of one run.
  drawn.group.store(2 * drawn.font + (drawn.shape ? 1 : 0), std::memory_order_release);
}

int PdfFonts::Pass(int64_t order) {
  std::lock_guard lock(mutex_);
  // Pages may pass out of order. With passed_ at 2 and pages 3, 4 and 6 noted, passing 2 moves
  // passed_ to 5 and leaves 6 waiting for page 5.
  if (order == passed_) {
    ++passed_;
    // The pages that passed before, waiting for this one.
    std::sort(passed_after_.begin(), passed_after_.end());
    std::size_t taken = 0;
    while (taken < passed_after_.size() && passed_after_[taken] == passed_) ++passed_, ++taken;
    passed_after_.erase(passed_after_.begin(), passed_after_.begin() + taken);
    if (waiting_ > 0) passed_one_.notify_all();
  } else if (order > passed_) {
    passed_after_.push_back(order);
  }
  return static_cast<int>(font_list_.size());
}

// The list only grows: a call that asks for fewer fonts than before gets all those listed so far.
const std::string& PdfFonts::Resources(int fonts) {
  while (static_cast<int>(objects_.size()) < fonts) {
    objects_.push_back(document_.NewObject());
    resources_ += " /F" + std::to_string(objects_.size() - 1) + ' ' + Reference(objects_.back());
  }
  return resources_;
}

void PdfFonts::Write(PdfStreams& streams) {
  if (font_list_.empty()) return;
  Resources(static_cast<int>(font_list_.size()));
  int encoding = document_.NewObject();
  streams.Write(encoding,
                std::string(" /Type /CMap /CMapName /OneByteIdentity /CIDSystemInfo ") +
                    kIdentitySystem,
                OneByteCMap());
  for (std::size_t i = 0; i < font_list_.size(); ++i)
    if (document_.Failed() || !WriteFont(streams, font_list_[i], objects_[i], encoding)) break;
}

bool PdfFonts::WriteFont(PdfStreams& streams, const Font& font, int object, int encoding) {
  // A set, since two codes may share one glyph.
  std::set<uint32_t> used;
  for (int32_t glyph : font.glyphs)
    if (glyph >= 0) used.insert(static_cast<uint32_t>(glyph));
  DosResult<FontSubset> found = SubsetFont(font.file, font.file_face, used);
  if (!found.Ok()) {
    document_.Fail(found.error, found.reason);
    return false;
  }
  const FontSubset* subset = &found.value;
  // A subset's name carries its tag, so that no reader takes it for the
  // whole font.
  std::string name = (subset->whole ? "" : SubsetTag(font.file, font.glyphs) + "+") + subset->name;
  // All numbers are taken first, because the dictionaries refer to objects that are written after
  // them.
  int descendant = document_.NewObject();
  int descriptor = document_.NewObject();
  int font_file = document_.NewObject();
  int glyph_map = document_.NewObject();
  int unicode = document_.NewObject();

  document_.StartObject(object);
  document_.Put("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                Reference(encoding) + " /DescendantFonts [" + Reference(descendant) +
                "] /ToUnicode " + Reference(unicode) + " >>\nendobj\n");

  // Neighbouring codes share one bracket. Codes 65, 66 and 70, each 600 wide, give 65 [600 600] 70
  // [600].
  std::string widths;
  for (int code = 0; code < 256; ++code) {
    if (font.glyphs[code] < 0) continue;
    if (code == 0 || font.glyphs[code - 1] < 0) widths += ' ' + std::to_string(code) + " [";
    else widths += ' ';
    PdfNumber(widths, font.advances[code] * 1000);
    if (code == 255 || font.glyphs[code + 1] < 0) widths += ']';
  }
  document_.StartObject(descendant);
  document_.Put("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name + " /CIDSystemInfo " +
                kIdentitySystem + " /FontDescriptor " + Reference(descriptor) + " /CIDToGIDMap " +
                Reference(glyph_map) + " /W [" + widths + " ] >>\nendobj\n");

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
  // The character's box, as the pages fill it: from the capitals' top to
  // the descenders' two dot rows below the baseline. A reader marks and
  // finds the text by these measures; they are rounded in by half a unit,
  // so that the box stays inside the character's cell when the places on
  // the page are rounded.
  double ascent = font.cap_height * 1000;
  // The whole box is ascent / kCapShare high, and this is the part below the baseline. If the
  // share were 0.75, an ascent of 720 would give 240, written as 719.5 and -239.5.
  double descent = ascent * (1 - kCapShare) / kCapShare;
  measures += " /Ascent ";
  PdfNumber(measures, std::floor(ascent) - 0.5, 1);
  measures += " /Descent ";
  PdfNumber(measures, -(std::floor(descent) - 0.5), 1);
  measures += " /CapHeight ";
  PdfNumber(measures, subset->cap_height, 0);
  measures += " /StemV 80 /FontFile2 " + Reference(font_file) + " >>\nendobj\n";
  document_.StartObject(descriptor);
  document_.Put(measures);

  streams.Write(font_file, " /Length1 " + std::to_string(subset->data.size()), subset->data);
  // Two bytes for each code, high byte first: glyph 300 is stored as 1, 44. Codes not drawn keep
  // glyph 0. The map is indexed by code, as the widths are, while the subset has its own glyph
  // numbers.
  std::string map(512, '\0');
  for (int code = 0; code < 256; ++code) {
    if (font.glyphs[code] < 0) continue;
    uint32_t glyph = subset->glyphs.at(static_cast<uint32_t>(font.glyphs[code]));
    map[2 * code] = static_cast<char>(glyph >> 8);
    map[2 * code + 1] = static_cast<char>(glyph & 0xff);
  }
  streams.Write(glyph_map, "", map);
  streams.Write(unicode, "", ToUnicodeCMap(font.glyphs));
  return !document_.Failed();
}
