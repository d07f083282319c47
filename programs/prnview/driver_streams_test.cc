// Streams that other programs' Epson drivers make of one test page:
// ghostscript's epson, eps9high and lq850 devices and CUPS's rastertoepson
// for its 9- and 24-pin PPDs, made here with Debian's tools. prnview's
// page, drawn at 18 pixels an inch, matches ghostscript's own drawing of
// the test page, and holds no text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/pictures.h"
#include "programs/prnview/testing/preview.h"

namespace {

using prnview_testing::Command;
using prnview_testing::Fonts;
using prnview_testing::Picture;
using prnview_testing::ReadPicture;
using prnview_testing::Scratch;

constexpr int kResolution = 18;

// Large type, filled shapes and a slanted line: dark parts that a
// misplaced or misread image would miss.
constexpr const char* kTestPage = R"(%!PS
<< /PageSize [612 792] >> setpagedevice
/Helvetica-Bold findfont 48 scalefont setfont
72 650 moveto (TEST PAGE) show
0 setgray 72 400 200 150 rectfill
400 475 80 0 360 arc fill
4 setlinewidth 72 300 moveto 540 200 lineto stroke
/Times-Roman findfont 24 scalefont setfont
72 150 moveto (The quick brown fox) show
showpage
)";

bool Executable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  return fs::is_regular_file(status) &&
         (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

bool OnPath(const std::string& tool) {
  return Command("command -v " + tool + " 2>/dev/null").size() > 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The share of dark pixels the two pictures have in common, of all that
// are dark in either, with `b` moved by the best shift within an inch: the
// printer's column 0 and top line need not stand where the driver's page
// corner does.
double Overlap(const Picture& a, const Picture& b) {
  double best = 0;
  const int most = kResolution;
  for (int dy = -most; dy <= most; ++dy) {
    for (int dx = -most; dx <= most; ++dx) {
      long both = 0, either = 0;
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
          bool in_a = a.Dark(x, y), in_b = b.Dark(x - dx, y - dy);
          both += in_a && in_b;
          either += in_a || in_b;
        }
      }
      if (either > 0) best = std::max(best, static_cast<double>(both) / either);
    }
  }
  return best;
}

struct Driver {
  const char* name;
  // The command that makes `out` of the test page `page`, after `ppds`
  // holds CUPS's sample PPDs; what it needs, to be skipped without.
  std::string (*command)(const std::string& page, const std::string& ppds, const std::string& out);
  const char* needs;
};

std::string Ghostscript(const char* device, const std::string& page, const std::string& out) {
  return std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=") + device + " -sOutputFile='" +
         out + "' '" + page + "' 2>&1";
}

std::string RasterToEpson(const std::string& ppd, const std::string& options,
                          const std::string& page, const std::string& out) {
  std::string raster = out + ".ras";
  return "/usr/sbin/cupsfilter -p '" + ppd + "' -o '" + options +
         "' -m application/vnd.cups-raster '" + page + "' >'" + raster + "' 2>/dev/null && PPD='" +
         ppd + "' /usr/lib/cups/filter/rastertoepson 1 user page 1 '" + options + "' '" + raster +
         "' >'" + out + "' 2>/dev/null";
}

const Driver kDrivers[] = {
    {"ghostscript epson",
     [](const std::string& page, const std::string&, const std::string& out) {
       return Ghostscript("epson", page, out);
     },
     "gs:epson"},
    {"ghostscript eps9high",
     [](const std::string& page, const std::string&, const std::string& out) {
       return Ghostscript("eps9high", page, out);
     },
     "gs:eps9high"},
    {"ghostscript lq850 (24-pin)",
     [](const std::string& page, const std::string&, const std::string& out) {
       return Ghostscript("lq850", page, out);
     },
     "gs:lq850"},
    {"rastertoepson 9-pin",
     [](const std::string& page, const std::string& ppds, const std::string& out) {
       return RasterToEpson(ppds + "/epson9.ppd", "Resolution=240x72dpi", page, out);
     },
     "cups"},
    {"rastertoepson 24-pin",
     [](const std::string& page, const std::string& ppds, const std::string& out) {
       return RasterToEpson(ppds + "/epson24.ppd", "Resolution=180dpi", page, out);
     },
     "cups"},
};

TEST(DriverStreamsTest, PagesOfOtherDriversLookLikeTheirSource) {
  if (!OnPath("gs")) GTEST_SKIP() << "ghostscript is not installed (scripts/setup.sh tests)";
  std::unique_ptr<FontSet> fonts = Fonts();
  ASSERT_TRUE(fonts);
  Scratch scratch;
  std::string page = scratch.File("page.ps");
  std::ofstream(page) << kTestPage;
  std::string reference_png = scratch.File("reference.png");
  Command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r" + std::to_string(kResolution) +
          " -o '" + reference_png + "' '" + page + "'");
  Picture reference = ReadPicture(reference_png, kResolution);
  ASSERT_EQ(reference.width, 153);
  ASSERT_GT(reference.DarkPixels(), 1000);
  std::string devices = Command("gs -h 2>&1");
  std::string ppds = scratch.File("ppd");
  bool cups = Executable("/usr/sbin/cupsfilter") && Executable("/usr/lib/cups/filter/rastertoepson") &&
              OnPath("ppdc") && std::filesystem::exists("/usr/share/cups/drv/sample.drv");
  if (cups) {
    std::filesystem::create_directory(ppds);
    Command("ppdc -d '" + ppds + "' /usr/share/cups/drv/sample.drv 2>&1");
  }
  int tried = 0;
  for (const Driver& driver : kDrivers) {
    SCOPED_TRACE(driver.name);
    std::string needs = driver.needs;
    if (needs == "cups" && !cups) {
      std::cout << "skipped " << driver.name
                << ": cupsfilter, rastertoepson or ppdc is missing (cups, cups-filters, "
                   "cups-ppdc)\n";
      continue;
    }
    if (needs.starts_with("gs:") && devices.find(" " + needs.substr(3)) == std::string::npos) {
      std::cout << "skipped " << driver.name << ": ghostscript has no " << needs.substr(3)
                << " device\n";
      continue;
    }
    ++tried;
    std::string prn = scratch.File("driver.prn");
    Command(driver.command(page, ppds, prn));
    std::string stream = ReadAll(prn);
    ASSERT_GT(stream.size(), 1000u) << "the driver made no stream";
    // The 24-pin streams too are read without being told the kind.
    Preview preview = PreviewOf(stream);
    ASSERT_GE(preview.pages.size(), 1u);
    EXPECT_TRUE(preview.unknown.empty()) << preview.unknown.size() << " unknown sequences";
    EXPECT_FALSE(preview.pages[0].images.empty());
    // No image data read as characters.
    EXPECT_TRUE(preview.pages[0].glyphs.empty()) << preview.pages[0].glyphs.size() << " glyphs";
    Picture drawn = prnview_testing::PdfPicture(preview.pages[0], kResolution, *fonts, scratch,
                                                prnview_testing::PdfDrawer::kGhostscript);
    ASSERT_EQ(drawn.width, reference.width);
    std::string text = Command("pdftotext '" + scratch.File("picture.pdf") + "' - | tr -d ' \\n\\f'");
    EXPECT_EQ(text, "");
    double overlap = Overlap(reference, drawn);
    std::cout << driver.name << ": dark pixels overlap " << overlap << "\n";
    EXPECT_GE(overlap, 0.6);
  }
  if (tried == 0) GTEST_SKIP() << "no driver to make a stream with";
}

}  // namespace
