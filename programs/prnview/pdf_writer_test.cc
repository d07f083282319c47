// The PDF as the tools a user has read it: qpdf checks its structure,
// pdffonts its fonts, pdftotext its text and where each word stands.
#include "programs/prnview/pdf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "programs/prnview/testing/known_page.h"
#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/preview.h"
#include "programs/prnview/testing/vemtal_listing.h"

namespace {

using prnview_testing::Collapsed;
using prnview_testing::Command;
using prnview_testing::FileOut;
using prnview_testing::Fonts;
using prnview_testing::Lines;
using prnview_testing::Scratch;

// A listing in which a file name holds characters a PDF string escapes.
std::string VemtalListing(std::vector<std::string> parameters) {
  return prnview_testing::TwoFileListing(std::move(parameters), "(A)\\B.SYS");
}

// The pages into `path`; false when the writer failed.
bool WritePdf(const std::string& path, const std::vector<Page>& pages, FontSet& fonts) {
  FileOut file(path);
  PdfWriter writer(file, fonts);
  for (const Page& page : pages) writer.Add(page);
  return writer.Finish().Ok();
}

// The lines of a page as a reader sees them: the characters of each line
// in order, a blank where a cell or more stands empty between two.
std::vector<std::string> PrintedLines(const Page& page) {
  std::map<double, std::vector<const Glyph*>> lines;
  for (const Glyph& glyph : page.glyphs) lines[glyph.y].push_back(&glyph);
  std::vector<std::string> text;
  for (auto& [y, glyphs] : lines) {
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph* a, const Glyph* b) { return a->x < b->x; });
    std::string line;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      if (i > 0 && glyphs[i]->x - (glyphs[i - 1]->x + glyphs[i - 1]->width) > 0.5 * glyphs[i]->width)
        line += ' ';
      line += Cp437Utf8(glyphs[i]->code);
    }
    text.push_back(line);
  }
  return text;
}

// A word as `pdftotext -bbox` places it.
struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  std::istringstream in(Command("pdftotext -bbox '" + pdf + "' -"));
  for (std::string line; std::getline(in, line);) {
    Word word;
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">",
                    &word.x_min, &word.y_min, &word.x_max, &word.y_max) != 4)
      continue;
    std::size_t open = line.find('>') + 1;
    word.text = line.substr(open, line.rfind("</word>") - open);
    words.push_back(word);
  }
  return words;
}

