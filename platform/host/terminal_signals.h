#ifndef PLATFORM_HOST_TERMINAL_SIGNALS_H_
#define PLATFORM_HOST_TERMINAL_SIGNALS_H_

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

// The signals the console answers: Ctrl-C (SIGINT) as Ctrl-Break, window
// size changes, suspension (SIGTSTP, SIGCONT), and every signal that ends
// the program, after which the terminal must still be left as it was
// found.
//
// No handler jumps or unwinds: each sets a flag, writes a byte to a pipe
// or writes prepared bytes, so that a signal never runs through the code
// it interrupts.

// SIGINT sets the pending break and wakes a wait of WaitUnlessBreak.
void InstallBreakSignal();
bool BreakPending();
// True once per break: the pending break is taken.
bool TakeBreakSignal();
// The flag a break sets: while it reads false, TakeBreakSignal is false.
const std::atomic<bool>* BreakSignalFlag();

// The read end of a pipe that gets a byte whenever a break comes, so that
// a wait can poll it beside its own descriptor (the self-pipe idiom); -1
// before InstallBreakSignal. Readable while a break is pending; taking the
// break empties it.
int BreakWakeFd();

// A clock of milliseconds that never goes back, by which the waits below
// measure their time; tests pass their own.
using MillisecondClock = std::function<int64_t()>;
int64_t SteadyClockMs();

// What is left of a wait of `timeout_ms` (-1: no limit, which stays -1)
// that began at `began` when the clock says `now`: never less than 0.
int TimeLeftMs(int timeout_ms, int64_t began, int64_t now);

// Waits until `fd` has input (or an error to report) or a break comes, at
// most `timeout_ms` (-1: no limit) by `clock`: 1 for input, 0 after the
// time, -1 for a break (pending before the wait or come during it). Other
// signals do not end it, nor start its time again: a wait that a resize
// cuts short goes on for what is left of it, so that a storm of resizes
// never holds it. With `fd` -1 it waits for the time or a break alone.
int WaitUnlessBreak(int fd, int timeout_ms, const MillisecondClock& clock = SteadyClockMs);

// read(2) that a break ends: -1 with errno EINTR when a break is pending
// or comes while it waits. Other signals do not end it.
ssize_t ReadUnlessBreak(int fd, void* buffer, std::size_t size);

// SIGWINCH sets a flag that TakeResize() takes.
void InstallResizeSignal();
bool ResizePending();
bool TakeResize();

// SIGTSTP runs `suspend`, then stops the process as the signal would, and
// runs `resume` once the process goes on (at once when the stop is not
// allowed, in a process group that no shell controls). SIGCONT also runs
// `resume` (a process stopped by SIGSTOP). Both must be async-signal-safe.
void InstallSuspendSignals(void (*suspend)(), void (*resume)());

// On every catchable signal whose default action ends the process
// (SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGUSR1, SIGALRM, SIGXCPU,
// the real-time signals, ...; not SIGINT, which is the break, nor SIGPIPE
// and SIGXFSZ, which the entry ignores) `restore` runs (it must be
// async-signal-safe), then the end hooks, and then the signal takes its
// default action, so the exit status is the signal's. A signal ignored
// when the program started stays ignored (nohup).
void InstallRestoreOnSignals(void (*restore)());

// SIGINT too ends the program as the signals above do, for a program
// without a console whose Ctrl-C is not a break. Ignored at the start, it
// stays ignored.
void InstallEndOnInterrupt();

// Functions that the handler of a signal that ends the program runs after
// `restore` and before the signal's default action: each must be
// async-signal-safe (write prepared bytes, nothing more). At most eight;
// false when the table is full. A hook is removed before its argument dies.
bool AddEndSignalHook(void (*hook)(void*), void* argument);
void RemoveEndSignalHook(void (*hook)(void*), void* argument);
// In an end hook: the signal that ends the program.
int EndingSignal();

// Every signal that can be blocked is, in this thread, until destroyed:
// for work that a signal must not cut in two.
class AllSignalsBlocked {
 public:
  AllSignalsBlocked();
  ~AllSignalsBlocked();
  AllSignalsBlocked(const AllSignalsBlocked&) = delete;
  AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Puts back every handler installed above.
void UninstallTerminalSignals();

// Blocks every signal handled above in the calling thread, so that the
// program's own thread, the one that reads the keyboard, runs the handlers.
void BlockConsoleSignalsInThisThread();

#endif  // PLATFORM_HOST_TERMINAL_SIGNALS_H_
