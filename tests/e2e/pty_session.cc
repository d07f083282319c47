#include "tests/e2e/pty_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for output lasts before the program's state is looked
// at again. Only a poll interval: no result depends on it.
constexpr int kPollMilliseconds = 3;

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The device number as the kernel encodes it in /proc/PID/stat (tty_nr).
unsigned long KernelDeviceNumber(dev_t dev) {
  unsigned long ma = major(dev), mi = minor(dev);
  return (mi & 0xff) | (ma << 8) | ((mi & ~0xfful) << 12);
}

// Fields 3.. of /proc/PID/stat (after the command name in parentheses).
std::vector<std::string> StatFields(pid_t pid) {
  std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  std::vector<std::string> fields;
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(stat.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// Read system calls the process has completed; -1 when unknown.
long long CompletedReads(pid_t pid) {
  std::istringstream io(ReadSmallFile("/proc/" + std::to_string(pid) + "/io"));
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("syscr:", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  return -1;
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The program to exec: argv[0] as it stands when it names a path, else
// looked up in the PATH of the program's environment (resolved before the
// fork, so the child only execs).
std::string ResolveProgram(const std::string& name, const std::string& path) {
  if (name.find('/') != std::string::npos) return name;
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

// A null-terminated array of pointers into `strings`.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The environment of a child: ours without `unset`, then with `set` added
// or overriding (a variable both unset and set gets the set value), as an
// envp array.
struct ChildEnvironment {
  std::map<std::string, std::string> values;
  std::vector<std::string> entries;
  std::vector<char*> envp;

  ChildEnvironment(const std::map<std::string, std::string>& set,
                   const std::vector<std::string>& unset) {
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      size_t eq = entry.find('=');
      if (eq != std::string::npos) values[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& key : unset) values.erase(key);
    for (const auto& [key, value] : set) values[key] = value;
    for (const auto& [key, value] : values) entries.push_back(key + "=" + value);
    envp = CStrings(entries);
  }
  std::string Path() const {
    auto path = values.find("PATH");
    return path == values.end() ? "" : path->second;
  }
};

}  // namespace

struct PtySession::Impl {
  Options options;
  pid_t pid = -1;
  int master = -1;
  dev_t slave_device = 0;
  unsigned long slave_tty_nr = 0;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  std::string output;
  termios modes_at_start{};
  bool exited = false;
  int exit_code = -1;

  // Each process on the terminal as the last Type found it, so that a read
  // that was already blocked then is not taken as waiting for the new keys.
  struct ReaderState {
    bool in_terminal_read;
    long long completed_reads;
  };
  std::map<pid_t, ReaderState> before_typing;

  void Start();
  bool Drain();
  bool Reap();
  std::vector<pid_t> TerminalProcesses() const;
  bool InTerminalRead(pid_t pid) const;
  bool IsTerminal(pid_t pid, long fd) const;
  bool PollsTerminal(pid_t pid, unsigned long address, unsigned long count) const;
  bool WaitingForKeys() const;
  void Feed(const char* bytes, size_t n);
  int PaletteIndex(VTermColor color, bool foreground) const;
};

namespace {

// libvterm's answers to the program's queries (cursor position and the
// like) go back to the program as a terminal's would.
void AnswerTerminalQuery(const char* bytes, size_t len, void* user) {
  int master = *static_cast<int*>(user);
  while (len > 0) {
    ssize_t n = write(master, bytes, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

}  // namespace

void PtySession::Impl::Start() {
  // The child's environment and program path are built before the fork.
  std::map<std::string, std::string> env_values{{"TERM", options.term}};
  for (const auto& [key, value] : options.env) env_values[key] = value;
  ChildEnvironment env(env_values, options.unset_env);
  std::vector<std::string> args = options.argv;
  if (args.empty()) {
    ADD_FAILURE() << "PtySession needs a program to run";
    exited = true;
    return;
  }
  std::string program = ResolveProgram(args[0], env.Path());
  std::vector<char*> argv = CStrings(args);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // The terminal starts in a pseudo-terminal's default modes, the ones a
  // shell leaves, taken from a probe so that they are known before the
  // program can change them.
  int probe_master = -1, probe_slave = -1;
  if (openpty(&probe_master, &probe_slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(probe_slave, &modes_at_start);
    close(probe_master);
    close(probe_slave);
  }
  char slave_name[256] = {};
  pid = forkpty(&master, slave_name, &modes_at_start, &size);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    exited = true;
    return;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) {
      const char msg[] = "pty child: cannot change directory\r\n";
      (void)!write(2, msg, sizeof msg - 1);
      _exit(127);
    }
    if (!options.stdin_file.empty()) {
      int in = open(options.stdin_file.c_str(), O_RDONLY);
      if (in < 0 || dup2(in, 0) < 0) {
        const char msg[] = "pty child: cannot open standard input\r\n";
        (void)!write(2, msg, sizeof msg - 1);
        _exit(127);
      }
      close(in);
    }
    signal(SIGPIPE, SIG_DFL);
    execve(program.c_str(), argv.data(), env.envp.data());
    const char msg[] = "pty child: cannot run the program\r\n";
    (void)!write(2, msg, sizeof msg - 1);
    _exit(127);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  struct stat slave {};
  if (stat(slave_name, &slave) == 0) {
    slave_device = slave.st_rdev;
    slave_tty_nr = KernelDeviceNumber(slave.st_rdev);
  } else {
    ADD_FAILURE() << "cannot stat the terminal " << slave_name;
  }

  vt = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vt, 1);
  vterm_output_set_callback(vt, AnswerTerminalQuery, &master);
  screen = vterm_obtain_screen(vt);
  // With the alternate screen emulated, a program that switches to it and
  // back at its end leaves an empty screen, as a real terminal would show.
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
}

void PtySession::Impl::Feed(const char* bytes, size_t n) {
  output.append(bytes, n);
  vterm_input_write(vt, bytes, n);
}

// Takes in everything the program has written so far. A non-blocking read
// on the master that answers EAGAIN (or EIO once the terminal is closed)
// has first pushed the kernel's pending terminal buffers through, so no
// output is still on its way then.
bool PtySession::Impl::Drain() {
  if (master < 0 || vt == nullptr) return false;
  bool any = false;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      Feed(buffer, static_cast<size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;  // EAGAIN, EIO (all closed) or end
  }
}

bool PtySession::Impl::Reap() {
  if (exited) return true;
  if (pid <= 0) return false;
  int status = 0;
  pid_t r = waitpid(pid, &status, WNOHANG);
  if (r != pid) return false;
  exited = true;
  if (WIFEXITED(status)) {
    exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    exit_code = 128 + WTERMSIG(status);
  }
  return true;
}

std::vector<pid_t> PtySession::Impl::TerminalProcesses() const {
  std::vector<pid_t> pids;
  if (slave_tty_nr == 0) return pids;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return pids;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long id = std::strtol(entry->d_name, &end, 10);
    if (id <= 0 || *end != '\0') continue;
    std::vector<std::string> fields = StatFields(static_cast<pid_t>(id));
    // fields[0] is the state, fields[4] tty_nr.
    if (fields.size() < 5 || fields[0] == "Z") continue;
    if (std::strtoul(fields[4].c_str(), nullptr, 10) == slave_tty_nr) {
      pids.push_back(static_cast<pid_t>(id));
    }
  }
  closedir(proc);
  return pids;
}

// Whether descriptor `fd` of process `id` is this terminal; /dev/tty is
// too, since the process was chosen by having this controlling terminal.
bool PtySession::Impl::IsTerminal(pid_t id, long fd) const {
  std::string link = "/proc/" + std::to_string(id) + "/fd/" + std::to_string(fd);
  struct stat target {};
  if (stat(link.c_str(), &target) != 0) return false;
  return S_ISCHR(target.st_mode) &&
         (target.st_rdev == slave_device || target.st_rdev == makedev(5, 0));
}

// Whether one of the `count` pollfd records at `address` in process `id`
// waits for input on this terminal.
bool PtySession::Impl::PollsTerminal(pid_t id, unsigned long address,
                                     unsigned long count) const {
  pollfd fds[64];
  if (count == 0 || count > 64) return false;
  iovec local{fds, count * sizeof(pollfd)};
  iovec remote{reinterpret_cast<void*>(address), count * sizeof(pollfd)};
  if (process_vm_readv(id, &local, 1, &remote, 1, 0) !=
      static_cast<ssize_t>(count * sizeof(pollfd))) {
    return false;
  }
  for (unsigned long i = 0; i < count; ++i) {
    if ((fds[i].events & POLLIN) && IsTerminal(id, fds[i].fd)) return true;
  }
  return false;
}

// True when the process's main thread is blocked waiting for the terminal:
// in read(2) on it, or in poll(2)/ppoll(2) on it without a time limit (a
// poll with one, such as the wait that tells a lone Esc from an escape
// sequence, is still deciding).
bool PtySession::Impl::InTerminalRead(pid_t id) const {
  std::string base = "/proc/" + std::to_string(id);
  const std::string text = ReadSmallFile(base + "/syscall");
  std::istringstream syscall(text);
  long number = -1;
  unsigned long args[3] = {};
  syscall >> number;
  if (syscall && number >= 0) {
    syscall >> std::hex >> args[0] >> args[1] >> args[2];
    if (number == SYS_read) return IsTerminal(id, static_cast<long>(args[0]));
#ifdef SYS_poll
    if (number == SYS_poll && static_cast<int>(args[2]) < 0) {
      return PollsTerminal(id, args[0], args[1]);
    }
#endif
    if (number == SYS_ppoll && args[2] == 0) return PollsTerminal(id, args[0], args[1]);
    return false;
  }
  if (syscall || text.rfind("running", 0) == 0) {
    return false;  // running, or in user space
  }
  // Without /proc/PID/syscall the kernel's wait channel has to do.
  std::string wchan = ReadSmallFile(base + "/wchan");
  return wchan == "n_tty_read" || wchan == "wait_woken";
}

bool PtySession::Impl::WaitingForKeys() const {
  for (pid_t id : TerminalProcesses()) {
    if (!InTerminalRead(id)) continue;
    auto before = before_typing.find(id);
    if (before != before_typing.end() && before->second.in_terminal_read &&
        before->second.completed_reads >= 0 &&
        before->second.completed_reads == CompletedReads(id)) {
      continue;  // still the read that the last keys have not yet woken
    }
    return true;
  }
  return false;
}

PtySession::PtySession(Options options) : impl_(new Impl) {
  impl_->options = std::move(options);
  impl_->Start();
}

PtySession::~PtySession() {
  // Everything still on the terminal goes, also jobs in process groups of
  // their own (a shell with job control).
  for (pid_t id : impl_->TerminalProcesses()) kill(id, SIGKILL);
  if (impl_->pid > 0 && !impl_->Reap()) {
    kill(-impl_->pid, SIGKILL);
    kill(impl_->pid, SIGKILL);
    int status = 0;
    waitpid(impl_->pid, &status, 0);
  }
  if (impl_->master >= 0) close(impl_->master);
  if (impl_->vt) vterm_free(impl_->vt);
  delete impl_;
}

namespace {

void WaitForOutput(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, kPollMilliseconds) > 0 && (p.revents & (POLLHUP | POLLERR))) {
    // A closed terminal reports POLLHUP at once; do not spin on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  }
}

}  // namespace

bool PtySession::WaitForInput(std::chrono::milliseconds bound, bool fail_on_exit) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    impl_->Drain();
    if (impl_->Reap()) {
      impl_->Drain();
      if (fail_on_exit) {
        ADD_FAILURE() << "the program ended (exit code " << impl_->exit_code
                      << ") instead of waiting for input; screen:\n"
                      << ScreenText();
      }
      return false;
    }
    if (impl_->WaitingForKeys()) {
      impl_->Drain();
      return true;
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not wait for input within "
                    << bound.count() << " ms; screen:\n"
                    << ScreenText();
      return false;
    }
    WaitForOutput(impl_->master);
  }
}

int PtySession::WaitForExit(std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    impl_->Drain();
    if (impl_->Reap()) {
      impl_->Drain();
      return impl_->exit_code;
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end within " << bound.count()
                    << " ms; screen:\n"
                    << ScreenText();
      return -1;
    }
    WaitForOutput(impl_->master);
  }
}

bool PtySession::Exited() const { return impl_->Reap(); }

bool PtySession::WaitForRow(int row, const std::string& text,
                            std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    impl_->Drain();
    if (Row(row) == text) return true;
    if (Clock::now() > deadline || impl_->Reap()) {
      impl_->Drain();
      if (Row(row) == text) return true;
      ADD_FAILURE() << "row " << row << " did not read \"" << text << "\" within "
                    << bound.count() << " ms; screen:\n"
                    << ScreenText();
      return false;
    }
    WaitForOutput(impl_->master);
  }
}

