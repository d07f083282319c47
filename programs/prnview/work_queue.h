#ifndef PROGRAMS_PRNVIEW_WORK_QUEUE_H_
#define PROGRAMS_PRNVIEW_WORK_QUEUE_H_

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Items handed to `take` on threads of their own while the caller goes
// on, and then, one at a time and in the order they were added, to
// `commit`, on whichever of the threads is free: so the items are taken
// side by side and their results still come out in order. The caller
// wakes a thread only when `batch` items wait and every thread sleeps (or
// at the end), never for each: a wake costs as much as a small item.
// At most `depth` items
// are added and not yet committed, so memory does not grow with their
// number; committed items come back through Spare() with the memory they
// hold. A queue whose caller takes items too (`caller_takes`) has an Add
// that finds it full take a waiting item itself, rather than wait for a
// thread that may itself be waiting for a core on a busy machine; Finish
// takes those still waiting. An exception that `take` or `commit` throws (memory running out)
// ends the queue and is thrown again on the caller's thread, by the next
// Add or by Finish; the items still waiting are dropped, and no item is
// committed after it.
template <typename Item>
class WorkQueue {
 public:
  using Take = std::function<void(Item&)>;
  // `thread`: which of the queue's threads takes the item, from 0.
  using TakeOn = std::function<void(Item&, std::size_t thread)>;

