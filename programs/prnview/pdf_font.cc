/*
 * Cuts a font file down to given glyphs with HarfBuzz and reads the measures a PDF descriptor
 * needs. SubsetFont opens the face, lets Measure read the full font, then subsets it and records
 * the new number of each glyph. When no subset comes out, or a glyph has no new number, it falls
 * back to the whole font with the numbers unchanged. On success each glyph asked for has an entry,
 * which PdfWriter::WriteFont relies on when it looks them up with at().
 */
#include "programs/prnview/pdf_font.h"

#include <memory>
#include <utility>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

namespace {

// The destroy function is part of the type, so the deleter holds no state and each early return
// still releases its HarfBuzz reference.
template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* object) const { Destroy(object); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Font = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Plan = std::unique_ptr<hb_subset_plan_t, HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

// Tables a PDF reader does not look at in an embedded font: it places
// the glyphs by the document's numbers, never by the font's layout rules.
constexpr hb_tag_t kUnusedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('h', 'd', 'm', 'x'), HB_TAG('V', 'D', 'M', 'X'),
    HB_TAG('L', 'T', 'S', 'H'),
};

// A big-endian number of `size` bytes at `offset` of `table`; 0 past its end.
int64_t Number(hb_blob_t* table, unsigned offset, unsigned size, bool is_signed) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(table, &length);
  if (offset + size > length) return 0;
  uint64_t value = 0;
  for (unsigned i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(data[offset + i]);
  // Two's complement by hand: the two bytes FF FE read as 65534, less 65536 is -2. The shift needs
  // `size` below 8.
  if (is_signed && (value >> (size * 8 - 1))) return static_cast<int64_t>(value) - (int64_t{1} << (size * 8));
  return static_cast<int64_t>(value);
}

void Measure(hb_face_t* face, FontSubset& subset) {
  double em = hb_face_get_upem(face);
  auto thousandths = [em](double units) { return units * 1000 / em; };
  Blob head(hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd')));
  // The box is four signed 16-bit numbers in a row, in the order of `box`: left, bottom, right,
  // top.
  for (int i = 0; i < 4; ++i) subset.box[i] = thousandths(Number(head.get(), 36 + 2 * i, 2, true));
  Blob post(hb_face_reference_table(face, HB_TAG('p', 'o', 's', 't')));
  // A 16.16 fixed-point number: FFF40000 is -786432, and divided by 65536 that is -12 degrees.
  subset.italic_angle = Number(post.get(), 4, 4, true) / 65536.0;
  subset.fixed_pitch = Number(post.get(), 12, 4, false) != 0;
  // A new HarfBuzz font is scaled to the face's units per em, so its positions are font units, as
  // `thousandths` expects.
  Font font(hb_font_create(face));
  hb_font_extents_t extents = {};
  hb_font_get_h_extents(font.get(), &extents);
  subset.ascent = thousandths(extents.ascender);
  subset.descent = thousandths(extents.descender);
  hb_position_t cap_height = 0;
  subset.cap_height = hb_ot_metrics_get_position(font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &cap_height)
                          ? thousandths(cap_height)
                          : subset.ascent;
  char name[128];
  // Goes in as the room in the buffer and comes back as the bytes written, without the closing
  // zero. A font without such a name gives 0, and the name falls back to "Font" below.
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  // A PDF name: printable ASCII without the characters that end a name.
  for (unsigned i = 0; i < size; ++i) {
    char c = name[i];
    if (c > ' ' && c < 127 && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos)
      subset.name += c;
  }
  if (subset.name.empty()) subset.name = "Font";
}

std::string BlobBytes(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  return std::string(data ? data : "", data ? length : 0);
}

}  // namespace

DosResult<FontSubset> SubsetFont(const std::string& file, int face_number,
                                 const std::set<uint32_t>& glyphs) {
  Blob blob(hb_blob_create_from_file_or_fail(file.c_str()));
  Face face(blob ? hb_face_create(blob.get(), static_cast<unsigned>(face_number)) : nullptr);
  // HarfBuzz makes a face even from bytes that are no font; having no glyphs is what gives it
  // away.
  if (!face || hb_face_get_glyph_count(face.get()) == 0) {
    return DosFailure<FontSubset>(kDosInvalidParameter, "cannot read the font " + file);
  }
  FontSubset subset;
  Measure(face.get(), subset);
  Input input(hb_subset_input_create_or_fail());
  Plan plan;
  if (input) {
    // Both sets belong to the input and are not destroyed here.
    hb_set_t* wanted = hb_subset_input_glyph_set(input.get());
    for (uint32_t glyph : glyphs) hb_set_add(wanted, glyph);
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : kUnusedTables) hb_set_add(dropped, tag);
    plan.reset(hb_subset_plan_create_or_fail(face.get(), input.get()));
  }
  Face cut(plan ? hb_subset_plan_execute_or_fail(plan.get()) : nullptr);
  if (cut) {
    Blob bytes(hb_face_reference_blob(cut.get()));
    subset.data = BlobBytes(bytes.get());
    const hb_map_t* numbers = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    // The subsetter also keeps glyph 0 and the parts of composite glyphs. Only the glyphs asked
    // for are entered, so that the two sizes can be compared below.
    for (uint32_t glyph : glyphs) {
      hb_codepoint_t number = hb_map_get(numbers, glyph);
      if (number != HB_MAP_VALUE_INVALID) subset.glyphs[glyph] = number;
    }
  }
  if (subset.data.empty() || subset.glyphs.size() != glyphs.size()) {
    // The glyphs drawn stay right with the whole font in the document.
    subset.whole = true;
    // May be partly filled with subset numbers, which mean nothing in the whole font.
    subset.glyphs.clear();
    for (uint32_t glyph : glyphs) subset.glyphs[glyph] = glyph;
    Blob bytes(hb_face_reference_blob(face.get()));
    subset.data = BlobBytes(bytes.get());
    if (subset.data.empty() || subset.data.starts_with("ttcf")) {
      // A collection of faces is not a TrueType file of its own.
      return DosFailure<FontSubset>(kDosInvalidParameter, "cannot embed the font " + file);
    }
  }
  return {kDosOk, std::move(subset)};
}
