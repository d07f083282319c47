#include "programs/prnview/grey_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/prnview/testing/pdf_files.h"
#include "programs/prnview/testing/pictures.h"

namespace {

using prnview_testing::FileOut;
using prnview_testing::FullFile;
using prnview_testing::Scratch;

// Every grey level in a picture of odd size comes back as it was.
TEST(GreyPngTest, APictureComesBackPixelForPixel) {
  const int width = 37, height = 11;
  std::vector<uint8_t> pixels(width * height), rows;
  for (int i = 0; i < width * height; ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
  }
  Scratch scratch;
  std::string png = scratch.File("grey.png");
  {
    FileOut file(png);
    ASSERT_TRUE(WriteGreyPng(rows.data(), width, height, file));
  }
  prnview_testing::Picture picture = prnview_testing::ReadPicture(png, 72);
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);
  EXPECT_EQ(picture.grey, pixels);
}

// A file that takes the first bytes or none fails the picture.
TEST(GreyPngTest, AFileThatCannotTakeThePictureFailsIt) {
  for (std::size_t room : {std::size_t{0}, std::size_t{50}}) {
    SCOPED_TRACE(room);
    std::vector<uint8_t> rows(301 * 300, 255);
    FullFile file(room);
    EXPECT_FALSE(WriteGreyPng(rows.data(), 300, 300, file));
  }
}

}  // namespace
