#include "platform/host/file_blocks.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/host/terminal_signals.h"

namespace {

// How long an ending signal's hook waits for a block write of the main
// thread (in yields): far longer than a block takes, yet bounded, so that
// a handler never hangs the ending program.
constexpr long kHookTries = 200000;
constexpr long kForever = LONG_MAX;

}  // namespace

FileBlocks::FileBlocks(int fd) : fd_(fd), data_(new char[kCapacity]) {
  hooked_ = AddEndSignalHook(&FileBlocks::OnEndSignal, this);
}

FileBlocks::~FileBlocks() {
  if (!hooked_) return;
  RemoveEndSignalHook(&FileBlocks::OnEndSignal, this);
  // A handler that took the hook before it was removed is done with it
  // once it drops the flag.
  AllSignalsBlocked blocked;
  TakeFlag(kHookTries);
}

bool FileBlocks::TakeFlag(long tries) {
  for (long i = 0; i < tries; ++i) {
    if (!busy_.exchange(true, std::memory_order_acquire)) return true;
    sched_yield();
  }
  return false;
}

int FileBlocks::WriteOutAndAppend(std::string_view bytes) {
  AllSignalsBlocked blocked;
  TakeFlag(kForever);
  bool fits = bytes.size() <= kCapacity;
  int error = WriteHeld(fits ? std::string_view{} : bytes);
  if (error == 0 && fits) {
    std::memcpy(data_.get(), bytes.data(), bytes.size());
    committed_.store(bytes.size(), std::memory_order_release);
  }
  DropFlag();
  return error;
}

int FileBlocks::Flush() {
  if (flushed_.load(std::memory_order_relaxed) ==
      committed_.load(std::memory_order_relaxed))
    return 0;
  AllSignalsBlocked blocked;
  TakeFlag(kForever);
  int error = WriteHeld({});
  DropFlag();
  return error;
}

int FileBlocks::WriteHeld(std::string_view direct, bool in_hook) {
  std::size_t from = flushed_.load(std::memory_order_acquire);
  std::size_t to = committed_.load(std::memory_order_acquire);
  while (from < to) {
    ssize_t written = write(fd_, data_.get() + from, to - from);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    from += static_cast<std::size_t>(written);
    flushed_.store(from, std::memory_order_release);
  }
  // Only the main thread empties the buffer: it alone appends, so a hook
  // never resets a length that an append is about to move on.
  if (!in_hook) {
    flushed_.store(0, std::memory_order_release);
    committed_.store(0, std::memory_order_release);
  }
  while (!direct.empty()) {
    ssize_t written = write(fd_, direct.data(), direct.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    direct.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Runs in the handler of a signal that ends the program: only write(2)
// and atomics.
void FileBlocks::OnEndSignal(void* self) {
  auto* blocks = static_cast<FileBlocks*>(self);
  int saved_errno = errno;
  if (blocks->TakeFlag(kHookTries)) {
    blocks->WriteHeld({}, true);
    blocks->DropFlag();
  }
  errno = saved_errno;
}

