#ifndef PROGRAMS_PRNVIEW_PAGE_QUEUE_H_
#define PROGRAMS_PRNVIEW_PAGE_QUEUE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "programs/prnview/page_model.h"

// Pages handed to `take` on a thread of their own, in the order they are
// added, while the stream goes on being read. At most `depth` pages wait,
// so memory does not grow with the page count.
class PageQueue {
 public:
  using Take = std::function<void(const Page&)>;
  PageQueue(Take take, std::size_t depth);
  // Waits for the pages still queued.
  ~PageQueue();
  PageQueue(const PageQueue&) = delete;
  PageQueue& operator=(const PageQueue&) = delete;

  void Add(const Page& page);
  // Returns when every page added has been taken; nothing is added after.
  void Finish();

 private:
  void Work();

  Take take_;
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Page> waiting_;
  std::vector<Page> spare_;  // taken pages, kept for their memory
  bool closing_ = false;
  std::thread worker_;
};

#endif  // PROGRAMS_PRNVIEW_PAGE_QUEUE_H_