  // One thread, that takes the items in order; nothing to commit.
  WorkQueue(Take take, std::size_t batch, std::size_t depth)
      : WorkQueue([take = std::move(take)](Item& item, std::size_t) { take(item); }, nullptr, 1,
                  batch, depth) {}
  // `threads` threads, at least one; `commit` may be empty. `take` runs
  // on the queue's threads, numbered from 0, and with `caller_takes` on
  // the caller's too, numbered `threads`.
  WorkQueue(TakeOn take, Take commit, std::size_t threads, std::size_t batch, std::size_t depth,
            bool caller_takes = false)
      : take_(std::move(take)),
        commit_(std::move(commit)),
        batch_(std::max<std::size_t>(batch, 1)),
        depth_(std::max(depth, batch_)),
        room_after_(depth_ - std::max(batch_, depth_ / 2)),
        caller_takes_(caller_takes) {
    threads = std::max<std::size_t>(threads, 1);
    try {
      for (std::size_t thread = 0; thread < threads; ++thread)
        threads_.emplace_back([this, thread] { Work(thread); });
    } catch (...) {
      Stop();
      throw;
    }
  }
  // Waits for the items still queued; a failure not yet thrown is dropped.
  ~WorkQueue() { Stop(); }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // An item to fill: one already committed, or a new one.
  Item Spare() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return Item{};
    Item item = std::move(spare_.back());
    spare_.pop_back();
    return item;
  }

  void Add(Item item) {
    bool wake = false;
    {
      std::unique_lock lock(mutex_);
      while (added_ - committed_ >= depth_ && !ended_) {
        if (caller_takes_ && next_take_ < added_) {
          TakeNext(lock, threads_.size());
          continue;
        }
        // Woken when half the queue, or a batch, has room again, not for
        // each item: on a busy machine every wake may wait for a core.
        adder_waits_ = true;
        room_.wait(lock, [this] { return added_ - committed_ <= room_after_ || ended_; });
        adder_waits_ = false;
      }
      if (ended_) {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return;
      }
      entries_.push_back(Entry{std::move(item)});
      ++added_;
      if (added_ - next_take_ >= batch_ && sleeping_ == threads_.size() && woken_ == 0) {
        ++woken_;
        wake = true;
      }
    }
    if (wake) ready_.notify_one();
  }

  // Returns when every item added has been taken and committed, or throws
  // what `take` or `commit` threw; nothing is added after.
  void Finish() {
    if (caller_takes_) {
      std::unique_lock lock(mutex_);
      while (!ended_ && next_take_ < added_) TakeNext(lock, threads_.size());
    }
    Stop();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  // Finish that never throws, for a destructor: a failure of `take` not
  // yet thrown is dropped.
  void Stop() noexcept {
    if (threads_.empty()) return;
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    ready_.notify_all();
    nap_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  struct Entry {
    Item item;
    bool done = false;  // taken
  };

  void Work(std::size_t thread) {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Once awake, a thread takes what waits. With nothing to take, one
      // thread at a time naps and looks again, so that the caller need not
      // wake it (a wake costs the caller as much as a small item); the
      // others, and a napper that found nothing for long, sleep until
      // woken for a batch.
      int naps = 0;
      while (!ended_ && next_take_ == added_) {
        if (closing_) return;
        if (!napping_ && naps < kMostNaps) {
          napping_ = true;
          nap_.wait_for(lock, kNap);
          napping_ = false;
          ++naps;
          continue;
        }
        // Every wake counts against those told, also one whose items
        // another thread took first: at worst one more is woken.
        ++sleeping_;
        while (!ended_ && !closing_ && added_ - next_take_ < batch_) {
          ready_.wait(lock);
          if (woken_ > 0) --woken_;
        }
        --sleeping_;
        naps = 0;
      }
      if (ended_) return;
      // Items left for two batches: one more thread helps.
      bool help = added_ - next_take_ > 2 * batch_ && sleeping_ > woken_;
      if (help) {
        ++woken_;
        ready_.notify_one();
      }
      if (!TakeNext(lock, thread)) return;
    }
  }

  // Takes the first item not taken, on `thread`, and commits what is done
  // at the front if no thread is committing; false once the queue ended.
  bool TakeNext(std::unique_lock<std::mutex>& lock, std::size_t thread) {
    // References into the deque stay good while others add and commit.
    Entry& entry = entries_[next_take_++ - committed_];
    lock.unlock();
    try {
      take_(entry.item, thread);
    } catch (...) {
      lock.lock();
      Fail();
      return false;
    }
    lock.lock();
    entry.done = true;
    return committing_ || CommitDone(lock);
  }

  // The items taken at the front, committed in order by this thread while
  // the others go on; false after a failure.
  bool CommitDone(std::unique_lock<std::mutex>& lock) {
    committing_ = true;
    while (!ended_ && !entries_.empty() && entries_.front().done) {
      Entry& entry = entries_.front();
      if (commit_) {
        lock.unlock();
        try {
          commit_(entry.item);
        } catch (...) {
          lock.lock();
          committing_ = false;
          Fail();
          return false;
        }
        lock.lock();
      }
      if (spare_.size() < depth_) spare_.push_back(std::move(entry.item));
      entries_.pop_front();
      ++committed_;
      if (adder_waits_ && added_ - committed_ <= room_after_) room_.notify_one();
    }
    committing_ = false;
    return !ended_;
  }

  // The queue ends at the current exception; the items not taken go.
  void Fail() {
    if (!failure_) failure_ = std::current_exception();
    ended_ = true;
    entries_.resize(next_take_ - committed_);
    added_ = next_take_;
    ready_.notify_all();
    nap_.notify_all();
    room_.notify_all();
  }

  // A napping thread looks for items this often, and at most this many
  // times in a row before it sleeps.
  static constexpr std::chrono::microseconds kNap{150};
  static constexpr int kMostNaps = 20;

  TakeOn take_;
  Take commit_;
  std::size_t batch_;
  std::size_t depth_;
  std::size_t room_after_;  // items left when a waiting Add goes on
  bool caller_takes_;       // a full queue's Add, and Finish, take items themselves
  std::mutex mutex_;
  std::condition_variable ready_;  // for the threads: a batch waits, or the end
  std::condition_variable room_;   // for Add: the queue has room again
  std::condition_variable nap_;    // for the napping thread: only the end
  std::deque<Entry> entries_;      // added and not committed, the oldest first
  uint64_t added_ = 0;             // items added
  uint64_t next_take_ = 0;         // the first item not taken
  uint64_t committed_ = 0;         // items committed: the front of entries_
  std::size_t sleeping_ = 0;       // threads waiting for items
  std::size_t woken_ = 0;          // of those, told to wake and not yet up
  bool napping_ = false;           // a thread naps
  bool committing_ = false;        // a thread is committing
  bool adder_waits_ = false;
  std::vector<Item> spare_;
  bool closing_ = false;
  bool ended_ = false;           // a failure of `take` or `commit` ended the queue
  std::exception_ptr failure_;  // that failure, until it is thrown again
  std::vector<std::thread> threads_;  // last: they start once the rest is there
};

#endif  // PROGRAMS_PRNVIEW_WORK_QUEUE_H_
