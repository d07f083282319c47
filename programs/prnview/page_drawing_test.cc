// Pages drawn with cairo, read back by the tools a user would read them
// with: pdftotext and pdffonts (poppler), and a picture compared with the
// reference picture kept beside the test.
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/pdf_writer.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "programs/prnview/testing/known_page.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/preview.h"
#include "programs/prnview/testing/vemtal_listing.h"

namespace {

namespace fs = std::filesystem;
using prnview_testing::Collapsed;
using prnview_testing::Command;
using prnview_testing::FileOut;
using prnview_testing::Fonts;
using prnview_testing::FullFile;
using prnview_testing::Lines;
using prnview_testing::Scratch;
using prnview_testing::TwoFileListing;

TEST(PageDrawingTest, EveryCodePage437CharacterHasAGlyphInEveryFace) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  for (FaceStyle style : {FaceStyle::kDraft, FaceStyle::kDraftBold, FaceStyle::kLetter,
                          FaceStyle::kLetterBold}) {
    for (int code = 33; code < 256; ++code) {
      if (code == 127) continue;  // DEL: a printer prints no character for it
      const FaceGlyph& glyph = fonts->Glyph(style, static_cast<uint8_t>(code));
      EXPECT_NE(glyph.face, nullptr) << "code " << code;
      EXPECT_GT(glyph.advance, 0) << "code " << code;
    }
  }
  // The draft face is the monospaced DejaVu face, letter quality FreeMono.
  EXPECT_NE(fonts->Glyph(FaceStyle::kDraft, 201).file.find("DejaVuSansMono"), std::string::npos);
  EXPECT_NE(fonts->Glyph(FaceStyle::kLetter, 'a').file.find("FreeMono"), std::string::npos);
}

TEST(PageDrawingTest, PdfTextComesBackLineForLineWithTheFontEmbedded) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  for (const char* quality : {"/Q:D", "/Q:L"}) {
    SCOPED_TRACE(quality);
    Preview preview = PreviewOf(TwoFileListing({"C:\\DOS", quality}));
    ASSERT_EQ(preview.pages.size(), 1u);
    std::string pdf = scratch.File("listing.pdf");
    {
      FileOut file(pdf);
      PdfWriter writer(file, *fonts);
      writer.Add(preview.pages[0]);
      ASSERT_TRUE(writer.Finish().Ok());
    }
    std::vector<std::string> printed;
    for (int line = 0; line < 66; ++line)
      if (!preview.Text(1, line).empty()) printed.push_back(preview.Text(1, line));
    // Read at the pica pitch from column 0 (a quarter inch in), the
    // columns come back exactly.
    std::vector<std::string> fixed =
        Lines(Command("pdftotext -fixed 7.2 -x 18 -y 0 -W 594 -H 792 '" + pdf + "' -"));
    ASSERT_EQ(fixed.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_EQ(fixed[i], printed[i]);
    std::vector<std::string> layout = Lines(Command("pdftotext -layout '" + pdf + "' -"));
    ASSERT_EQ(layout.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i)
      EXPECT_EQ(Collapsed(layout[i]), Collapsed(printed[i]));
    std::string font_list = Command("pdffonts '" + pdf + "'");
    const char* face = quality[3] == 'L' ? "FreeMono" : "DejaVuSansMono";
    EXPECT_NE(font_list.find(face), std::string::npos) << font_list;
    // Embedded, as a subset, with a Unicode map: searchable text.
    EXPECT_NE(font_list.find("yes yes yes"), std::string::npos) << font_list;
    EXPECT_EQ(Command("pdfinfo '" + pdf + "' | grep '^Page size'"),
              "Page size:       612 x 792 pts (letter)\n");
  }
}

