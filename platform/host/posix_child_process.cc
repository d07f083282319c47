#include "platform/host/posix_child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

int DosErrorOfSpawn(int error) {
  return error == ENOENT || error == ENOTDIR ? kDosFileNotFound : kDosAccessDenied;
}

// The ending signals, blocked while the child runs and read from a signal
// descriptor; the old mask comes back when the run ends.
class EndingSignals {
 public:
  EndingSignals() {
    sigemptyset(&set_);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set_, signal);
    pthread_sigmask(SIG_BLOCK, &set_, &old_mask_);
    fd_ = signalfd(-1, &set_, SFD_CLOEXEC | SFD_NONBLOCK);
    // Without the descriptor a blocked signal would wait for the child's
    // end: then the signals end us as before, and the child is not told.
    if (fd_ < 0) pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  ~EndingSignals() {
    if (fd_ >= 0) close(fd_);
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  int Fd() const { return fd_; }
  // The mask the child starts with: ours before the run.
  const sigset_t& OldMask() const { return old_mask_; }
  // The signal that has come, or 0.
  int Take() {
    signalfd_siginfo info;
    if (read(fd_, &info, sizeof info) != sizeof info) return 0;
    return static_cast<int>(info.ssi_signo);
  }

 private:
  sigset_t set_;
  sigset_t old_mask_;
  int fd_ = -1;
};

// How a child starts: every signal that can be is at its default handling
// (we may ignore SIGPIPE), with our signal mask from before the run.
class ChildStart {
 public:
  ChildStart(int error_end, const sigset_t& mask) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, error_end, STDERR_FILENO);
    posix_spawnattr_init(&attributes_);
    sigset_t every;
    sigfillset(&every);
    posix_spawnattr_setsigdefault(&attributes_, &every);
    posix_spawnattr_setsigmask(&attributes_, &mask);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~ChildStart() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  ChildStart(const ChildStart&) = delete;
  ChildStart& operator=(const ChildStart&) = delete;

  // The pid, or the spawn's errno as a negative number.
  pid_t Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    pid_t pid = -1;
    int error = posix_spawn(&pid, words[0], &actions_, &attributes_, words.data(), environ);
    return error == 0 ? pid : -error;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

DosResult<ChildEnd> PosixChildProcesses::Run(
    const std::vector<std::string>& argv,
    const std::function<void(std::string_view)>& errors) {
  if (argv.empty()) return DosFailure<ChildEnd>(kDosFileNotFound);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return DosFailure<ChildEnd>(kDosAccessDenied);
  EndingSignals signals;
  pid_t pid = ChildStart(ends[1], signals.OldMask()).Spawn(argv);
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return DosFailure<ChildEnd>(DosErrorOfSpawn(-pid));
  }
  // Until the child closes its standard error, which it does at its end.
  pollfd watched[2] = {{ends[0], POLLIN, 0}, {signals.Fd(), POLLIN, 0}};
  nfds_t count = signals.Fd() >= 0 ? 2 : 1;
  char buffer[4096];
  for (;;) {
    if (poll(watched, count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (count == 2 && (watched[1].revents & POLLIN))
      if (int signal = signals.Take(); signal != 0) kill(pid, signal);
    if (watched[0].revents == 0) continue;
    ssize_t got = read(ends[0], buffer, sizeof buffer);
    if (got > 0) {
      errors(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return DosFailure<ChildEnd>(kDosAccessDenied);
  }
  ChildEnd end;
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  else end.exit_code = WEXITSTATUS(status);
  return {kDosOk, end};
}
