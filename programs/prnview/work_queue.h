#ifndef PROGRAMS_PRNVIEW_WORK_QUEUE_H_
#define PROGRAMS_PRNVIEW_WORK_QUEUE_H_

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Items handed to `take` on a thread of their own, in the order they are
// added, while the caller goes on. The thread is woken when `batch` items
// wait (or at the end), not for each: a wake costs as much as a small
// item. At most `depth` items wait, so memory does not grow with their
// number; taken items come back through Spare() with the memory they hold.
// An exception that `take` throws (memory running out) ends the thread and
// is thrown again on the caller's thread, by the next Add or by Finish;
// the items still waiting are dropped.
template <typename Item>
class WorkQueue {
 public:
  using Take = std::function<void(Item&)>;
  WorkQueue(Take take, std::size_t batch, std::size_t depth)
      : take_(std::move(take)),
        batch_(std::max<std::size_t>(batch, 1)),
        depth_(std::max(depth, batch_)),
        worker_([this] { Work(); }) {}
  // Waits for the items still queued; a failure not yet thrown is dropped.
  ~WorkQueue() { Stop(); }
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
    bool wake;
    {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [this] { return waiting_.size() < depth_ || ended_; });
      if (ended_) {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return;
      }
      waiting_.push_back(std::move(item));
      wake = waiting_.size() == batch_;
    }
    if (wake) ready_.notify_one();
  }

  // Returns when every item added has been taken, or throws what `take`
  // threw; nothing is added after.
  void Finish() {
    Stop();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  // Finish that never throws, for a destructor: a failure of `take` not
  // yet thrown is dropped.
  void Stop() noexcept {
    if (!worker_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    ready_.notify_one();
    worker_.join();
  }

 private:
  void Work() {
    for (;;) {
      Item item;
      bool was_full;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return waiting_.size() >= batch_ || closing_; });
        if (waiting_.empty()) return;
        was_full = waiting_.size() == depth_;
        item = std::move(waiting_.front());
        waiting_.pop_front();
      }
      if (was_full) room_.notify_one();
      try {
        take_(item);
      } catch (...) {
        {
          std::lock_guard lock(mutex_);
          failure_ = std::current_exception();
          ended_ = true;
          waiting_.clear();
        }
        room_.notify_all();
        return;
      }
      std::lock_guard lock(mutex_);
      if (spare_.size() < depth_) spare_.push_back(std::move(item));
    }
  }

  Take take_;
  std::size_t batch_;
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable ready_;  // for the thread: a batch waits, or the end
  std::condition_variable room_;   // for Add: the queue has room again
  std::deque<Item> waiting_;
  std::vector<Item> spare_;
  bool closing_ = false;
  bool ended_ = false;           // the thread stopped at a failure of `take`
  std::exception_ptr failure_;  // that failure, until it is thrown again
  std::thread worker_;  // last: it starts once the rest is there
};

#endif  // PROGRAMS_PRNVIEW_WORK_QUEUE_H_