// Every printable code-page-437 character in every face, 32 to a line with
// a blank between them, read back from the PDF as its Unicode character.
TEST(PageDrawingTest, EveryCharacterOfEveryFaceIsSearchableText) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  std::string pdf = scratch.File("characters.pdf");
  const uint8_t faces[] = {0, kBold, kLetterGlyph, kLetterGlyph | kBold};
  Page page;
  page.paper = kLetter;
  std::vector<std::string> expected;
  int line = 0;
  for (uint8_t flags : faces) {
    for (int first = 32; first < 256; first += 32, ++line) {
      std::string text;
      for (int code = first; code < first + 32; ++code) {
        // Nothing is drawn for a blank; DEL and 255 leave no ink.
        if (code == ' ' || code == 127 || code == 255) continue;
        int column = (code - first) * 2;
        page.glyphs.push_back({kPrintAreaLeft + column * kPicaWidth, line * 12.0, kPicaWidth,
                               static_cast<uint8_t>(code), flags, line, column});
        if (!text.empty()) text += ' ';
        text += Cp437Utf8(static_cast<uint8_t>(code));
      }
      expected.push_back(text);
    }
  }
  {
    FileOut file(pdf);
    PdfWriter writer(file, *fonts);
    writer.Add(page);
    ASSERT_TRUE(writer.Finish().Ok());
  }
  std::vector<std::string> layout = Lines(Command("pdftotext -layout '" + pdf + "' -"));
  ASSERT_EQ(layout.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Collapsed(layout[i]), expected[i]) << "line " << i;
}

// `pages` pages of numbered listing lines, 61 a page, ended by form feeds.
std::string NumberedPages(int pages) {
  std::string stream = "\x1b@";
  for (int line = 1; line <= pages * 61; ++line) {
    stream += "LINE " + std::to_string(line) + " OF THE LISTING \xc9\xcd\xbb\r\n";
    if (line % 61 == 0) stream += '\f';
  }
  return stream;
}

// A document far larger than what is written at once: every page is
// there, the last one to its last line.
TEST(PageDrawingTest, ALongPdfIsWrittenWhole) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  std::string pdf = scratch.File("long.pdf");
  Preview preview = PreviewOf(NumberedPages(240));
  ASSERT_EQ(preview.pages.size(), 240u);
  {
    FileOut file(pdf);
    PdfWriter writer(file, *fonts);
    for (const Page& page : preview.pages) writer.Add(page);
    ASSERT_TRUE(writer.Finish().Ok());
  }
  ASSERT_GT(fs::file_size(pdf), 100u * 1024);
  EXPECT_EQ(Command("pdfinfo '" + pdf + "' | awk '/^Pages:/ { print $2 }'"), "240\n");
  for (int page : {1, 120, 240}) {
    std::vector<std::string> lines =
        Lines(Command("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                      " -layout '" + pdf + "' -"));
    ASSERT_EQ(lines.size(), 61u) << "page " << page;
    EXPECT_EQ(Collapsed(lines.front()),
              "LINE " + std::to_string(page * 61 - 60) + " OF THE LISTING ╔═╗");
    EXPECT_EQ(Collapsed(lines.back()), "LINE " + std::to_string(page * 61) + " OF THE LISTING ╔═╗");
  }
}

// A write that fails, early or late in the document, fails the document.
TEST(PageDrawingTest, AFileThatCannotTakeThePdfFailsIt) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Preview preview = PreviewOf(NumberedPages(240));  // over 100 KB
  for (std::size_t room : {std::size_t{0}, std::size_t{100}, std::size_t{100 * 1024}}) {
    SCOPED_TRACE(room);
    FullFile file(room);
    PdfWriter writer(file, *fonts);
    for (const Page& page : preview.pages) writer.Add(page);
    EXPECT_FALSE(writer.Finish().Ok());
  }
}

