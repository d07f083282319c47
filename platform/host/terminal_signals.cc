#include "platform/host/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>

namespace {

std::atomic<bool> g_break{false};
std::atomic<bool> g_resized{false};
void (*g_restore)() = nullptr;
void (*g_suspend)() = nullptr;
void (*g_resume)() = nullptr;

// The self-pipe: [0] is polled by waits, [1] written by the handler.
int g_wake[2] = {-1, -1};

struct EndHook {
  std::atomic<void (*)(void*)> hook{nullptr};
  std::atomic<void*> argument{nullptr};
};
EndHook g_end_hooks[8];
// The signal whose handler runs the end hooks; 0 outside it.
std::atomic<int> g_ending_signal{0};

// The signals whose default action ends the process and that a handler
// can catch, besides SIGINT (the break), SIGPIPE and SIGXFSZ (ignored by
// the entry, so that a failed write is an error of that write), and the
// real-time signals.
constexpr int kEndSignals[] = {
    SIGHUP,  SIGQUIT, SIGILL,    SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,    SIGSYS,
};

// The handlers that were there before ours, by signal number.
struct SavedAction {
  bool saved = false;
  struct sigaction action {};
};
SavedAction g_saved[NSIG];

template <typename Each>
void ForEachEndSignal(Each each) {
  for (int signal : kEndSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

// Every signal with a handler of ours, for the handlers' masks and for the
// threads that must leave them to the program's thread.
sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&set, signal);
  ForEachEndSignal([&set](int signal) { sigaddset(&set, signal); });
  return set;
}

void OnInterrupt(int) {
  int saved_errno = errno;
  // The flag before the byte: whoever sees the byte also sees the flag.
  g_break.store(true);
  if (g_wake[1] >= 0) {
    char byte = 1;
    if (write(g_wake[1], &byte, 1) < 0) {
      // full: a byte is already waiting
    }
  }
  errno = saved_errno;
}

void OnResize(int) { g_resized.store(true); }

void OnEnd(int signal) {
  int saved_errno = errno;
  g_ending_signal.store(signal);
  if (g_restore) g_restore();
  for (EndHook& end_hook : g_end_hooks) {
    void (*hook)(void*) = end_hook.hook.load();
    if (hook != nullptr) hook(end_hook.argument.load());
  }
  errno = saved_errno;
  // The handler was reset to the default on entry and the signal is
  // blocked until the handler returns: then it ends the process the way
  // it would have (a fault that comes again does the same).
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = HandledSignals();
  SavedAction& saved = g_saved[signal];
  if (!saved.saved) saved.saved = sigaction(signal, &action, &saved.action) == 0;
  else sigaction(signal, &action, nullptr);
}

void OnSuspend(int) {
  int saved_errno = errno;
  if (g_suspend) g_suspend();
  // Stop the way SIGTSTP stops: its default action, unblocked here.
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);  // stopped here until SIGCONT
  pthread_sigmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (g_resume) g_resume();
  errno = saved_errno;
}

void OnContinue(int) {
  int saved_errno = errno;
  if (g_resume) g_resume();
  errno = saved_errno;
}

// A signal ignored when the program started stays ignored (nohup).
void InstallEndUnlessIgnored(int signal) {
  struct sigaction now {};
  bool ignored = sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN &&
                 !g_saved[signal].saved;
  if (!ignored) Install(signal, OnEnd, SA_RESETHAND);
}

// Empties the wake pipe of a byte whose break was already taken.
void DrainStaleWake() {
  char bytes[16];
  while (g_wake[0] >= 0 && read(g_wake[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void InstallBreakSignal() {
  if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    g_wake[0] = g_wake[1] = -1;
  Install(SIGINT, OnInterrupt, 0);
}

int BreakWakeFd() { return g_wake[0]; }

bool BreakPending() { return g_break.load(); }

const std::atomic<bool>* BreakSignalFlag() { return &g_break; }

bool TakeBreakSignal() {
  if (!g_break.load(std::memory_order_relaxed) || !g_break.exchange(false))
    return false;
  DrainStaleWake();
  return true;
}

int64_t SteadyClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int TimeLeftMs(int timeout_ms, int64_t began, int64_t now) {
  if (timeout_ms < 0) return -1;
  int64_t left = int64_t{timeout_ms} - std::max<int64_t>(0, now - began);
  return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

int WaitUnlessBreak(int fd, int timeout_ms, const MillisecondClock& clock) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  nfds_t count = g_wake[0] >= 0 ? 2 : 1;
  bool timed = timeout_ms > 0;
  int64_t began = timed ? clock() : 0;
  for (int left = timeout_ms;; left = timed ? TimeLeftMs(timeout_ms, began, clock()) : left) {
    if (g_break.load()) return -1;
    int ready = poll(fds, count, left);
    if (ready < 0 && errno == EINTR) continue;  // another signal
    if (ready < 0) return 1;                    // the read will tell why
    if (ready == 0) return 0;
    if (g_break.load()) return -1;
    if (fds[0].revents != 0) return 1;
    // Only the pipe, and no break: its byte belongs to a break already
    // taken (the handler wrote it after the taker emptied the pipe).
    DrainStaleWake();
  }
}

ssize_t ReadUnlessBreak(int fd, void* buffer, std::size_t size) {
  for (;;) {
    if (WaitUnlessBreak(fd, -1) < 0) {
      errno = EINTR;
      return -1;
    }
    ssize_t n = read(fd, buffer, size);
    if (n < 0 && errno == EINTR && !g_break.load()) continue;
    if (n < 0 && errno == EAGAIN) continue;  // taken by someone else
    return n;
  }
}

void InstallResizeSignal() { Install(SIGWINCH, OnResize, SA_RESTART); }

bool ResizePending() { return g_resized.load(); }

bool TakeResize() {
  return g_resized.load(std::memory_order_relaxed) && g_resized.exchange(false);
}

void InstallSuspendSignals(void (*suspend)(), void (*resume)()) {
  g_suspend = suspend;
  g_resume = resume;
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
}

void InstallRestoreOnSignals(void (*restore)()) {
  g_restore = restore;
  ForEachEndSignal(InstallEndUnlessIgnored);
}

void InstallEndOnInterrupt() { InstallEndUnlessIgnored(SIGINT); }

int EndingSignal() { return g_ending_signal.load(); }

bool AddEndSignalHook(void (*hook)(void*), void* argument) {
  for (EndHook& end_hook : g_end_hooks) {
    if (end_hook.hook.load() != nullptr) continue;
    end_hook.argument.store(argument);
    end_hook.hook.store(hook);
    return true;
  }
  return false;
}

void RemoveEndSignalHook(void (*hook)(void*), void* argument) {
  for (EndHook& end_hook : g_end_hooks)
    if (end_hook.hook.load() == hook && end_hook.argument.load() == argument)
      end_hook.hook.store(nullptr);
}

AllSignalsBlocked::AllSignalsBlocked() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

AllSignalsBlocked::~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void UninstallTerminalSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    SavedAction& saved = g_saved[signal];
    if (saved.saved) sigaction(signal, &saved.action, nullptr);
    saved.saved = false;
  }
  g_restore = nullptr;
  g_suspend = nullptr;
  g_resume = nullptr;
}

void BlockConsoleSignalsInThisThread() {
  sigset_t set = HandledSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
