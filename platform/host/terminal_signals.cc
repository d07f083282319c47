#include "platform/host/terminal_signals.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> g_break{false};
std::atomic<bool> g_resized{false};
void (*g_restore)() = nullptr;

// The self-pipe: [0] is polled by waits, [1] written by the handler.
int g_wake[2] = {-1, -1};

struct EndHook {
  std::atomic<void (*)(void*)> hook{nullptr};
  std::atomic<void*> argument{nullptr};
};
EndHook g_end_hooks[8];

// A break that comes while the reader is between its last look at the
// flag and the read itself would leave it blocked until the next key; the
// handler jumps out of that window (and out of the read) instead.
sigjmp_buf g_read_jump;
volatile sig_atomic_t g_read_armed = 0;
volatile pid_t g_reader = 0;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGABRT};

struct SavedAction {
  int signal;
  bool saved;
  struct sigaction action;
};
SavedAction g_saved[] = {{SIGINT, false, {}}, {SIGWINCH, false, {}},
                         {SIGTERM, false, {}}, {SIGHUP, false, {}},
                         {SIGABRT, false, {}}};

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

void OnInterrupt(int) {
  int saved_errno = errno;
  g_break.store(true);
  if (g_wake[1] >= 0) {
    char byte = 1;
    if (write(g_wake[1], &byte, 1) < 0) {
      // full: a byte is already waiting
    }
  }
  errno = saved_errno;
  if (g_read_armed && g_reader == ThreadId()) {
    g_read_armed = 0;
    siglongjmp(g_read_jump, 1);
  }
}

void OnResize(int) { g_resized.store(true); }

void OnEnd(int signal) {
  int saved_errno = errno;
  if (g_restore) g_restore();
  for (EndHook& end_hook : g_end_hooks) {
    void (*hook)(void*) = end_hook.hook.load();
    if (hook != nullptr) hook(end_hook.argument.load());
  }
  errno = saved_errno;
  // The handler was reset to the default on entry: this ends the process
  // the way the signal would have.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (SavedAction& saved : g_saved) {
    if (saved.signal != signal) continue;
    if (!saved.saved) saved.saved = sigaction(signal, &action, &saved.action) == 0;
    else sigaction(signal, &action, nullptr);
  }
}

}  // namespace

void InstallBreakSignal() {
  if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
    g_wake[0] = g_wake[1] = -1;
  Install(SIGINT, OnInterrupt, 0);  // no restart
}

int BreakWakeFd() { return g_wake[0]; }

bool BreakPending() { return g_break.load(); }

bool TakeBreakSignal() {
  if (!g_break.load(std::memory_order_relaxed) || !g_break.exchange(false))
    return false;
  char bytes[16];
  while (g_wake[0] >= 0 && read(g_wake[0], bytes, sizeof bytes) > 0) {
  }
  return true;
}

ssize_t ReadUnlessBreak(int fd, void* buffer, std::size_t size) {
  g_reader = ThreadId();
  if (sigsetjmp(g_read_jump, 1) != 0) {
    errno = EINTR;
    return -1;
  }
  g_read_armed = 1;
  if (g_break.load()) {
    g_read_armed = 0;
    errno = EINTR;
    return -1;
  }
  ssize_t n = read(fd, buffer, size);
  int saved_errno = errno;
  g_read_armed = 0;
  errno = saved_errno;
  return n;
}

void InstallResizeSignal() { Install(SIGWINCH, OnResize, SA_RESTART); }

bool ResizePending() { return g_resized.load(); }

bool TakeResize() {
  return g_resized.load(std::memory_order_relaxed) && g_resized.exchange(false);
}

void InstallRestoreOnSignals(void (*restore)()) {
  g_restore = restore;
  for (int signal : kEndSignals) Install(signal, OnEnd, SA_RESETHAND);
}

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

void UninstallTerminalSignals() {
  for (SavedAction& saved : g_saved) {
    if (saved.saved) sigaction(saved.signal, &saved.action, nullptr);
    saved.saved = false;
  }
  g_restore = nullptr;
}

void BlockConsoleSignalsInThisThread() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
