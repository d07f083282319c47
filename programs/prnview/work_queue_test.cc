#include "programs/prnview/work_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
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

// Memory that runs out on the thread is the caller's to handle: the next
// Add, or Finish, throws it, also when the queue was full and Add waited
// for room that the thread never makes.
TEST(WorkQueueTest, AFailureOnTheThreadIsThrownToTheCaller) {
  const struct {
    const char* what;
    int fails_at;  // the item whose taking throws
    int added;     // items added before Finish
    bool add_throws;
  } cases[] = {
      {"the first item, the queue filled after it", 1, 40, true},
      {"the last item, seen only by Finish", 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> taken;
    WorkQueue<int> queue(
        [&](int& item) {
          if (item == c.fails_at) throw std::bad_alloc();
          taken.push_back(item);
        },
        1, 2);
    bool thrown = false;
    try {
      for (int number = 1; number <= c.added; ++number) queue.Add(number);
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, c.add_throws);
    if (!thrown) {
      EXPECT_THROW(queue.Finish(), std::bad_alloc);
    }
    // Thrown once: the queue ends quietly after that.
    queue.Finish();
    std::vector<int> before;
    for (int number = 1; number < c.fails_at; ++number) before.push_back(number);
    EXPECT_EQ(taken, before);
  }
}

// On several threads, every item is taken once and committed once, in
// the order of adding, also when later items are taken faster than
// earlier ones; a committed item's memory comes back through Spare.
TEST(WorkQueueTest, ItemsTakenSideBySideAreCommittedInOrder) {
  const struct {
    std::size_t threads, batch, depth;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 4}, {3, 2, 8}, {8, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + " " + std::to_string(c.batch) + " " +
                 std::to_string(c.depth));
    std::vector<int> committed;
    std::vector<int> takes(300);
    std::size_t reused = 0;
    {
      WorkQueue<std::vector<int>> queue(
          [&](std::vector<int>& item, std::size_t thread) {
            ASSERT_LT(thread, c.threads);
            // Early items take longest, so that later ones overtake them.
            int work = (300 - item[0]) * 20;
            volatile int spun = 0;
            for (int i = 0; i < work; ++i) spun = spun + 1;
            ++takes[item[0]];
            item[1] = item[0] * 2;
          },
          [&](std::vector<int>& item) { committed.push_back(item[1] / 2); }, c.threads, c.batch,
          c.depth);
      for (int number = 0; number < 300; ++number) {
        std::vector<int> item = queue.Spare();
        if (item.capacity() >= 2) ++reused;
        item.assign({number, -1});
        queue.Add(std::move(item));
      }
      queue.Finish();
    }
    ASSERT_EQ(committed.size(), 300u);
    for (int number = 0; number < 300; ++number) {
      EXPECT_EQ(committed[number], number);
      EXPECT_EQ(takes[number], 1) << number;
    }
    EXPECT_GT(reused, 0u);
  }
}

// A queue whose threads are held up is taken by its caller: a full
// queue's Add takes the next item itself, on the thread numbered as many
// as the queue has, and Finish the items still waiting; all are committed
// in order, each once.
TEST(WorkQueueTest, AFullQueueIsTakenByItsCaller) {
  std::mutex mutex;
  std::condition_variable caller_took;
  int by_caller = 0;
  std::vector<int> committed;
  std::vector<int> takes(40);
  {
    WorkQueue<int> queue(
        [&](int& item, std::size_t thread) {
          std::unique_lock lock(mutex);
          ++takes[item];
          if (thread == 1) {
            ++by_caller;
            caller_took.notify_all();
          } else {
            // The queue's one thread holds its first item until the caller
            // has taken one (or, were it never to, a while).
            EXPECT_EQ(thread, 0u);
            if (item == 0)
              caller_took.wait_for(lock, std::chrono::seconds(20), [&] { return by_caller > 0; });
          }
        },
        [&](int& item) { committed.push_back(item); }, 1, 1, 3, true);
    for (int number = 0; number < 40; ++number) queue.Add(number);
    queue.Finish();
  }
  EXPECT_GT(by_caller, 0);
  ASSERT_EQ(committed.size(), 40u);
  for (int number = 0; number < 40; ++number) {
    EXPECT_EQ(committed[number], number);
    EXPECT_EQ(takes[number], 1) << number;
  }
}

// A failure in `commit` ends the queue as one in `take` does: thrown to
// the caller once, and nothing is committed after it.
TEST(WorkQueueTest, AFailureToCommitIsThrownToTheCaller) {
  std::vector<int> committed;
  WorkQueue<int> queue([](int&, std::size_t) {},
                       [&](int& item) {
                         if (item == 5) throw std::bad_alloc();
                         committed.push_back(item);
                       },
                       3, 1, 4);
  bool thrown = false;
  try {
    for (int number = 1; number <= 200; ++number) queue.Add(number);
    queue.Finish();
  } catch (const std::bad_alloc&) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  queue.Finish();
  EXPECT_EQ(committed, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
