#include "console/terminal_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace kestrane {

namespace {

// What a signal handler needs to give the terminal back. The face is active from
// its start to its finish; raw mode may be on or not (keys from a pipe).
volatile sig_atomic_t g_face_active = 0;
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_wake = 0;
// A byte written here wakes a wait for a key: no signal slips in between a check and the wait.
int g_wake_pipe[2] = {-1, -1};
int g_tty_fd = -1;
int g_out_fd = 1;
termios g_saved{};
termios g_raw{};

void restore_from_signal() {
  if (!g_face_active) return;
  if (g_raw_active) tcsetattr(g_tty_fd, TCSANOW, &g_saved);
  write_all(g_out_fd, std::string_view(kAnsiRestore, sizeof kAnsiRestore - 1));
}

void wake_up() {
  g_wake = 1;
  if (g_wake_pipe[1] >= 0) {
    char byte = 1;
    ssize_t ignored = ::write(g_wake_pipe[1], &byte, 1);
    (void)ignored;
  }
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a wait for a key wakes up to redraw
  sigaction(sig, &sa, nullptr);
}

// A handler runs with its own signal blocked; raising it again must get through.
void raise_unblocked(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  // In a handler, a failure has no one to be told to: the default action follows either way.
  (void)raise(sig);
}

void on_fatal_signal(int sig) {
  int saved_errno = errno;
  restore_from_signal();
  g_face_active = 0;
  g_raw_active = 0;
  (void)signal(sig, SIG_DFL);
  raise_unblocked(sig);
  errno = saved_errno;
}

void on_stop_signal(int) {
  int saved_errno = errno;
  bool was_active = g_face_active, was_raw = g_raw_active;
  restore_from_signal();
  (void)signal(SIGTSTP, SIG_DFL);
  raise_unblocked(SIGTSTP);
  // Here again after SIGCONT: back to raw mode and a full redraw.
  install(SIGTSTP, on_stop_signal);
  if (was_active && was_raw) tcsetattr(g_tty_fd, TCSANOW, &g_raw);
  if (was_active) wake_up();
  errno = saved_errno;
}

void on_wake_signal(int) {
  int saved_errno = errno;
  wake_up();
  errno = saved_errno;
}

bool locale_is_utf8() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      std::string s(v);
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
    }
  }
  return true;
}

}  // namespace

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

PosixTerminal::PosixTerminal(int in_fd, int out_fd, bool raw_input)
    : in_fd_(in_fd), out_fd_(out_fd), renderer_(locale_is_utf8()) {
  g_out_fd = out_fd_;
  if (raw_input && tcgetattr(in_fd_, &g_saved) == 0) {
    g_raw = g_saved;
    // Keys one at a time, no echo: the line discipline is Kestrane's own. Ctrl-C
    // and Ctrl-Z still raise their signals, whose handlers give the terminal back.
    g_raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    g_raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    g_raw.c_cc[VMIN] = 1;
    g_raw.c_cc[VTIME] = 0;
    g_tty_fd = in_fd_;
    if (tcsetattr(in_fd_, TCSANOW, &g_raw) == 0) {
      raw_ = true;
      g_raw_active = 1;
    }
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    install(sig, on_fatal_signal);
  if (g_wake_pipe[0] < 0 && ::pipe(g_wake_pipe) == 0) {
    for (int fd : g_wake_pipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_face_active = 1;
  install(SIGTSTP, on_stop_signal);
  install(SIGWINCH, on_wake_signal);
  install(SIGCONT, on_wake_signal);  // also after a stop that no handler saw
  // The last net only: the face's destructor and the handlers give the terminal back without it.
  (void)std::atexit([] {
    restore_from_signal();
    g_face_active = 0;
    g_raw_active = 0;
  });
}

PosixTerminal::~PosixTerminal() { restore(); }

void PosixTerminal::write_out(std::string_view text) const { write_all(out_fd_, text); }

void PosixTerminal::size(int* cols, int* rows) const {
  winsize ws{};
  // Not a terminal after all, or one that does not say: taken as large enough.
  bool known = ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col != 0 && ws.ws_row != 0;
  *cols = known ? ws.ws_col : kColumns;
  *rows = known ? ws.ws_row : kRows;
}

void PosixTerminal::wake() {
  g_wake = 0;
  char drain[64];
  while (g_wake_pipe[0] >= 0 && ::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
  }
  renderer_.forget();  // after a stop or a resize the terminal may show anything
  if (last_screen_) present(*last_screen_);
}

void PosixTerminal::present(const Screen& screen) {
  last_screen_ = &screen;
  int cols = 0, rows = 0;
  size(&cols, &rows);
  std::string out = renderer_.frame(screen, cols, rows);
  if (!out.empty()) write_out(out);
}

void PosixTerminal::finish(const Screen& screen) {
  present(screen);
  write_out(renderer_.finish(screen));
  finished_ = true;
  restore();
}

void PosixTerminal::restore() {
  if (!finished_) {
    write_out(kAnsiRestore);
    finished_ = true;
  }
  if (raw_) {
    tcsetattr(in_fd_, TCSANOW, &g_saved);
    raw_ = false;
  }
  g_face_active = 0;
  g_raw_active = 0;
}

std::optional<int> PosixTerminal::TerminalKeys::read_key() {
  for (;;) {
    if (g_wake) term_.wake();
    pollfd p[2] = {{term_.in_fd_, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
    int r = ::poll(p, g_wake_pipe[0] >= 0 ? 2 : 1, decoder_.pending() ? 40 : -1);
    if (r < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (r == 0) {
      if (auto key = decoder_.timeout()) return key;
      continue;
    }
    if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;  // woken: redrawn at the top
    unsigned char byte;
    ssize_t n = ::read(term_.in_fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    // Typed at the notice that the window is too small, with the question out of sight:
    // not an answer. The dialogue waits where it was until the screen is back.
    if (term_.renderer_.too_small()) {
      decoder_ = KeyDecoder{};
      continue;
    }
    if (auto key = decoder_.push(byte)) return key;
  }
}

std::size_t FdKeys::fill(unsigned char* buf, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, buf, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return 0;
    if (on_interrupt_) on_interrupt_();
  }
}

}  // namespace kestrane
