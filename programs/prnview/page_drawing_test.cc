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
#include "programs/prnview/glyph_geometry.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/pictures.h"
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

namespace {

using prnview_testing::Command;
using prnview_testing::Fonts;
using prnview_testing::Scratch;
using prnview_testing::PdfPicture;
using prnview_testing::Picture;
using prnview_testing::PngPicture;

// The ways a page becomes a picture: prnview's own PNG, and its PDF as
// poppler draws it (as most viewers do) or as ghostscript does.
enum class Way { kPng, kPdf, kPdfByGhostscript };
const Way kWays[] = {Way::kPng, Way::kPdf};
const char* Name(Way way) {
  return way == Way::kPng ? "png" : way == Way::kPdf ? "pdf" : "pdf by ghostscript";
}

Picture Drawn(Way way, const Page& page, int resolution, FontSet& fonts, const Scratch& scratch) {
  if (way == Way::kPng) return PngPicture(page, resolution, fonts, scratch);
  return PdfPicture(page, resolution, fonts, scratch,
                    way == Way::kPdf ? prnview_testing::PdfDrawer::kPoppler
                                     : prnview_testing::PdfDrawer::kGhostscript);
}

// The first pixel from one point to another (in points) that is not dark,
// as "x,y"; empty when every pixel on the way is.
std::string FirstLightPixel(const Picture& picture, double x0, double y0, double x1, double y1) {
  int px0 = picture.Pixel(x0), py0 = picture.Pixel(y0);
  int px1 = picture.Pixel(x1), py1 = picture.Pixel(y1);
  int steps = std::max(std::abs(px1 - px0), std::abs(py1 - py0));
  for (int i = 0; i <= steps; ++i) {
    int x = px0 + (steps ? (px1 - px0) * i / steps : 0);
    int y = py0 + (steps ? (py1 - py0) * i / steps : 0);
    if (!picture.Dark(x, y)) return std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

// Box lines at 1/8 inch, in draft and letter quality, single and double,
// as the stream prints them: at 300 pixels an inch, the vertical lines
// run unbroken from the first line to the last, the horizontal ones from
// the first column to the last.
TEST(DrawnShapesTest, BoxLinesAtAnEighthOfAnInchHaveNoGap) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  for (const char* quality : {"", "\x1bx\x01"}) {
    std::string stream = std::string("\x1b@\x1b" "0") + quality;
    stream += "\xb3\xba\xc4\xc4\xc4\xcd\xcd\xcd\r\n";
    for (int line = 0; line < 6; ++line) stream += "\xb3\xba\r\n";
    Preview preview = PreviewOf(stream, PageSetup{Paper{3 * 72, 2 * 72}, true});
    ASSERT_EQ(preview.pages.size(), 1u);
    const Page& page = preview.pages[0];
    const Glyph* single = preview.At(1, 0, 0);
    const Glyph* twin = preview.At(1, 0, 1);
    const Glyph* last = preview.At(1, 6, 0);
    ASSERT_TRUE(single && twin && last);
    GlyphBox top = BoxOf(*single), bottom = BoxOf(*last);
    double cx = top.left + top.width / 2;
    // The double line's strokes stand beside the middle of the cell.
    double twin_left = cx + top.width - 1.5 * top.width / 8;
    double cy = top.top + top.height / 2;
    for (Way way : kWays) {
      SCOPED_TRACE(std::string(quality[0] ? "letter " : "draft ") + Name(way));
      Picture picture = Drawn(way, page, 300, *fonts, scratch);
      ASSERT_GT(picture.width, 0);
      EXPECT_EQ(FirstLightPixel(picture, cx, top.top + 0.5, cx, bottom.top + bottom.height - 0.5), "");
      EXPECT_EQ(FirstLightPixel(picture, twin_left, cy, twin_left,
                                bottom.top + bottom.height - 0.5), "");
      double right = twin->x + 7 * twin->width - 0.5;
      EXPECT_EQ(FirstLightPixel(picture, twin->x + twin->width, cy, twin->x + 4 * twin->width - 0.5, cy),
                "");
      double stroke = std::min(top.width, top.height) / 8;
      double upper = cy - 1.5 * stroke;
      EXPECT_EQ(FirstLightPixel(picture, twin->x + 4 * twin->width, upper, right, upper), "");
    }
  }
}

// A line of text's ink in each face, drawn both ways at 150 pixels an
// inch: letter quality carries at least 70% of draft's.
TEST(DrawnShapesTest, LetterQualityCarriesAsMuchInkAsDraft) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
  for (Way way : kWays) {
    SCOPED_TRACE(Name(way));
    double ink[2] = {0, 0};
    for (int letter = 0; letter < 2; ++letter) {
      Preview preview = PreviewOf(std::string("\x1b@") + (letter ? "\x1bx\x01" : "") + text + "\r\n",
                                  PageSetup{Paper{8.5 * 72, 72}, true});
      ASSERT_EQ(preview.pages.size(), 1u);
      ink[letter] = Drawn(way, preview.pages[0], 150, *fonts, scratch).Ink();
    }
    ASSERT_GT(ink[0], 1000);
    EXPECT_GE(ink[1], 0.7 * ink[0]) << "letter quality " << ink[1] << ", draft " << ink[0];
  }
}

// How far the dark pixels of a band of the picture lean: the mean column
// of the band's top third less that of its bottom third, in pixels.
double Lean(const Picture& picture, int top, int bottom) {
  auto mean_column = [&](int from, int to) {
    double sum = 0;
    long count = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (picture.Dark(x, y)) {
          sum += x;
          ++count;
        }
    return count ? sum / count : 0;
  };
  int third = (bottom - top) / 3;
  return mean_column(top, top + third) - mean_column(bottom - third, bottom);
}

// The same capitals upright and italic: the italic ones lean right by
// about a fifth of their height, the upright ones not at all.
TEST(DrawnShapesTest, ItalicLeansAndUprightDoesNot) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  for (uint8_t face : {uint8_t{0}, uint8_t{kLetterGlyph}}) {
    for (Way way : kWays) {
      SCOPED_TRACE(std::string(face ? "letter " : "draft ") + Name(way));
      double leans[2];
      for (int italic = 0; italic < 2; ++italic) {
        Page page;
        page.paper = {3 * 72, 72};
        uint8_t flags = face | (italic ? kItalic : 0);
        for (int column = 0; column < 6; ++column)
          page.glyphs.push_back({18 + column * kPicaWidth, 18, kPicaWidth,
                                 static_cast<uint8_t>('H'), flags, 0, column, 9});
        Picture picture = Drawn(way, page, 300, *fonts, scratch);
        GlyphBox box = BoxOf(page.glyphs[0]);
        // The capitals only: from their top to the baseline.
        int top = picture.Pixel(box.Baseline() - kCapShare * box.height) + 2;
        int bottom = picture.Pixel(box.Baseline()) - 2;
        ASSERT_GT(bottom - top, 10);
        leans[italic] = Lean(picture, top, bottom);
        if (italic) {
          double expected = kItalicSlant * (bottom - top) * 2 / 3;
          EXPECT_NEAR(leans[1], expected, expected / 3);
        }
      }
      EXPECT_NEAR(leans[0], 0, 1);
    }
  }
}

