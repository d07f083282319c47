#ifndef PLATFORM_HOST_FILE_BLOCKS_H_
#define PLATFORM_HOST_FILE_BLOCKS_H_

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// A file printer collects its output and writes it in blocks of this size.
constexpr std::size_t kFileBlockSize = 256 * 1024;

// Output to a file, collected and written to `fd` in large blocks.
// Each append is whole in the buffer before it returns, and the buffer's
// committed length and the flushed mark are atomic, so the hook that the
// ending signals run writes out exactly the appends completed before the
// signal, each once and never a part of one. The main thread writes with
// every signal blocked and under a flag that the hook also takes, so that
// a handler on another thread waits for a block under way instead of
// writing it twice.
class FileBlocks {
 public:
  static constexpr std::size_t kCapacity = kFileBlockSize;

  explicit FileBlocks(int fd);
  FileBlocks(const FileBlocks&) = delete;
  FileBlocks& operator=(const FileBlocks&) = delete;
  ~FileBlocks();

  // False when no ending-signal hook could be added: the caller then
  // writes at once.
  bool Hooked() const { return hooked_; }
  // Appends the bytes; when they do not fit, writes out what is held first
  // (and bytes larger than the buffer directly). 0, or the errno of a
  // failed block write (what was written stays written, nothing twice).
  int Append(std::string_view bytes) {
    std::size_t held = committed_.load(std::memory_order_relaxed);
    if (bytes.size() <= kCapacity - held) {  // the common answer, inline
      std::memcpy(data_.get() + held, bytes.data(), bytes.size());
      committed_.store(held + bytes.size(), std::memory_order_release);
      return 0;
    }
    return WriteOutAndAppend(bytes);
  }
  // Room for `size` bytes behind what is held, to be put there and then
  // appended with AppendPut; nullptr when they do not fit.
  char* Room(std::size_t size) {
    std::size_t held = committed_.load(std::memory_order_relaxed);
    return size <= kCapacity - held ? data_.get() + held : nullptr;
  }
  // Appends the first `size` bytes put at what Room gave.
  void AppendPut(std::size_t size) {
    std::size_t held = committed_.load(std::memory_order_relaxed);
    committed_.store(held + size, std::memory_order_release);
  }
  // Writes out what is held: 0 or an errno.
  int Flush();

 private:
  // Append's way when the bytes do not fit behind what is held.
  int WriteOutAndAppend(std::string_view bytes);
  static void OnEndSignal(void* self);
  // Writes [flushed, committed) and then `direct`; the caller holds the
  // flag. 0 or an errno.
  int WriteHeld(std::string_view direct, bool in_hook = false);
  bool TakeFlag(long tries);
  void DropFlag() { busy_.store(false, std::memory_order_release); }

  int fd_;
  std::unique_ptr<char[]> data_;
  std::atomic<std::size_t> committed_{0};
  std::atomic<std::size_t> flushed_{0};
  std::atomic<bool> busy_{false};
  bool hooked_ = false;
};

#endif  // PLATFORM_HOST_FILE_BLOCKS_H_
