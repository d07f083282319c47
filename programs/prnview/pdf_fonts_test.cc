#include "programs/prnview/pdf_fonts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "programs/prnview/testing/pdf_files.h"

namespace {

using Kept = prnview_testing::KeptBytes;

Glyph Letter(uint8_t code, uint8_t flags) { return {18, 36, 7.2, code, flags, 0, 0, 9}; }

// Told by another thread that it is about to ask, so that it asks first.
struct Signal {
  std::mutex mutex;
  std::condition_variable changed;
  bool given = false;
  void Give() {
    std::lock_guard lock(mutex);
    given = true;
    changed.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return given; });
  }
};

// A page that looks up a code no page before it has looked up waits
// until those pages have passed, so the fonts are found in the pages'
// order whichever thread asks first: page 0's draft face is the first
// font, page 1's letter-quality face the second.
TEST(PdfFontsTest, ALaterPageFindsItsFontsAfterTheEarlierPages) {
  std::unique_ptr<FontSet> set = prnview_testing::Fonts();
  ASSERT_TRUE(set);
  Kept file;
  PdfDocument document(file);
  PdfFonts fonts(document, *set);
  Signal asking;
  std::atomic<bool> page_zero_passed = false;
  bool passed_when_found = false;
  int later_font = -1;
  std::thread later([&] {
    asking.Give();
    later_font = fonts.DrawnAs(Letter('A', kLetterGlyph), 'A', 1).font;
    passed_when_found = page_zero_passed;
  });
  asking.Wait();
  EXPECT_EQ(fonts.DrawnAs(Letter('A', 0), 'A', 0).font, 0);
  page_zero_passed = true;
  EXPECT_EQ(fonts.Pass(0), 1);  // page 0 may name the one font it found
  later.join();
  EXPECT_TRUE(passed_when_found);
  EXPECT_EQ(later_font, 1);
  EXPECT_EQ(fonts.Pass(1), 2);
  // A code that a page before looked up is known at once, to any page.
  EXPECT_EQ(fonts.DrawnAs(Letter('A', kLetterGlyph), 'A', 7).font, 1);
}

// Pages pass in any order; a page waiting for the pages before it goes on
// once the last of them has passed, and one waiting only to know how the
// pages before left a code (KnownAs) does not look it up.
TEST(PdfFontsTest, PagesPassInAnyOrder) {
  std::unique_ptr<FontSet> set = prnview_testing::Fonts();
  ASSERT_TRUE(set);
  Kept file;
  PdfDocument document(file);
  PdfFonts fonts(document, *set);
  EXPECT_EQ(fonts.Pass(2), 0);
  EXPECT_EQ(fonts.Pass(1), 0);
  Signal asking;
  std::atomic<bool> page_zero_passed = false;
  bool passed_when_known = false;
  int group = 0;
  std::thread later([&] {
    asking.Give();
    group = fonts.KnownAs(Letter('B', 0), 'B', 3).Group();
    passed_when_known = page_zero_passed;
  });
  asking.Wait();
  page_zero_passed = true;
  EXPECT_EQ(fonts.Pass(0), 0);
  later.join();
  EXPECT_TRUE(passed_when_known);
  EXPECT_EQ(group, PdfFonts::kUnknown);
  EXPECT_GE(fonts.DrawnAs(Letter('B', 0), 'B', 3).Group(), 0);
}

}  // namespace
