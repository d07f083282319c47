#ifndef PROGRAMS_PRNVIEW_TESTING_PICTURES_H_
#define PROGRAMS_PRNVIEW_TESTING_PICTURES_H_

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/prnview/font_set.h"
#include "programs/prnview/page_drawing.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_writer.h"
#include "programs/prnview/testing/pdf_files.h"

// Pages as pictures a test counts the pixels of: drawn by prnview as PNG,
// or written as PDF and drawn by poppler's pdftoppm.
namespace prnview_testing {

struct Picture {
  int width = 0;
  int height = 0;
  int resolution = 0;
  std::vector<uint8_t> grey;  // row after row, 0 black to 255 white

  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && grey[y * width + x] < 128;
  }
  // The pixel that holds the point `points` from the page's left or top.
  int Pixel(double points) const { return static_cast<int>(points * resolution / 72); }
  // The ink of the picture: how far each pixel is from white, summed.
  double Ink() const {
    double ink = 0;
    for (uint8_t g : grey) ink += (255 - g) / 255.0;
    return ink;
  }
  long DarkPixels() const {
    long dark = 0;
    for (uint8_t g : grey) dark += g < 128;
    return dark;
  }
};

inline Picture ReadPicture(const std::string& png, int resolution) {
  Picture picture;
  picture.resolution = resolution;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.grey.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                    y * cairo_image_surface_get_stride(surface));
      for (int x = 0; x < picture.width; ++x)
        picture.grey[y * picture.width + x] = static_cast<uint8_t>(row[x] & 0xff);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

inline Picture PngPicture(const Page& page, int resolution, FontSet& fonts,
                          const Scratch& scratch) {
  std::string png = scratch.File("picture.png");
  {
    FileOut file(png);
    EXPECT_TRUE(WritePng(page, resolution, fonts, file).Ok());
  }
  return ReadPicture(png, resolution);
}

// The page written as PDF into picture.pdf, and drawn by poppler's
// pdftoppm, or by ghostscript.
enum class PdfDrawer { kPoppler, kGhostscript };
inline Picture PdfPicture(const Page& page, int resolution, FontSet& fonts,
                          const Scratch& scratch, PdfDrawer drawer = PdfDrawer::kPoppler) {
  std::string pdf = scratch.File("picture.pdf");
  {
    FileOut file(pdf);
    PdfWriter writer(file, fonts);
    writer.Add(page);
    EXPECT_TRUE(writer.Finish().Ok());
  }
  std::string png = scratch.File("drawn.png");
  if (drawer == PdfDrawer::kPoppler) {
    Command("pdftoppm -singlefile -gray -png -r " + std::to_string(resolution) + " '" + pdf +
            "' '" + scratch.File("drawn") + "'");
  } else {
    Command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r" + std::to_string(resolution) +
            " -o '" + png + "' '" + pdf + "'");
  }
  return ReadPicture(png, resolution);
}

}  // namespace prnview_testing

#endif  // PROGRAMS_PRNVIEW_TESTING_PICTURES_H_
