#include "programs/prnview/work_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every item is taken whole and in order, also when the items come much
// faster than they are taken, and when fewer than a batch are left.
TEST(WorkQueueTest, ItemsAreTakenWholeAndInOrder) {
  const struct {
    std::size_t batch, depth;
  } cases[] = {{1, 1}, {1, 4}, {4, 8}, {7, 7}, {500, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.batch) + " " + std::to_string(c.depth));
    std::vector<std::string> taken;
    WorkQueue<std::string> queue([&](std::string& item) { taken.push_back(item); }, c.batch,
                                 c.depth);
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
    WorkQueue<int> queue([&](int&) { ++taken; }, 4, 8);
    for (int number = 1; number <= 10; ++number) queue.Add(number);
  }
  EXPECT_EQ(taken, 10);
}

}  // namespace