// Printouts of each printer kind in each face and size: the structure is
// sound, every font is embedded as a subset with a Unicode map, and the
// text reads as the preview's lines.
TEST(PdfWriterTest, EveryKindAndFaceGivesASoundPdfWithItsText) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  const struct {
    const char* name;
    std::string stream;
    std::optional<PrinterKind> kind;
  } cases[] = {
      {"epson draft", VemtalListing({"C:\\DOS"}), std::nullopt},
      {"epson emphasized wide", VemtalListing({"C:\\DOS", "/Q:E", "/H:W"}), std::nullopt},
      {"epson letter high", VemtalListing({"C:\\DOS", "/Q:L", "/H:H", "/L:8"}), std::nullopt},
      {"proprinter elite", VemtalListing({"C:\\DOS", "/U:I", "/T:E", "/Q:L"}), std::nullopt},
      {"esc-dollar condensed letter", VemtalListing({"C:\\DOS", "/U:D", "/T:C", "/Q:L"}),
       std::nullopt},
      {"esc-dollar emphasized", VemtalListing({"C:\\DOS", "/U:D", "/Q:E"}), std::nullopt},
      {"riteman", "Riteman (1) \\ \x1b" "E" "bold\x1b" "F\r\n\x1bW\x01Wide\r\n", Riteman},
      {"every kind of print", KnownPageStream(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preview preview = PreviewOf(c.stream, {}, c.kind);
    ASSERT_EQ(preview.pages.size(), 1u);
    std::string pdf = scratch.File("kind.pdf");
    ASSERT_TRUE(WritePdf(pdf, preview.pages, *fonts));
    std::string check = Command("qpdf --check '" + pdf + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    std::vector<std::string> font_lines = Lines(Command("pdffonts '" + pdf + "'"));
    ASSERT_GE(font_lines.size(), 3u);
    for (std::size_t i = 2; i < font_lines.size(); ++i) {
      EXPECT_EQ(font_lines[i][6], '+') << font_lines[i];  // a subset's tag
      EXPECT_NE(font_lines[i].find("CID TrueType"), std::string::npos) << font_lines[i];
      EXPECT_NE(font_lines[i].find("yes yes yes"), std::string::npos) << font_lines[i];
    }
    std::vector<std::string> text;
    for (const std::string& line : Lines(Command("pdftotext -layout '" + pdf + "' -")))
      text.push_back(Collapsed(line));
    EXPECT_EQ(text, PrintedLines(preview.pages[0]));
  }
}

// Characters that a PDF string must escape, the line ends among them,
// and characters that letter quality draws from a thickened upright font,
// each between others in one run.
TEST(PdfWriterTest, CharactersThatAStringEscapesComeBackAsTheyWere) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  const uint8_t codes[] = {'(', ')', '\\', 13, 10, '(', 11, 12, ')'};
  Page page;
  page.paper = kLetter;
  std::string expected;
  for (uint8_t flags : {uint8_t{0}, uint8_t{kLetterGlyph | kBold}}) {
    int line = flags ? 2 : 0;
    int column = 0;
    expected.clear();
    for (uint8_t code : codes) {
      page.glyphs.push_back({kPrintAreaLeft + column * kPicaWidth, line * 12.0, kPicaWidth, code,
                             flags, line, column});
      ++column;
      expected += Cp437Utf8(code);
    }
  }
  std::string pdf = scratch.File("escaped.pdf");
  ASSERT_TRUE(WritePdf(pdf, {page}, *fonts));
  std::string check = Command("qpdf --check '" + pdf + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  std::vector<std::string> lines = Lines(Command("pdftotext -layout '" + pdf + "' -"));
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_EQ(Collapsed(line), expected);
}

// Each word starts where its first character's cell does, at every pitch
// and width, blanks inside a line or not; a high character or one of a
// height of its own is drawn that much taller.
TEST(PdfWriterTest, WordsStandInTheirCellsAtTheirHeight) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  Preview preview = PreviewOf(KnownPageStream());
  ASSERT_EQ(preview.pages.size(), 1u);
  Page page = preview.pages[0];
  // One more line: a character drawn 36 points high.
  double tall_y = 24 * 12.0;
  for (int column = 0; column < 4; ++column) {
    Glyph glyph{kPrintAreaLeft + column * kPicaWidth, tall_y, kPicaWidth,
                static_cast<uint8_t>("Tall"[column]), 0, 24, column};
    glyph.height = 36;
    page.glyphs.push_back(glyph);
  }
  std::string pdf = scratch.File("cells.pdf");
  ASSERT_TRUE(WritePdf(pdf, {page}, *fonts));
  std::vector<Word> words = Words(pdf);
  ASSERT_FALSE(words.empty());
  int checked = 0;
  double normal_height = 0, high_height = 0, tall_height = 0;
  for (const Word& word : words) {
    SCOPED_TRACE(word.text);
    // The glyph that starts the word: on the line whose baseline the
    // word's box holds, the leftmost at the word's left edge.
    const Glyph* first = nullptr;
    for (const Glyph& glyph : page.glyphs)
      if (std::abs(glyph.x - word.x_min) < 0.01 && glyph.y < word.y_max && glyph.y + 12 > word.y_min &&
          word.text.starts_with(Cp437Utf8(glyph.code)))
        first = &glyph;
    ASSERT_NE(first, nullptr) << word.x_min << " " << word.y_min;
    ++checked;
    double height = word.y_max - word.y_min;
    if (word.text == "Tall") tall_height = height;
    else if (word.text == "High") high_height = height;
    else if (word.text == "Emphasized") normal_height = height;
  }
  EXPECT_GE(checked, 20);
  ASSERT_GT(normal_height, 0);
  EXPECT_NEAR(high_height / normal_height, 2, 0.01);
  EXPECT_NEAR(tall_height / normal_height, 4, 0.01);  // 36 points against 9
}

// Pages made on several threads give the document that one thread would:
// fonts and characters that later pages use first are found in the
// pages' order, whichever page is made first, so the same pages always
// give the same bytes, and each page reads as its lines.
TEST(PdfWriterTest, TheSamePagesGiveTheSameDocumentWhicheverThreadMakesThem) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  // Every few pages a new face; on each page a new character, after
  // blanks, as well as those of the pages before.
  const uint8_t faces[] = {0, kBold, kLetterGlyph, kLetterGlyph | kBold, kItalic};
  std::vector<Page> pages;
  for (int number = 1; number <= 30; ++number) {
    Page page;
    page.number = number;
    page.paper = kLetter;
    for (int line = 0; line < 3; ++line) {
      std::string text = "Page " + std::to_string(number) + " line";
      text += std::string(3, ' ') + static_cast<char>('A' + number % 26) + "BC";
      if (number % 7 == 0) text += "\xC9\xCD\xBB";  // box characters
      for (int column = 0; column < static_cast<int>(text.size()); ++column) {
        if (text[column] == ' ') continue;
        page.glyphs.push_back({kPrintAreaLeft + column * kPicaWidth, 36.0 + 12 * line, kPicaWidth,
                               static_cast<uint8_t>(text[column]),
                               faces[(number / 5 + line) % std::size(faces)], line, column, 9});
      }
    }
    pages.push_back(page);
  }
  std::string first;
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    std::string pdf = scratch.File("same.pdf");
    ASSERT_TRUE(WritePdf(pdf, pages, *fonts));
    std::string bytes = Command("cat '" + pdf + "'");
    if (run == 0) {
      first = bytes;
      std::string check = Command("qpdf --check '" + pdf + "' 2>&1");
      EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
      for (std::size_t i = 0; i < pages.size(); ++i) {
        std::vector<std::string> text;
        std::string number = std::to_string(i + 1);
        for (const std::string& line : Lines(Command("pdftotext -layout -f " + number + " -l " +
                                                     number + " '" + pdf + "' -")))
          if (!Collapsed(line).empty()) text.push_back(Collapsed(line));
        EXPECT_EQ(text, PrintedLines(pages[i])) << "page " << number;
      }
    }
    EXPECT_TRUE(bytes == first) << "the document differs from the first run's";
  }
}