bool PtySession::WaitForScreen(const std::string& text, std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    impl_->Drain();
    if (ScreenText() == text) return true;
    if (Clock::now() > deadline || impl_->Reap()) {
      impl_->Drain();
      if (ScreenText() == text) return true;
      ADD_FAILURE() << "the screen did not read as expected within " << bound.count()
                    << " ms; expected:\n"
                    << text << "\nscreen:\n"
                    << ScreenText();
      return false;
    }
    WaitForOutput(impl_->master);
  }
}

void PtySession::Type(std::string_view bytes) {
  impl_->before_typing.clear();
  for (pid_t id : impl_->TerminalProcesses()) {
    impl_->before_typing[id] = {impl_->InTerminalRead(id), CompletedReads(id)};
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!bytes.empty()) {
    ssize_t n = write(impl_->master, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && Clock::now() < deadline) {
      // The terminal's input queue is full: let the program run on (and
      // take its output so that it never blocks writing).
      impl_->Drain();
      pollfd p{impl_->master, POLLOUT, 0};
      poll(&p, 1, kPollMilliseconds);
      continue;
    }
    ADD_FAILURE() << "cannot type into the terminal: " << std::strerror(errno);
    return;
  }
}

std::string PtySession::Row(int row) const {
  std::string text;
  if (impl_->screen == nullptr || row < 1 || row > impl_->options.rows) return text;
  for (int col = 0; col < impl_->options.columns; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, col}, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) {
        AppendUtf8(text, cell.chars[i]);
      }
    }
    if (cell.width > 1) col += cell.width - 1;
  }
  return TrimRight(text);
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= impl_->options.rows; ++row) {
    if (row > 1) text += '\n';
    text += Row(row);
  }
  return text;
}