// A picture is the paper's size at every resolution, to the nearest pixel.
TEST(PageDrawingTest, APictureIsThePapersSize) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  const struct {
    const char* paper;
    int resolution;
    int width, height;
  } cases[] = {
      {"letter", 72, 612, 792},     {"letter", 100, 850, 1100},  {"letter", 150, 1275, 1650},
      {"letter", 300, 2550, 3300},  {"letter", 600, 5100, 6600}, {"a4", 150, 1240, 1754},
      {"a4", 300, 2480, 3508},      {"com10", 100, 950, 413},    {"labels", 203, 711, 203},
  };
  Scratch scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " at " + std::to_string(c.resolution));
    Page page;
    page.paper = PaperFromText(c.paper).value;
    std::string png = scratch.File("size.png");
    {
      FileOut file(png);
      ASSERT_TRUE(WritePng(page, c.resolution, *fonts, file).Ok());
    }
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(picture), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(picture), c.height);
    cairo_surface_destroy(picture);
  }
}

// A page too small for a pixel is one; one too large for cairo is refused
// with its reason.
TEST(PageDrawingTest, APictureOfAnOddSizeIsOnePixelOrRefused) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  Page tiny;
  tiny.paper = {0.01, 0.01};
  std::string png = scratch.File("tiny.png");
  {
    FileOut file(png);
    ASSERT_TRUE(WritePng(tiny, 100, *fonts, file).Ok());
  }
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(picture), 1);
  EXPECT_EQ(cairo_image_surface_get_height(picture), 1);
  cairo_surface_destroy(picture);
  Page huge;
  huge.paper = {kLetter.width, 400 * kPointsPerInch};
  FullFile untouched(0);
  DosResult<Done> drawn = WritePng(huge, 100, *fonts, untouched);
  EXPECT_FALSE(drawn.Ok());
  EXPECT_EQ(drawn.reason, "page 1 is too large for a picture at 100 pixels an inch (32767 pixels at most)");
}

// The known page at 100 pixels per inch beside its reference picture: the
// grey levels may differ a little (font rendering), the shapes may not.
TEST(PageDrawingTest, TheKnownPageLooksLikeItsReferencePicture) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Preview preview = PreviewOf(KnownPageStream());
  ASSERT_EQ(preview.pages.size(), 1u);
  EXPECT_TRUE(preview.unknown.empty());
  Scratch scratch;
  std::string png = scratch.File("known.png");
  {
    FileOut file(png);
    ASSERT_TRUE(WritePng(preview.pages[0], 100, *fonts, file).Ok());
  }
  const std::string reference = std::string(PRNVIEW_TESTDATA) + "/known_page.png";
  if (std::getenv("PRNVIEW_NEW_REFERENCE")) fs::copy_file(png, reference, fs::copy_options::overwrite_existing);
  cairo_surface_t* made = cairo_image_surface_create_from_png(png.c_str());
  cairo_surface_t* kept = cairo_image_surface_create_from_png(reference.c_str());
  ASSERT_EQ(cairo_surface_status(kept), CAIRO_STATUS_SUCCESS) << reference;
  int width = cairo_image_surface_get_width(made);
  int height = cairo_image_surface_get_height(made);
  ASSERT_EQ(width, 850);   // 8.5 inches
  ASSERT_EQ(height, 500);  // ESC "C" 30 at 1/6 inch: 5 inches
  ASSERT_EQ(cairo_image_surface_get_width(kept), width);
  ASSERT_EQ(cairo_image_surface_get_height(kept), height);
  cairo_surface_flush(made);
  cairo_surface_flush(kept);
  long differing = 0, inked = 0;
  for (int y = 0; y < height; ++y) {
    auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(made) +
                                                y * cairo_image_surface_get_stride(made));
    auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(kept) +
                                                y * cairo_image_surface_get_stride(kept));
    for (int x = 0; x < width; ++x) {
      int grey_a = a[x] & 0xff, grey_b = b[x] & 0xff;
      if (grey_a < 128) ++inked;
      if (std::abs(grey_a - grey_b) > 64) ++differing;
    }
  }
  cairo_surface_destroy(made);
  cairo_surface_destroy(kept);
  EXPECT_GT(inked, 1000);  // the page is not blank
  EXPECT_LE(differing, inked / 50) << differing << " of " << inked << " inked pixels differ";
}

}  // namespace
