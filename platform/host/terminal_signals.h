#ifndef PLATFORM_HOST_TERMINAL_SIGNALS_H_
#define PLATFORM_HOST_TERMINAL_SIGNALS_H_

#include <sys/types.h>

#include <cstddef>

// The signals the console answers: Ctrl-C (SIGINT) as Ctrl-Break, window
// size changes, and the ends (SIGTERM, SIGHUP) after which the terminal must
// still be left as it was found.

// SIGINT sets the pending break and ends a ReadUnlessBreak.
void InstallBreakSignal();
bool BreakPending();
// True once per break: the pending break is taken.
bool TakeBreakSignal();

// The read end of a pipe that gets a byte whenever a break comes, so that
// a wait can poll it beside its own descriptor (the self-pipe idiom); -1
// before InstallBreakSignal. Readable while a break is pending; taking the
// break empties it.
int BreakWakeFd();

// read(2) that a break ends: -1 with errno EINTR when a break is pending
// or comes while it waits. Other signals do not end it.
ssize_t ReadUnlessBreak(int fd, void* buffer, std::size_t size);

// SIGWINCH sets a flag that TakeResize() takes.
void InstallResizeSignal();
bool ResizePending();
bool TakeResize();

// On SIGTERM, SIGHUP and SIGABRT `restore` runs (it must be
// async-signal-safe) and the signal then takes its default action.
void InstallRestoreOnSignals(void (*restore)());

// Functions that the handler of a signal that ends the program runs after
// `restore` and before the signal's default action: each must be
// async-signal-safe (write prepared bytes, nothing more). At most eight;
// false when the table is full. A hook is removed before its argument dies.
bool AddEndSignalHook(void (*hook)(void*), void* argument);
void RemoveEndSignalHook(void (*hook)(void*), void* argument);

// Puts back every handler installed above.
void UninstallTerminalSignals();

// Blocks SIGINT and SIGWINCH in the calling thread, so that the thread
// that reads the keyboard is the one they interrupt.
void BlockConsoleSignalsInThisThread();

#endif  // PLATFORM_HOST_TERMINAL_SIGNALS_H_
