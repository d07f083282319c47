#include "programs/prnview/work_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every item is taken whole and in order, also when the items come much
// faster than they are taken.
TEST(WorkQueueTest, ItemsAreTakenWholeAndInOrder) {
  for (std::size_t depth : {std::size_t{1}, std::size_t{4}}) {
    SCOPED_TRACE(depth);
    std::vector<std::string> taken;
    WorkQueue<std::string> queue([&](std::string& item) { taken.push_back(item); }, depth);
    for (int number = 1; number <= 300; ++number) {
      std::string item = queue.Spare();
      item = "item " + std::to_string(number);
      queue.Add(std::move(item));
    }
    queue.Finish();
    ASSERT_EQ(taken.size(), 300u);
    for (int number = 1; number <= 300; ++number)
      EXPECT_EQ(taken[number - 1], "item " + std::to_string(number));
  }
}

// Dropped without Finish, the queue still hands over what it holds.
TEST(WorkQueueTest, TheEndOfTheQueueTakesTheItemsLeft) {
  int taken = 0;
  {
    WorkQueue<int> queue([&](int&) { ++taken; }, 4);
    for (int number = 1; number <= 10; ++number) queue.Add(number);
  }
  EXPECT_EQ(taken, 10);
}

}  // namespace
