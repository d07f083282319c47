// A library that the end-to-end tests preload into a program to give it a
// failing disk: every directory stream reads $FAILING_READDIR_AFTER entries
// as usual, and each read after those fails with errno EIO, as readdir
// does when getdents64 fails on a failing disk or a stale NFS handle
// ($FAILING_READDIR_ERRNO may name another errno by its number).
#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The reads of each open stream, by its DIR pointer; a stream closed frees
// its slot. Preloaded code has no object to keep them in.
class StreamReads {
 public:
  // True when this read of `dir` is one past the good ones.
  bool Fails(DIR* dir) {
    const char* after = std::getenv("FAILING_READDIR_AFTER");
    if (after == nullptr) return false;
    Slot* slot = Find(dir);
    if (slot == nullptr) slot = Find(nullptr);
    if (slot == nullptr) return false;  // more streams than slots: no fault
    slot->dir = dir;
    return slot->reads++ >= std::atol(after);
  }
  void Closed(DIR* dir) {
    if (Slot* slot = Find(dir)) *slot = Slot{};
  }

 private:
  struct Slot {
    DIR* dir = nullptr;
    long reads = 0;
  };
  Slot* Find(DIR* dir) {
    for (Slot& slot : slots_)
      if (slot.dir == dir) return &slot;
    return nullptr;
  }
  Slot slots_[64];
};

StreamReads& Reads() {
  static StreamReads reads;
  return reads;
}

int FaultErrno() {
  const char* number = std::getenv("FAILING_READDIR_ERRNO");
  return number != nullptr ? std::atoi(number) : EIO;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The next entry from `real`, or the failure once the good reads are done.
template <typename Entry>
Entry* ReadOrFail(DIR* dir, Entry* (*real)(DIR*)) {
  if (Reads().Fails(dir)) {
    errno = FaultErrno();
    return nullptr;
  }
  return real(dir);
}

}  // namespace

extern "C" {

struct dirent* readdir(DIR* dir) {
  static auto real = Next<struct dirent* (*)(DIR*)>("readdir");
  return ReadOrFail(dir, real);
}

struct dirent64* readdir64(DIR* dir) {
  static auto real = Next<struct dirent64* (*)(DIR*)>("readdir64");
  return ReadOrFail(dir, real);
}

int closedir(DIR* dir) {
  static auto real = Next<int (*)(DIR*)>("closedir");
  Reads().Closed(dir);
  return real(dir);
}

}  // extern "C"
