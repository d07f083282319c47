/*
 * Copies pages into a bounded queue that one worker thread drains in order through take_. A full
 * queue makes the adding thread wait. Used pages go to spare_, so later copies can reuse their
 * glyph storage.
 */
#include "programs/prnview/page_queue.h"

PageQueue::PageQueue(Take take, std::size_t depth)
    : take_(std::move(take)), depth_(depth), worker_([this] { Work(); }) {}

PageQueue::~PageQueue() { Finish(); }

void PageQueue::Add(const Page& page) {
  Page copy;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < depth_; });
    if (!spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  // Copied outside the lock, so a long page does not hold up the worker.
  copy.number = page.number;
  copy.paper = page.paper;
  copy.glyphs.assign(page.glyphs.begin(), page.glyphs.end());
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(copy));
  }
  changed_.notify_all();
}

void PageQueue::Finish() {
  // Already joined, as when the destructor follows an explicit call.
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void PageQueue::Work() {
  for (;;) {
    Page page;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
      // Closing alone does not end the loop: pages still waiting are taken first.
      if (waiting_.empty()) return;
      page = std::move(waiting_.front());
      waiting_.pop_front();
    }
    changed_.notify_all();
    take_(page);
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(page));
  }
}
