/*
 * Puts ChosenPages between a fake next step and a fake log, then checks which pages go on, which
 * warnings are told and whose failure Finish returns. Both fakes only record what reaches them,
 * and the tests compare those records once Finish has run. Play stands in for the stream and stops
 * as soon as Taking says no.
 */
#include "programs/prnview/chosen_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/program_end.h"

namespace {

// The next step: the numbers of the pages it took, and whether it was
// finished; it stops taking after `room` pages with `failure`.
struct NextStep : PageSink {
  void Take(Page& page) override { taken.push_back(page.number); }
  bool Taking() const override { return taken.size() < room; }
  DosResult<Done> Finish() override {
    finished = true;
    // The failure counts only once the room is used up: with room 1, a single taken page makes it
    // the result.
    return taken.size() < room ? DosResult<Done>{} : failure;
  }
  std::vector<int64_t> taken;
  std::size_t room = SIZE_MAX;
  DosResult<Done> failure;
  bool finished = false;
};

struct Log : MessageLog {
  void Tell(MessageLevel level, const std::string& text) override {
    told.emplace_back(level, text);
  }
  std::vector<std::pair<MessageLevel, std::string>> told;
};

// Plays `count` pages, numbered from 1, into `forms`; page `past` has two
// characters past its right edge on its fifth line.
void Play(ChosenPages& forms, int64_t count, int64_t past = 0) {
  // Taking is asked before each page, so with room 1 the loop ends before page 2 and only one page
  // is counted.
  for (int64_t number = 1; number <= count && forms.Taking(); ++number) {
    Page page;
    page.number = number;
    // Numbers start at 1, so the default 0 matches no page.
    if (number == past) {
      page.past_edge = 2;
      page.past_edge_line = 4;
    }
    forms.Take(page);
  }
}

TEST(ChosenPagesTest, OnlyTheChosenPagesGoOn) {
  const struct {
    const char* what;
    std::vector<PageRange> pages;
    // Filled even where the run fails, since pages go on as they come: with 2 to 4 asked of three
    // pages, 2 and 3 are taken before Finish finds that 4 is more than 3.
    std::vector<int64_t> taken;
    std::string failure;
  } cases[] = {
      {"every page", {}, {1, 2, 3}, ""},
      {"some", {{1, 1}, {3, 3}}, {1, 3}, ""},
      {"a range to the last", {{2, 3}}, {2, 3}, ""},
      {"one past the last", {{2, 4}}, {2, 3}, "there is no page 4; the stream printed 3 pages"},
      {"only missing ones", {{7, 9}}, {}, "there is no page 9; the stream printed 3 pages"},
  };
  for (const auto& c : cases) {
    Options options;
    options.pages = c.pages;
    NextStep next;
    Log log;
    ChosenPages forms(options, log, next);
    Play(forms, 3);
    DosResult<Done> finished = forms.Finish();
    EXPECT_EQ(next.taken, c.taken) << c.what;
    // Pages that were not chosen count too, even when none goes on.
    EXPECT_EQ(forms.Printed(), 3) << c.what;
    EXPECT_EQ(finished.reason, c.failure) << c.what;
    EXPECT_EQ(finished.Ok(), c.failure.empty()) << c.what;
    // A run that fails for a missing page writes nothing out.
    EXPECT_EQ(next.finished, c.failure.empty()) << c.what;
    EXPECT_TRUE(log.told.empty()) << c.what;
  }
}

TEST(ChosenPagesTest, CharactersPastTheEdgeAreAWarningOfTheChosenPage) {
  for (bool chosen : {true, false}) {
    Options options;
    // Page 2 has the characters past its edge, so choosing page 1 alone must silence the warning.
    if (!chosen) options.pages = {{1, 1}};
    NextStep next;
    Log log;
    ChosenPages forms(options, log, next);
    Play(forms, 2, 2);
    EXPECT_TRUE(forms.Finish().Ok());
    if (!chosen) {
      EXPECT_TRUE(log.told.empty());
      continue;
    }
    ASSERT_EQ(log.told.size(), 1u);
    EXPECT_EQ(log.told[0].first, MessageLevel::kWarning);
    EXPECT_EQ(log.told[0].second, "page 2, line 5: 2 characters fall past the paper's right edge");
  }
}

TEST(ChosenPagesTest, ImagesLeftOutOfAPageAreAWarning) {
  NextStep next;
  Log log;
  Options options;
  ChosenPages forms(options, log, next);
  Page page;
  // Number 3 with one page counted is no failure: no ranges are given, so Finish misses nothing.
  page.number = 3;
  page.images_left_out = 9;
  forms.Take(page);
  EXPECT_TRUE(forms.Finish().Ok());
  ASSERT_EQ(log.told.size(), 1u);
  EXPECT_EQ(log.told[0].first, MessageLevel::kWarning);
  EXPECT_EQ(log.told[0].second,
            "page 3: 9 bit images are left out, as the page holds as many dots as a page may");
}

// A writer that failed takes no more pages; its failure is the end's,
// before any page is missed.
TEST(ChosenPagesTest, ANextStepThatStopsStopsTheForms) {
  Options options;
  // Nine pages are asked for and one is counted, so the page check, if it ran, would report page 9
  // in place of the write error.
  options.pages = {{1, 9}};
  NextStep next;
  next.room = 1;
  next.failure = DosFailure<Done>(kDiskWriteError, "writing out.pdf: No space left on device");
  Log log;
  ChosenPages forms(options, log, next);
  Play(forms, 3);
  EXPECT_FALSE(forms.Taking());
  EXPECT_EQ(next.taken, std::vector<int64_t>{1});
  DosResult<Done> finished = forms.Finish();
  EXPECT_EQ(finished.reason, "writing out.pdf: No space left on device");
  EXPECT_TRUE(next.finished);
}

}  // namespace
