/*
 * Puts the host's descriptors, temporary files, pager and signals behind InputStream, PreviewFile
 * and PreviewFiles. An output file goes through Create, its writes and then Commit, which gives it
 * its name; destroyed without a successful Commit, it takes its temporary file away. Standard
 * output and the pager have no such step, and what is written to them is out at once. Reasons for
 * failed system calls are put into words right where they fail, because errno does not outlast the
 * next call.
 */
#include "programs/prnview/host_io.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Far above what a page takes (a few megabytes): the heap's free top is
// kept up to this much.
constexpr int kKeptFreeMemory = 64 * 1024 * 1024;

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

class FdSource : public InputStream {
 public:
  // `owned` says whether the destructor closes the descriptor; standard input is left open.
  FdSource(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  ~FdSource() override {
    if (owned_) close(fd_);
  }
  // Gives the number of bytes read, 0 at the end of the input and -1 on failure, with the reason
  // in Error(). A pipe may give fewer bytes than asked for before its end. A read that a signal
  // broke off is started again.
  long Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t got = read(fd_, buffer, size);
      if (got >= 0) return static_cast<long>(got);
      if (errno == EINTR) continue;
      error_ = Reason("reading " + name_);
      return -1;
    }
  }
  std::string Error() const override { return error_; }

 private:
  int fd_;
  std::string name_;
  bool owned_;
  std::string error_;
};

// write may take only a part, say 4096 of 10000 bytes; the rest is then offered again. A write
// that takes nothing counts as a failure, so the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Written to ".NAME.XXXXXX" in the same directory, so that the rename that
// gives it its name cannot cross file systems.
class RenamedFile : public PreviewFile {
 public:
  RenamedFile(int fd, std::string temp, std::string path)
      : fd_(fd), temp_(std::move(temp)), path_(std::move(path)) {}
  // fd_ is -1 once Commit has closed it, since a second close could hit a descriptor opened in the
  // meantime.
  ~RenamedFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temp_.c_str());
  }
  bool Write(std::string_view bytes) override {
    // The first error stays: later writes are refused and Commit fails, so a file with a gap never
    // gets its name.
    if (!error_.empty()) return false;
    if (!WriteAll(fd_, bytes)) error_ = Reason("writing " + path_);
    return error_.empty();
  }
  bool Commit() override {
    if (!error_.empty()) return false;
    // Readable as a file that the user made would be.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one is put back at once.
    umask(mask);
    // mkstemp makes the file for its owner alone. With a mask of 022 the mode becomes 0666 & ~022
    // = 0644.
    fchmod(fd_, 0666 & ~mask);
    // Some write errors show only at close, so it comes before the rename. An older file at the
    // path stays as it was until the rename replaces it in one step.
    if (close(fd_) != 0) {
      fd_ = -1;
      error_ = Reason("writing " + path_);
      return false;
    }
    fd_ = -1;
    if (rename(temp_.c_str(), path_.c_str()) != 0) {
      error_ = Reason("naming " + path_);
      return false;
    }
    committed_ = true;
    return true;
  }
  std::string Error() const override { return error_; }

 private:
  int fd_;
  std::string temp_, path_;
  bool committed_ = false;
  std::string error_;
};

class Files : public PreviewFiles {
 public:
  std::unique_ptr<PreviewFile> Create(const std::string& path, std::string& error) override {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // "out/a.pdf" gives "out/.a.pdf.XXXXXX"; mkstemp then puts the real letters in place of the
    // X's.
    std::string temp = dir + "." + base + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
      error = Reason("creating " + path);
      return nullptr;
    }
    return std::make_unique<RenamedFile>(fd, temp, path);
  }
};

// Standard output, or a pager's standard input that waits for the pager.
class Stdout : public PreviewFile {
 public:
  Stdout(int fd, pid_t pager) : fd_(fd), pager_(pager) {}
  ~Stdout() override {
    if (pager_ > 0) {
      // The pipe is closed before the wait, as its end tells the pager that the text is complete.
      // The wait keeps prnview from ending while the pager still has the terminal.
      close(fd_);
      int status;
      while (waitpid(pager_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  bool Write(std::string_view bytes) override { return WriteAll(fd_, bytes); }
  bool Commit() override { return true; }
  std::string Error() const override { return "cannot write standard output"; }

 private:
  int fd_;
  pid_t pager_;
};

// Gives the pager's process and sets `fd` to the end to write to; on failure it gives -1 and
// leaves `fd` alone.
pid_t StartPager(int& fd) {
  const char* pager = std::getenv("PAGER");
  std::string command = pager && *pager ? pager : "less";
  // less shows the bold and leaves a short text on the screen.
  setenv("LESS", std::getenv("LESS") ? std::getenv("LESS") : "FRX", 1);
  int ends[2];
  if (pipe(ends) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // The pager must not hold the writing end itself, or it would never see the end of its input.
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  // The shell runs the command because PAGER may hold arguments, as in "less -R".
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = -1;
  int failed = posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the reading end closed here, writes fail once the pager has quit.
  close(ends[0]);
  if (failed) {
    close(ends[1]);
    return -1;
  }
  fd = ends[1];
  return pid;
}

}  // namespace

std::unique_ptr<InputStream> OpenInput(const std::string& path, std::string& error) {
  if (path.empty()) return std::make_unique<FdSource>(STDIN_FILENO, "standard input", false);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open " + path);
    return nullptr;
  }
  // open accepts a directory for reading, and only the read would fail; this gives the plain
  // reason early.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    error = path + " is a directory";
    return nullptr;
  }
  return std::make_unique<FdSource>(fd, path, true);
}

std::unique_ptr<PreviewFiles> RealFiles() { return std::make_unique<Files>(); }

std::unique_ptr<PreviewFile> TextOutput(bool& terminal) {
  terminal = isatty(STDOUT_FILENO);
  if (terminal) {
    int fd = -1;
    pid_t pager = StartPager(fd);
    if (pager > 0) return std::make_unique<Stdout>(fd, pager);
  }
  // Also the way out when no pager could be started; -1 tells Stdout that there is nothing to
  // close or wait for.
  return std::make_unique<Stdout>(STDOUT_FILENO, -1);
}

void SetUpSignals(bool reading_a_pipe) {
  signal(SIGPIPE, SIG_IGN);
  if (reading_a_pipe) {
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
  }
}

void KeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory); }
