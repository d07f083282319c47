#ifndef PROGRAMS_PRNVIEW_WORK_QUEUE_H_
#define PROGRAMS_PRNVIEW_WORK_QUEUE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Items handed to `take` on a thread of their own, in the order they are
// added, while the caller goes on. At most `depth` items wait, so memory
// does not grow with their number; taken items come back through Spare()
// with the memory they hold.
template <typename Item>
class WorkQueue {
 public:
  using Take = std::function<void(Item&)>;
  WorkQueue(Take take, std::size_t depth)
      : take_(std::move(take)), depth_(depth), worker_([this] { Work(); }) {}
  // Waits for the items still queued.
  ~WorkQueue() { Finish(); }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // An item to fill: one already taken, or a new one.
  Item Spare() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return Item{};
    Item item = std::move(spare_.back());
    spare_.pop_back();
    return item;
  }

  void Add(Item item) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return waiting_.size() < depth_; });
      waiting_.push_back(std::move(item));
    }
    changed_.notify_all();
  }

  // Returns when every item added has been taken; nothing is added after.
  void Finish() {
    if (!worker_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }

 private:
  void Work() {
    for (;;) {
      Item item;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
        if (waiting_.empty()) return;
        item = std::move(waiting_.front());
        waiting_.pop_front();
      }
      changed_.notify_all();
      take_(item);
      std::lock_guard lock(mutex_);
      if (spare_.size() < depth_) spare_.push_back(std::move(item));
    }
  }

  Take take_;
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> waiting_;
  std::vector<Item> spare_;
  bool closing_ = false;
  std::thread worker_;  // last: it starts once the rest is there
};

#endif  // PROGRAMS_PRNVIEW_WORK_QUEUE_H_
