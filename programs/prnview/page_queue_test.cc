#include "programs/prnview/page_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Page NumberedPage(int64_t number) {
  Page page;
  page.number = number;
  page.glyphs.push_back({18, 0, 7.2, static_cast<uint8_t>('A' + number % 26), 0, 0, 0});
  return page;
}

// Every page is taken whole and in order, also when the pages come much
// faster than they are taken; the queue's own copy is taken, so the
// caller's page may change at once.
TEST(PageQueueTest, PagesAreTakenWholeAndInOrder) {
  for (std::size_t depth : {std::size_t{1}, std::size_t{4}}) {
    SCOPED_TRACE(depth);
    std::vector<int64_t> numbers;
    std::vector<uint8_t> codes;
    PageQueue queue(
        [&](const Page& page) {
          numbers.push_back(page.number);
          codes.push_back(page.glyphs.at(0).code);
        },
        depth);
    Page page;
    for (int64_t number = 1; number <= 300; ++number) {
      page = NumberedPage(number);
      queue.Add(page);
      page.glyphs[0].code = '?';
    }
    queue.Finish();
    ASSERT_EQ(numbers.size(), 300u);
    for (int64_t number = 1; number <= 300; ++number) {
      EXPECT_EQ(numbers[number - 1], number);
      EXPECT_EQ(codes[number - 1], 'A' + number % 26);
    }
  }
}

// Dropped without Finish, the queue still hands over what it holds.
TEST(PageQueueTest, TheEndOfTheQueueTakesThePagesLeft) {
  int taken = 0;
  {
    PageQueue queue([&](const Page&) { ++taken; }, 4);
    for (int number = 1; number <= 10; ++number) queue.Add(NumberedPage(number));
  }
  EXPECT_EQ(taken, 10);
}

}  // namespace