// The palette index of a cell colour: -1 for the default colour, 0-255 for
// an indexed one, the matching entry of the first sixteen for an RGB one
// (-2 when none matches).
int PtySession::Impl::PaletteIndex(VTermColor color, bool foreground) const {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  VTermState* state = vterm_obtain_state(vt);
  for (int i = 0; i < 16; ++i) {
    VTermColor entry;
    vterm_state_get_palette_color(state, i, &entry);
    vterm_state_convert_color_to_rgb(state, &entry);
    if (entry.rgb.red == color.rgb.red && entry.rgb.green == color.rgb.green &&
        entry.rgb.blue == color.rgb.blue) {
      return i;
    }
  }
  return -2;
}

PtySession::CellInfo PtySession::Cell(int column, int row) const {
  CellInfo info{"", -1, -1, false, false, false};
  if (impl_->screen == nullptr || row < 1 || row > impl_->options.rows ||
      column < 1 || column > impl_->options.columns) {
    ADD_FAILURE() << "no cell at column " << column << ", row " << row;
    return info;
  }
  VTermScreenCell cell{};
  vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, column - 1}, &cell);
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) {
    AppendUtf8(info.text, cell.chars[i]);
  }
  info.foreground = impl_->PaletteIndex(cell.fg, true);
  info.background = impl_->PaletteIndex(cell.bg, false);
  info.bold = cell.attrs.bold;
  info.blink = cell.attrs.blink;
  info.reverse = cell.attrs.reverse;
  return info;
}

