#include "programs/prnview/font_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/prnview/testing/pdf_files.h"

namespace {

// The faces the package depends on are there: nothing is missing.
TEST(FontSetTest, TheSuitesFacesAreInstalled) {
  std::unique_ptr<FontSet> fonts = prnview_testing::Fonts();
  ASSERT_NE(fonts, nullptr);
  EXPECT_TRUE(fonts->MissingFaces().empty()) << fonts->MissingFaces()[0];
}

// A machine whose fontconfig knows only the DejaVu fonts: letter quality
// is drawn in a stand-in, and that is said once, with the package.
TEST(FontSetTest, AFaceThatIsNotInstalledIsSaidWithItsPackage) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!std::filesystem::exists(dejavu + "/DejaVuSansMono.ttf")) GTEST_SKIP() << "no " << dejavu;
  prnview_testing::Scratch scratch;
  std::string config = scratch.File("fonts.conf");
  {
    std::ofstream out(config);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        << "<fontconfig><dir>" << dejavu << "</dir><cachedir>" << scratch.File("cache")
        << "</cachedir></fontconfig>\n";
  }
  DosResult<std::unique_ptr<FontSet>> fonts = FontSet::Load(config);
  ASSERT_TRUE(fonts.Ok()) << fonts.reason;
  const std::vector<std::string>& missing = fonts.value->MissingFaces();
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_TRUE(missing[0].starts_with("the face FreeMono is not installed; letter quality is "
                                     "drawn in DejaVu"))
      << missing[0];
  EXPECT_TRUE(missing[0].ends_with(" instead (the package fonts-freefont-ttf has it)"))
      << missing[0];
}

// Read straight from their files, the faces give every character of
// every style as the machine's fontconfig chooses it: the same file,
// glyph, advance and thickening.
TEST(FontSetTest, FacesReadFromTheirFilesAreThoseFontconfigChooses) {
  DosResult<std::unique_ptr<FontSet>> direct = FontSet::Load();
  ASSERT_TRUE(direct.Ok()) << direct.reason;
  if (!direct.value->ReadDirectly()) GTEST_SKIP() << "the faces are not where Debian puts them";
  if (!std::filesystem::exists("/etc/fonts/fonts.conf")) GTEST_SKIP() << "no /etc/fonts/fonts.conf";
  DosResult<std::unique_ptr<FontSet>> chosen = FontSet::Load("/etc/fonts/fonts.conf");
  ASSERT_TRUE(chosen.Ok()) << chosen.reason;
  ASSERT_FALSE(chosen.value->ReadDirectly());
  for (FaceStyle style :
       {FaceStyle::kDraft, FaceStyle::kDraftBold, FaceStyle::kLetter, FaceStyle::kLetterBold}) {
    EXPECT_EQ(direct.value->CapHeight(style), chosen.value->CapHeight(style));
    for (int code = 0; code < 256; ++code) {
      const FaceGlyph& a = direct.value->Glyph(style, static_cast<uint8_t>(code));
      const FaceGlyph& b = chosen.value->Glyph(style, static_cast<uint8_t>(code));
      SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)) + ", code " +
                   std::to_string(code));
      ASSERT_EQ(a.face == nullptr, b.face == nullptr);
      EXPECT_EQ(a.file, b.file);
      EXPECT_EQ(a.file_face, b.file_face);
      EXPECT_EQ(a.index, b.index);
      EXPECT_EQ(a.advance, b.advance);
      EXPECT_EQ(a.embolden, b.embolden);
    }
  }
}

}  // namespace
