#include "platform/host/tty_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/host/bell_notes.h"
#include "platform/host/terminal_signals.h"
#include "platform/host/terminfo.h"

namespace {

constexpr auto kDrawInterval = std::chrono::milliseconds(50);
// Changed looks at the clock only at every this many changes: a program
// that writes one character a line would otherwise spend more time asking
// for the time than writing. The drawing thread still draws a changed
// screen within kDrawInterval.
constexpr uint64_t kChangesPerClockLook = 64;
// A lone ESC is the Esc key when nothing follows it within this time.
constexpr int kLoneEscDelayMs = 30;

// What puts the terminal back, prepared while drawing so that a signal
// handler only has to write bytes and set the modes (async-signal-safe).
struct PreparedBytes {
  char data[192];
  std::size_t size = 0;
  void Set(const std::string& bytes) {
    size = std::min(bytes.size(), sizeof data);
    std::memcpy(data, bytes.data(), size);
  }
};

struct RestoreState {
  std::atomic<int> fd{-1};  // the terminal while it is drawn on; else -1
  std::atomic<int> suspended_fd{-1};  // the terminal while the process stops
  termios original{};
  termios raw{};
  PreparedBytes head;       // cancel a cut-off sequence, attributes off
  // To row r, column 1, then a line break (the cursor is at the left edge,
  // so a bare line feed will do whatever the output modes are).
  PreparedBytes below[TextScreen::kRows + 1];
  PreparedBytes tail;       // keypad transmit off, cursor normal
  PreparedBytes resume;     // keypad transmit on again
  std::atomic<int> row{0};  // the row the cursor goes below; 0: none drawn
  // The terminal was given back to the shell for a while: what it shows
  // now is not the last frame.
  std::atomic<bool> redraw{false};
};
RestoreState g_restore;

void WriteRaw(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more to do
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void WriteRaw(int fd, const PreparedBytes& bytes) {
  WriteRaw(fd, bytes.data, bytes.size);
}

// Leaves the last screen visible, the cursor on a new line below it and
// the terminal's modes as they were. Async-signal-safe.
void GiveBack(int fd) {
  WriteRaw(fd, g_restore.head);
  int row = g_restore.row.load();
  if (row > 0 && row <= TextScreen::kRows) WriteRaw(fd, g_restore.below[row]);
  WriteRaw(fd, g_restore.tail);
  tcsetattr(fd, TCSANOW, &g_restore.original);
}

// The end: the terminal is given back for good. Runs once.
void RestoreTerminalNow() {
  g_restore.suspended_fd.store(-1);  // given back already
  int fd = g_restore.fd.exchange(-1);
  if (fd >= 0) GiveBack(fd);
}

// The process stops: the terminal is given back until it goes on.
void SuspendTerminalNow() {
  int fd = g_restore.fd.exchange(-1);
  if (fd < 0) return;
  GiveBack(fd);
  g_restore.suspended_fd.store(fd);
}

// The process goes on: raw mode again (the shell may have changed the
// modes meanwhile, also after a SIGSTOP) and the next frame drawn whole.
void ResumeTerminalNow() {
  int fd = g_restore.suspended_fd.exchange(-1);
  bool was_suspended = fd >= 0;
  if (!was_suspended) fd = g_restore.fd.load();
  if (fd < 0) return;  // ended
  tcsetattr(fd, TCSANOW, &g_restore.raw);
  WriteRaw(fd, g_restore.resume);
  g_restore.redraw.store(true);
  if (was_suspended) g_restore.fd.store(fd);
}

std::pair<int, int> TerminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    return {size.ws_row, size.ws_col};
  int rows = TerminfoNumber("lines"), columns = TerminfoNumber("cols");
  if (rows > 0 && columns > 0) return {rows, columns};
  return {TextScreen::kRows, TextScreen::kColumns};
}

bool NoColorAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// Raw keys without echo; Ctrl-C still raises SIGINT, but the quit and
// suspend keys do nothing.
termios RawMode(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  return raw;
}

// /dev/tty stands for the controlling terminal but is a device of its own
// to fstat(). When a standard stream is that terminal, the screen is opened
// by the stream's name instead, so that whoever compares the screen with a
// stream (the run-time error report) finds them the same.
int ByItsOwnName(int tty_fd) {
  for (int stream : {STDERR_FILENO, STDOUT_FILENO, STDIN_FILENO}) {
    if (tcgetsid(stream) == -1) continue;  // not our controlling terminal
    struct stat wanted {}, got {};
    if (fstat(stream, &wanted) != 0) continue;
    const char* name = ttyname(stream);
    int named = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (named >= 0 && fstat(named, &got) == 0 && got.st_rdev == wanted.st_rdev) {
      close(tty_fd);
      return named;
    }
    if (named >= 0) close(named);
  }
  return tty_fd;
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<TtyModes> TtyModes::Open() {
  if (g_restore.fd.load() >= 0) return nullptr;  // one at a time
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  fd = ByItsOwnName(fd);
  termios original{};
  if (tcgetattr(fd, &original) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<TtyModes>(new TtyModes(fd, original));
}

TtyModes::TtyModes(int fd, const termios& original) : fd_(fd) {
  // Nothing to write on the way out until a display prepares it.
  for (PreparedBytes* bytes : {&g_restore.head, &g_restore.tail, &g_restore.resume})
    bytes->size = 0;
  g_restore.row.store(0);
  g_restore.redraw.store(false);
  g_restore.original = original;
  g_restore.raw = RawMode(original);
  g_restore.fd.store(fd_);
  static bool at_exit_registered = false;
  if (!at_exit_registered) at_exit_registered = std::atexit(RestoreTerminalNow) == 0;
  InstallBreakSignal();
  InstallResizeSignal();
  InstallSuspendSignals(SuspendTerminalNow, ResumeTerminalNow);
  InstallRestoreOnSignals(RestoreTerminalNow);
  tcsetattr(fd_, TCSANOW, &g_restore.raw);
}

TtyModes::~TtyModes() {
  Restore();
  close(fd_);
}

void TtyModes::Restore() {
  if (restored_) return;
  restored_ = true;
  RestoreTerminalNow();
  UninstallTerminalSignals();
}

bool DescriptionCanDraw(int fd) {
  return LoadTerminfo(std::getenv("TERM"), fd) && !TerminfoString("cup").empty() &&
         !TerminfoString("clear").empty();
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(MillisecondClock clock) {
  std::unique_ptr<TtyModes> modes = TtyModes::Open();
  if (!modes) return nullptr;
  return Open(std::move(modes), std::move(clock));
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::unique_ptr<TtyModes> modes,
                                               MillisecondClock clock) {
  return std::unique_ptr<TtyTerminal>(new TtyTerminal(std::move(modes), std::move(clock)));
}

TtyTerminal::TtyTerminal(std::unique_ptr<TtyModes> modes, MillisecondClock clock)
    : modes_(std::move(modes)), clock_(std::move(clock)), fd_(modes_->fd()) {
  LoadDescription();
  Write(keypad_on_);
}

TtyTerminal::~TtyTerminal() { Restore(); }

void TtyTerminal::LoadDescription() {
  bool described = DescriptionCanDraw(fd_);
  std::tie(rows_, columns_) = TerminalSize(fd_);
  TerminalCaps caps;
  if (described) {
    std::string setaf = TerminfoString("setaf"), setab = TerminfoString("setab");
    caps.colors = setaf.empty() || setab.empty() ? 0 : std::max(0, TerminfoNumber("colors"));
    for (int i = 0; i < 16; ++i) {
      int color = caps.colors >= 16 ? i : i & 7;
      caps.foreground[i] = TerminfoExpand(setaf, color);
      caps.background[i] = TerminfoExpand(setab, color);
    }
    std::string cup = TerminfoString("cup");
    caps.move_cursor = [cup](int row, int column) {
      return TerminfoExpand(cup, row, column);
    };
    caps.sgr0 = TerminfoString("sgr0");
    caps.bold = TerminfoString("bold");
    caps.blink = TerminfoString("blink");
    caps.reverse = TerminfoString("rev");
    caps.underline = TerminfoString("smul");
    caps.clear = TerminfoString("clear");
    caps.auto_margins = TerminfoFlag("am");
    caps.deferred_wrap = TerminfoFlag("xenl");
    caps.margins_off = TerminfoString("rmam");
    caps.margins_on = TerminfoString("smam");
    keys_ = BuildKeyTable([](std::string_view name) {
      return TerminfoString(std::string(name).c_str());
    });
    keypad_on_ = TerminfoString("smkx");
    keypad_off_ = TerminfoString("rmkx");
    cursor_normal_ = TerminfoString("cnorm");
    bell_ = TerminfoString("bel");
  } else {
    // An unknown terminal is taken for an xterm with the eight colours that
    // every colour terminal has.
    caps = AnsiCaps(8);
    keys_ = BuildKeyTable(nullptr);
    keypad_on_ = "\x1b[?1h\x1b=";
    keypad_off_ = "\x1b[?1l\x1b>";
    cursor_normal_ = "\x1b[?25h";
  }
  if (bell_.empty()) bell_.assign(1, '\a');
  // NO_COLOR makes the PC a monochrome one: its programs choose the
  // attributes of a monochrome screen, and the terminal shows every
  // attribute the way such a screen does, without a colour.
  if (NoColorAsked()) caps.colors = 0;
  has_colors_ = caps.colors >= 8;

  std::string head = "\x18";  // cancels an escape sequence in progress
  head += caps.sgr0;
  g_restore.head.Set(head);
  for (int row = 1; row <= TextScreen::kRows; ++row)
    g_restore.below[row].Set(caps.move_cursor(row - 1, 0) + "\n");
  g_restore.tail.Set(keypad_off_ + cursor_normal_);
  g_restore.resume.Set(keypad_on_);
  renderer_ = std::make_unique<TerminalRenderer>(caps);
}

void TtyTerminal::Write(const std::string& bytes) {
  WriteRaw(fd_, bytes.data(), bytes.size());
}

// --- keyboard ---

bool TtyTerminal::TakeBreak() { return TakeBreakSignal(); }

const std::atomic<bool>* TtyTerminal::BreakFlag() const { return BreakSignalFlag(); }

bool TtyTerminal::MoreBytesSoon() {
  return WaitUnlessBreak(fd_, kLoneEscDelayMs, clock_) > 0;
}

KeyEvent TtyTerminal::WaitKey() {
  for (;;) {
    DecodedKey decoded = DecodeKey(keys_, pending_keys_, true);
    if (decoded.kind == DecodedKey::kNeedMore && !pending_keys_.empty() &&
        !MoreBytesSoon())
      decoded = DecodeKey(keys_, pending_keys_, false);
    if (decoded.kind != DecodedKey::kNeedMore) {
      pending_keys_.erase(0, decoded.length);
      if (decoded.kind == DecodedKey::kKey) return decoded.key;
      continue;
    }
    char bytes[64];
    ssize_t n = ReadUnlessBreak(fd_, bytes, sizeof bytes);
    if (n > 0) {
      pending_keys_.append(bytes, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      if (BreakPending()) return KeyEvent{KeyEvent::kBreak, 0};
    } else {
      return KeyEvent{KeyEvent::kEndOfInput, 0};  // hung up (EIO) or closed
    }
  }
}

// --- display ---

void TtyTerminal::Attach(const TextScreen& screen, std::mutex& lock) {
  screen_ = &screen;
  screen_lock_ = &lock;
  if (drawer_.joinable()) return;
  // The drawing thread starts with every handled signal blocked, so that
  // the handlers run in the thread that waits for keys.
  sigset_t previous;
  pthread_sigmask(SIG_SETMASK, nullptr, &previous);
  BlockConsoleSignalsInThisThread();
  drawer_ = std::thread([this] { DrawLoop(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Draws `screen` (the state after `version` changes); draw_lock_ is held.
void TtyTerminal::Draw(const TextScreen& screen, uint64_t version) {
  if (g_restore.fd.load() < 0) return;        // restored: the screen stays
  if (version < drawn_version_.load()) return;  // an older snapshot
  // A frame of another size is drawn whole.
  bool redraw = g_restore.redraw.exchange(false);
  if (TakeResize() || redraw) std::tie(rows_, columns_) = TerminalSize(fd_);
  if (redraw) last_frame_.reset();
  Frame next = FrameOf(screen, rows_, columns_);
  Write(renderer_->Render(last_frame_ ? &*last_frame_ : nullptr, next));
  g_restore.row.store(LowestUsedRow(next));
  last_frame_ = std::move(next);
  drawn_version_.store(version);
  last_draw_ns_.store(NowNs());
}

void TtyTerminal::Changed(const TextScreen& screen) {
  if (++version_ % kChangesPerClockLook != 0) return;
  int64_t since = NowNs() - last_draw_ns_.load();
  if (since < std::chrono::nanoseconds(kDrawInterval).count()) return;
  // While the drawing thread is busy writing to a slow terminal the
  // program goes on; that thread takes this change on its next round.
  std::unique_lock<std::mutex> guard(draw_lock_, std::try_to_lock);
  if (guard.owns_lock()) Draw(screen, version_);
}

void TtyTerminal::Sync(const TextScreen& screen) {
  ++version_;
  std::lock_guard<std::mutex> guard(draw_lock_);
  Draw(screen, version_);
}

void TtyTerminal::DrawLoop() {
  std::unique_lock<std::mutex> stop_guard(stop_lock_);
  for (;;) {
    stop_signal_.wait_for(stop_guard, kDrawInterval, [this] { return stop_; });
    if (stop_) return;
    stop_guard.unlock();
    // Snapshot under the screen lock, draw without it: the program goes on
    // writing while the terminal takes the bytes.
    TextScreen snapshot;
    uint64_t version = 0;
    bool changed = false;
    {
      std::lock_guard<std::mutex> screen_guard(*screen_lock_);
      changed = version_ != drawn_version_.load() || ResizePending() ||
                g_restore.redraw.load();
      if (changed) {
        snapshot = *screen_;
        version = version_;
      }
    }
    if (changed) {
      std::lock_guard<std::mutex> draw_guard(draw_lock_);
      Draw(snapshot, version);
    }
    stop_guard.lock();
  }
}

void TtyTerminal::Bell() {
  std::lock_guard<std::mutex> guard(draw_lock_);
  if (g_restore.fd.load() >= 0) Write(bell_);
}

// Pitched notes where the terminal is the Linux console, one bell each
// elsewhere. Each note is waited out, without the lock, so that the next
// one neither cuts it short nor is swallowed by it; Ctrl-C ends the wait.
void TtyTerminal::Notes(std::span<const Note> notes) {
  bool pitched = IsLinuxConsole(std::getenv("TERM"));
  for (const Note& note : notes) {
    {
      std::lock_guard<std::mutex> guard(draw_lock_);
      if (g_restore.fd.load() >= 0) Write(pitched ? LinuxConsoleNote(note) : bell_);
    }
    if (WaitUnlessBreak(-1, NoteLengthMs(note)) < 0) break;
  }
  std::lock_guard<std::mutex> guard(draw_lock_);
  if (pitched && g_restore.fd.load() >= 0) Write(std::string(LinuxConsoleBellDefaults()));
}

// --- the end ---

void TtyTerminal::StopDrawing() {
  {
    std::lock_guard<std::mutex> guard(stop_lock_);
    stop_ = true;
  }
  stop_signal_.notify_all();
  if (drawer_.joinable()) drawer_.join();
}

void TtyTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  StopDrawing();
  // Changes made since the last frame still reach the terminal.
  if (screen_lock_ != nullptr && screen_lock_->try_lock()) {
    std::lock_guard<std::mutex> screen_guard(*screen_lock_, std::adopt_lock);
    if (version_ != drawn_version_.load()) {
      std::lock_guard<std::mutex> guard(draw_lock_);
      Draw(*screen_, version_);
    }
  }
  std::lock_guard<std::mutex> guard(draw_lock_);
  modes_->Restore();
}
