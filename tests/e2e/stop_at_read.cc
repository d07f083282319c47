// A library that the end-to-end tests preload into a program to stop it
// in the middle of reading its input, as a user's Ctrl-Z would: the first
// read of the file $STOP_AT_READ_FILE that starts at byte
// $STOP_AT_READ_FROM or later stops the whole process (SIGSTOP) before it
// reads, once, and first writes the byte that the read starts at, in
// decimal, to the file $STOP_AT_READ_TELL. The test then sends its signal
// to the stopped program and lets it go on, knowing how far the input was
// handled.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the watched file, told by its device and inode, has been read
// that far; preloaded code has no object to keep it in.
class WatchedFile {
 public:
  // True when the read of `fd` about to be made is to stop first.
  bool StopsBefore(int fd) {
    if (stopped_ || !Watched(fd)) return false;
    const char* from = std::getenv("STOP_AT_READ_FROM");
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (from == nullptr || at < std::atol(from)) return false;
    stopped_ = true;
    Tell(at);
    return true;
  }

 private:
  static void Tell(off_t at) {
    const char* path = std::getenv("STOP_AT_READ_TELL");
    if (path == nullptr) return;
    char text[32];
    int size = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(at));
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (write(fd, text, static_cast<size_t>(size)) != size) {
      // the test finds the offset missing
    }
    close(fd);
  }
  static bool Watched(int fd) {
    const char* path = std::getenv("STOP_AT_READ_FILE");
    struct stat file, read_from;
    if (path == nullptr || fstat(fd, &read_from) != 0 || !S_ISREG(read_from.st_mode)) return false;
    if (stat(path, &file) != 0) return false;
    return file.st_dev == read_from.st_dev && file.st_ino == read_from.st_ino;
  }

  bool stopped_ = false;
};

WatchedFile& Watched() {
  static WatchedFile file;
  return file;
}

}  // namespace

extern "C" ssize_t read(int fd, void* bytes, size_t count) {
  static auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
  if (Watched().StopsBefore(fd)) raise(SIGSTOP);
  return real(fd, bytes, count);
}