// A ruled line under a word and one through it: drawn from its start to
// its end at its thickness, and the word's text stands over it.
TEST(DrawnShapesTest, RuledLinesCoverTheirWordsWidth) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  Page page;
  page.paper = {4 * 72, 72};
  const std::string word = "Ruled";
  for (int column = 0; column < 5; ++column)
    page.glyphs.push_back({18 + column * kPicaWidth, 18, kPicaWidth,
                           static_cast<uint8_t>(word[column]), 0, 0, column, 9});
  double end = 18 + 5 * kPicaWidth;
  page.rules.push_back({18, end, 18 + 8.5, 0.5});   // under
  page.rules.push_back({18, end, 18 + 4.5, 0.5});   // through
  for (Way way : kWays) {
    SCOPED_TRACE(Name(way));
    Picture picture = Drawn(way, page, 300, *fonts, scratch);
    for (const PageRule& rule : page.rules) {
      int y = picture.Pixel(rule.y);
      int first = picture.width, last = -1;
      for (int x = 0; x < picture.width; ++x)
        if (picture.Dark(x, y)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      EXPECT_NEAR(first, picture.Pixel(rule.x0), 1);
      EXPECT_NEAR(last + 1, picture.Pixel(rule.x1), 1);
      EXPECT_EQ(FirstLightPixel(picture, rule.x0 + 0.1, rule.y, rule.x1 - 0.1, rule.y), "");
      // Half a point: a pixel or two thick at 300 pixels an inch.
      EXPECT_FALSE(picture.Dark(picture.Pixel((rule.x0 + rule.x1) / 2) + 1,
                                y + 4) && picture.Dark(picture.Pixel(rule.x0) + 1, y + 4));
    }
  }
  // The word spans the same width in the PDF's text.
  std::string pdf = scratch.File("picture.pdf");
  std::string words = Command("pdftotext -bbox '" + pdf + "' -");
  double x_min = 0, x_max = 0;
  std::size_t at = words.find("<word xMin=\"");
  ASSERT_NE(at, std::string::npos) << words;
  ASSERT_EQ(std::sscanf(words.c_str() + at, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%lf\"", &x_min,
                        &x_max),
            2);
  EXPECT_NEAR(x_min, page.rules[0].x0, 0.01);
  EXPECT_NEAR(x_max, page.rules[0].x1, 0.01);
}


