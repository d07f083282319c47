#ifndef PROGRAMS_PRNVIEW_PDF_WRITER_H_
#define PROGRAMS_PRNVIEW_PDF_WRITER_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/byte_output.h"
#include "platform/dos.h"
#include "programs/prnview/font_set.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/work_queue.h"

// A PDF of one page for each page added, written as it goes: each page
// is one compressed stream of text, a run of code-page-437 bytes for each
// stretch of a line in one face and size. The fonts, cut down to the
// characters the pages used, follow the last page; each is addressed by
// the code-page-437 byte and maps its characters back to Unicode, so the
// text can be searched and copied. The pages' text is made, compressed
// and written on a thread of its own while the stream is read.
class PdfWriter {
 public:
  PdfWriter(ByteOutput& file, FontSet& fonts);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void Add(const Page& page);
  // The same without copying the page's glyphs: they are taken, and
  // `page` is left without glyphs, holding memory to fill again.
  void Add(Page&& page);
  // Ends the document; the failure of writing it, with the reason, if it
  // failed: the file's own error, or kDosInvalidParameter when a font or
  // compression refused the document.
  DosResult<Done> Finish();

 private:
  // One font file as the pages use it.
  struct Font {
    std::string file;
    int file_face = 0;
    int object = 0;  // the number of its font object
    std::array<int32_t, 256> glyphs;  // by code: the glyph in the file, or -1
    std::array<double, 256> advances = {};
    Font() { glyphs.fill(-1); }
  };
  // How a code of a style is drawn: in which of fonts_, how wide.
  struct Drawn {
    bool known = false;
    int font = -1;  // none: the character has no glyph
    double advance = 0;
    bool embolden = false;
  };
  struct Run;
  // A page to be made, compressed and written: the page's own, so that
  // the reader can go on filling the next.
  struct PageOut {
    Page page;
    int page_object = 0;
    int content_object = 0;
    std::string dictionary;
    std::string content;
  };

  Drawn& DrawnAs(const Glyph& glyph, uint8_t code);
  void MakePage(const Page& page, PageOut& out);
  void WritePage(PageOut& out);
  int FontOf(const FaceGlyph& glyph);
  void Text(const Page& page, std::string& content);
  void StartRun(Run& run, const Glyph& glyph, const Drawn& drawn, double page_height,
                std::string& content);
  int NewObject();
  void StartObject(int object);
  // A compressed stream object; `dictionary` adds to its dictionary.
  void Stream(int object, const std::string& dictionary, const std::string& bytes);
  void Compress(const std::string& bytes);
  void Put(std::string_view bytes);
  bool WriteFont(const Font& font, int encoding);
  void Flush();

  ByteOutput& file_;
  FontSet& fonts_;
  z_stream zlib_ = {};
  std::string out_;          // bytes not yet handed to the file
  uint64_t written_ = 0;     // bytes of the document before out_
  int objects_ = 0;          // the last object number given out
  std::vector<uint64_t> offsets_;  // of each object written, by number (0 unused)
  std::vector<int> pages_;   // page objects written
  std::vector<Font> font_list_;
  // By the bold and letter-quality flags of a glyph, and its code.
  std::array<std::array<Drawn, 256>, 16> drawn_;
  std::string compressed_;
  int error_code_ = kDosOk;
  std::string error_;
  std::atomic<bool> failed_ = false;
  // Last, so that its thread ends before anything it writes goes.
  WorkQueue<PageOut> queue_;
};

#endif  // PROGRAMS_PRNVIEW_PDF_WRITER_H_
