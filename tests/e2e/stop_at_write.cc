// A library that the end-to-end tests preload into a program to stop it
// in the middle of its printout, as a user's Ctrl-Z would: the write to
// the file $STOP_AT_WRITE_FILE that brings what it holds to
// $STOP_AT_WRITE_AFTER bytes or more stops the whole process (SIGSTOP)
// once it is done, once. The test then sends its signal to the stopped
// program and lets it go on, knowing that the printout is under way.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// What has been written to the watched file, told by its device and
// inode; preloaded code has no object to keep it in.
class WatchedFile {
 public:
  // Counts a write of `bytes` to `fd`; true when the process is to stop
  // after it.
  bool StopsAfter(int fd, ssize_t bytes) {
    if (stopped_ || bytes <= 0 || !Watched(fd)) return false;
    written_ += bytes;
    const char* after = std::getenv("STOP_AT_WRITE_AFTER");
    if (after == nullptr || written_ < std::atol(after)) return false;
    stopped_ = true;
    return true;
  }

 private:
  bool Watched(int fd) {
    const char* path = std::getenv("STOP_AT_WRITE_FILE");
    struct stat file, written;
    if (path == nullptr || fstat(fd, &written) != 0 || !S_ISREG(written.st_mode)) return false;
    if (stat(path, &file) != 0) return false;
    return file.st_dev == written.st_dev && file.st_ino == written.st_ino;
  }

  long written_ = 0;
  bool stopped_ = false;
};

WatchedFile& Watched() {
  static WatchedFile file;
  return file;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
  ssize_t written = real(fd, bytes, count);
  if (Watched().StopsAfter(fd, written)) raise(SIGSTOP);
  return written;
}