int PtySession::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.row + 1;
}

int PtySession::CursorColumn() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.col + 1;
}

const std::string& PtySession::Output() const { return impl_->output; }

termios PtySession::Modes() const {
  termios now{};
  if (tcgetattr(impl_->master, &now) != 0)
    ADD_FAILURE() << "cannot read the terminal's modes: " << std::strerror(errno);
  return now;
}

const termios& PtySession::ModesAtStart() const { return impl_->modes_at_start; }

std::string PtySession::ModesChanged() const {
  termios now = Modes();
  const termios& start = impl_->modes_at_start;
  std::ostringstream changed;
  auto flags = [&changed](const char* name, tcflag_t was, tcflag_t is) {
    if (was != is) changed << name << " " << std::hex << was << " -> " << is << std::dec << "; ";
  };
  flags("iflag", start.c_iflag, now.c_iflag);
  flags("oflag", start.c_oflag, now.c_oflag);
  flags("cflag", start.c_cflag, now.c_cflag);
  flags("lflag", start.c_lflag, now.c_lflag);
  for (int i = 0; i < NCCS; ++i)
    if (start.c_cc[i] != now.c_cc[i])
      changed << "c_cc[" << i << "] " << int(start.c_cc[i]) << " -> " << int(now.c_cc[i]) << "; ";
  return changed.str();
}