// A stream that printed nothing gives one blank page of a whole document.
TEST(PdfWriterTest, NoPagesGiveOneBlankPage) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  std::string pdf = scratch.File("blank.pdf");
  ASSERT_TRUE(WritePdf(pdf, {}, *fonts));
  std::string check = Command("qpdf --check '" + pdf + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  EXPECT_EQ(Command("pdfinfo '" + pdf + "' | grep -E '^(Pages|Page size)'"),
            "Pages:           1\nPage size:       612 x 792 pts (letter)\n");
}


// Pages with bit images, ruled lines and box-drawing characters, the
// images taken from the page as it is handed over: the structure is
// sound, each image is a one-bit image at its dots' count, and the box
// characters are still text.
TEST(PdfWriterTest, ImagesLinesAndShapesGiveASoundPdf) {
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  std::string pdf = scratch.File("images.pdf");
  {
    FileOut file(pdf);
    PdfWriter writer(file, *fonts);
    for (int number = 1; number <= 2; ++number) {
      Page page;
      page.number = number;
      page.paper = kLetter;
      page.images.push_back({36, 36, 0.3, 1, 1920, 8, std::vector<uint8_t>(240 * 8, 0x5a)});
      page.images.push_back({36, 72, 0.4, 0.4, 180, 24, std::vector<uint8_t>(23 * 24, 0xff)});
      page.images.push_back({36, 90, 1, 1, 0, 0, {}});  // no dots: left out
      page.rules.push_back({18, 90, 120, 0.5});
      const uint8_t box[] = {0xC9, 0xCD, 0xBB, 'a', 0xB0};
      for (int column = 0; column < 5; ++column)
        page.glyphs.push_back({kPrintAreaLeft + column * kPicaWidth, 200, kPicaWidth, box[column],
                               static_cast<uint8_t>(column == 3 ? kItalic : 0), 0, column, 9});
      writer.Add(std::move(page));
      EXPECT_TRUE(page.images.empty());
    }
    ASSERT_TRUE(writer.Finish().Ok());
  }
  std::string check = Command("qpdf --check '" + pdf + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
  std::vector<std::string> images = Lines(Command("pdfimages -list '" + pdf + "'"));
  ASSERT_EQ(images.size(), 2u + 4u);
  for (std::size_t i = 2; i < images.size(); ++i) {
    std::istringstream row(images[i]);
    std::string page, number, type, width, height, color, components, bits;
    row >> page >> number >> type >> width >> height >> color >> components >> bits;
    EXPECT_EQ(type, "stencil") << images[i];
    EXPECT_EQ(bits, "1") << images[i];
    EXPECT_EQ(width, i % 2 == 0 ? "1920" : "180") << images[i];
    EXPECT_EQ(height, i % 2 == 0 ? "8" : "24") << images[i];
  }
  std::vector<std::string> text = Lines(Command("pdftotext -layout '" + pdf + "' -"));
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(Collapsed(text[0]), "╔═╗a░");
}

}  // namespace