// A bit image of `columns` by `rows` dots, every dot set, at `x`, `y`.
PageImage SolidImage(double x, double y, int columns, int rows, double dot_width,
                     double dot_height) {
  PageImage image{x, y, dot_width, dot_height, columns, rows, {}};
  image.bits.assign((columns + 7) / 8 * static_cast<std::size_t>(rows), 0);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      image.bits[row * ((columns + 7) / 8) + column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
  return image;
}

struct Extent {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom past the last
};

Extent DarkExtent(const Picture& picture) {
  Extent e;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.Dark(x, y)) {
        e.left = std::min(e.left, x);
        e.top = std::min(e.top, y);
        e.right = std::max(e.right, x + 1);
        e.bottom = std::max(e.bottom, y + 1);
      }
  return e;
}

// Solid images at the densities of the 9-pin's 60 dots an inch (ESC K)
// and the 24-pin's 180 (ESC * 39): each fills its dots' width and height
// at 300 pixels an inch, exactly in the PNG and as ghostscript draws the
// PDF; poppler draws an image mask a pixel larger.
TEST(DrawnImagesTest, AnImageFillsItsDotsWidthAndHeight) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  const struct {
    const char* name;
    int columns, rows;
    double dot_width, dot_height;
    double width, height;  // points
  } cases[] = {
      {"120 columns at 60 an inch, 8 rows at 72", 120, 8, 1.2, 1, 144, 8},
      {"180 columns at 180 an inch, 24 rows at 180", 180, 24, 0.4, 0.4, 72, 9.6},
      {"one dot at 240 an inch", 1, 1, 0.3, 1, 0.3, 1},
  };
  for (const auto& c : cases) {
    Page page;
    page.paper = {4 * 72, 72};
    page.images.push_back(SolidImage(36, 18, c.columns, c.rows, c.dot_width, c.dot_height));
    for (Way way : {Way::kPng, Way::kPdfByGhostscript, Way::kPdf}) {
      SCOPED_TRACE(std::string(c.name) + " " + Name(way));
      Picture picture = Drawn(way, page, 300, *fonts, scratch);
      Extent e = DarkExtent(picture);
      // Poppler may take in a pixel more on each side.
      const double pixel = 72.0 / 300, slack = (way == Way::kPdf ? 2.01 : 1.01) * pixel;
      // A dot smaller than a pixel is at least a pixel's worth of grey.
      if (c.width < pixel) {
        EXPECT_LT(picture.Ink(), 2.01);
        EXPECT_GT(picture.Ink(), 0.2);
        continue;
      }
      EXPECT_NEAR(e.left * pixel, 36, slack);
      EXPECT_NEAR(e.top * pixel, 18, slack);
      EXPECT_NEAR((e.right - e.left) * pixel, c.width, slack);
      EXPECT_NEAR((e.bottom - e.top) * pixel, c.height, slack);
      // Solid: every pixel inside is dark.
      if (way != Way::kPdf) {
        EXPECT_EQ(picture.DarkPixels(), (e.right - e.left) * (e.bottom - e.top));
      }
    }
  }
}

// Dots of one point drawn at 72 pixels an inch: pixel for dot, the
// pattern as it was, in the PNG and in the PDF (drawn by ghostscript,
// which places an image mask exactly); an image whose rows are short of
// bytes is left out, and the page is drawn still.
TEST(DrawnImagesTest, EachDotIsAPixelAtItsDensity) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  Page page;
  page.paper = {72, 72};
  PageImage image{8, 4, 1, 1, 37, 21, {}};
  uint32_t seed = 12345;
  image.bits.resize(5 * 21);
  for (uint8_t& byte : image.bits) {
    seed = seed * 1103515245 + 12345;
    byte = static_cast<uint8_t>(seed >> 16);
  }
  page.images.push_back(image);
  PageImage short_of_bytes = image;
  short_of_bytes.x = 50;
  short_of_bytes.bits.pop_back();
  page.images.push_back(short_of_bytes);
  for (Way way : {Way::kPng, Way::kPdfByGhostscript}) {
    SCOPED_TRACE(Name(way));
    Picture picture = Drawn(way, page, 72, *fonts, scratch);
    ASSERT_EQ(picture.width, 72);
    int wrong = 0;
    for (int y = 0; y < 72; ++y)
      for (int x = 0; x < 72; ++x) {
        int column = x - 8, row = y - 4;
        bool dot = column >= 0 && column < 37 && row >= 0 && row < 21 &&
                   (image.bits[row * 5 + column / 8] & (0x80 >> (column % 8)));
        wrong += picture.Dark(x, y) != dot;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