int PtySession::SignalProgram(const std::string& command, int signal) {
  int count = 0;
  for (pid_t id : impl_->TerminalProcesses()) {
    std::string comm = ReadSmallFile("/proc/" + std::to_string(id) + "/comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (comm == command && kill(id, signal) == 0) ++count;
  }
  return count;
}

bool PtySession::WaitUntilStopped(std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    if (impl_->Reap()) return false;
    std::vector<std::string> fields = StatFields(impl_->pid);
    if (!fields.empty() && (fields[0] == "T" || fields[0] == "t")) return true;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not stop within " << bound.count() << " ms";
      return false;
    }
    poll(nullptr, 0, 1);
  }
}

bool PtySession::WaitUntilPending(int signal, std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    if (impl_->Reap()) return false;
    // SigPnd: sent to the thread; ShdPnd: to the process (or its group, as
    // the terminal sends). Bit signal - 1 of each hexadecimal mask.
    std::istringstream status(ReadSmallFile("/proc/" + std::to_string(impl_->pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
      unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
      if (signal >= 1 && signal <= 64 && (mask >> (signal - 1)) & 1) return true;
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "signal " << signal << " was not pending within " << bound.count()
                    << " ms";
      return false;
    }
    poll(nullptr, 0, 1);
  }
}

DetachedRun RunWithoutTerminal(const std::vector<std::string>& argv_in,
                               const std::map<std::string, std::string>& env_in,
                               const std::string& stdin_file,
                               std::chrono::milliseconds bound) {
  DetachedRun run;
  if (argv_in.empty()) {
    ADD_FAILURE() << "RunWithoutTerminal needs a program to run";
    return run;
  }
  ChildEnvironment env(env_in, {});
  std::vector<std::string> args = argv_in;
  std::string program = ResolveProgram(args[0], env.Path());
  std::vector<char*> argv = CStrings(args);
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }
  pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return run;
  }
  if (pid == 0) {
    // A new session has no controlling terminal.
    setsid();
    int in = open(stdin_file.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) {
      _exit(127);
    }
    signal(SIGPIPE, SIG_DFL);
    execve(program.c_str(), argv.data(), env.envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  const auto deadline = Clock::now() + bound;
  bool open_out = true, open_err = true, ended = false;
  int status = 0;
  auto take = [](int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        return n == 0;  // true at the end of the pipe
      }
    }
  };
  while (open_out || open_err || !ended) {
    pollfd p[2] = {{open_out ? out[0] : -1, POLLIN, 0}, {open_err ? err[0] : -1, POLLIN, 0}};
    poll(p, 2, kPollMilliseconds);
    if (open_out && take(out[0], run.output)) open_out = false;
    if (open_err && take(err[0], run.errors)) open_err = false;
    if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
    if (!ended && Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end within " << bound.count()
                    << " ms without a terminal; output so far:\n" << run.output;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(out[0]);
      close(err[0]);
      return run;
    }
    // A descendant that keeps the pipes open must not hold the test up.
    if (ended && Clock::now() > deadline) break;
  }
  close(out[0]);
  close(err[0]);
  if (WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.exit_code = 128 + WTERMSIG(status);
  }
  return run;
}

std::string ReadFileBytes(const std::string& path) { return ReadSmallFile(path); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

std::string ProgramPath(const std::string& name) {
  return std::string(PTY_HARNESS_BIN_DIR) + "/" + name;
}
