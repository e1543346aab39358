#include "shell/console/terminal_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/console/cp437.h"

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
// Colours off, line wrap and cursor back, and a new line below the 25 rows.
constexpr char kRestoreSeq[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[25;1H\r\n";

void write_all(int fd, const char* data, std::size_t len) {
  while (len > 0) {
    ssize_t n = ::write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    len -= static_cast<std::size_t>(n);
  }
}

void restore_from_signal() {
  if (!g_face_active) return;
  if (g_raw_active) tcsetattr(g_tty_fd, TCSANOW, &g_saved);
  write_all(g_out_fd, kRestoreSeq, sizeof kRestoreSeq - 1);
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
  raise(sig);
}

void on_fatal_signal(int sig) {
  int saved_errno = errno;
  restore_from_signal();
  g_face_active = 0;
  g_raw_active = 0;
  signal(sig, SIG_DFL);
  raise_unblocked(sig);
  errno = saved_errno;
}

void on_stop_signal(int) {
  int saved_errno = errno;
  bool was_active = g_face_active, was_raw = g_raw_active;
  restore_from_signal();
  signal(SIGTSTP, SIG_DFL);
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

// Sequences at their shortest: a parameter of 1 may be left out (ESC [ H is the top left).
std::string csi(int n, char final) { return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final; }

std::string cursor_to(int x, int y) {
  std::string row = y == 1 ? std::string() : std::to_string(y);
  return "\x1b[" + row + (x == 1 ? std::string() : ";" + std::to_string(x)) + "H";
}

int foreground_code(int color) {
  // A PC colour number has blue in bit 0 and red in bit 2; ANSI has them the other way.
  int pc = color & 7;
  int ansi = ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
  return (color & 8) ? 90 + ansi : 30 + ansi;
}

// From one colour to another on the black background that a full redraw set: only
// what differs, the blink and the foreground.
std::string color_change(int from, int to) {
  std::string params;
  if ((from ^ to) & kBlink) params = (to & kBlink) ? "5" : "25";
  if ((from ^ to) & 0x0F) params += (params.empty() ? "" : ";") + std::to_string(foreground_code(to));
  return params.empty() ? params : "\x1b[" + params + "m";
}

// A blank shows only the background, which is always black: its colour is not seen.
bool is_blank(unsigned char ch) { return ch == ' ' || ch == 0; }

bool looks_alike(const Cell& a, const Cell& b) {
  if (is_blank(a.ch) || is_blank(b.ch)) return is_blank(a.ch) && is_blank(b.ch);
  return a == b;
}

using Cells = std::array<std::array<Cell, kColumns>, kRows>;

// What the terminal shows while a frame is drawn: its cells, its cursor (column 0 when
// not known) and the colour in effect; and what was sent so far.
struct Pen {
  Cells shown{};
  int x = 0, y = 0, color = -1;
  bool utf8 = true;
  std::string out;

  // The cheapest way there: a jump, a step, or the few cells in between written again.
  // Never CR: a terminal's output settings (ocrnl) may turn it into a line feed.
  void move_to(int tx, int ty) {
    if (x == tx && y == ty) return;
    std::string best = cursor_to(tx, ty);
    auto consider = [&](std::string seq) {
      if (seq.size() < best.size()) best = std::move(seq);
    };
    if (x > 0 && y == ty) {
      if (tx == x - 1) consider("\b");
      consider(tx > x ? csi(tx - x, 'C') : csi(x - tx, 'D'));
      consider(csi(tx, 'G'));
      if (tx > x && tx - x < 8) {
        std::string again;
        bool same_color = true;
        for (int gx = x; gx < tx && same_color; ++gx) {
          const Cell& c = shown[ty - 1][gx - 1];
          same_color = is_blank(c.ch) || c.color == color;
          again += glyph(c.ch, utf8);
        }
        if (same_color) consider(again);
      }
    } else if (x > 0 && x == tx) {
      consider(ty > y ? csi(ty - y, 'B') : csi(y - ty, 'A'));
    }
    out += best;
    x = tx;
    y = ty;
  }

  // Every cell of `screen` that looks different from what is shown, in row order; then the cursor.
  void draw(const Screen& screen) {
    for (int cy = 1; cy <= kRows; ++cy) {
      for (int cx = 1; cx <= kColumns; ++cx) {
        const Cell& c = screen.cell(cx, cy);
        Cell& was = shown[cy - 1][cx - 1];
        if (looks_alike(was, c)) continue;
        move_to(cx, cy);
        if (!is_blank(c.ch)) {
          out += color_change(color, c.color);
          color = c.color;
        }
        out += glyph(c.ch, utf8);
        was = c;
        // After the last column the cursor's place is taken as unknown, not as a
        // terminal with line wrap off should leave it.
        x = cx < kColumns ? cx + 1 : 0;
      }
    }
    move_to(screen.cursor_x(), screen.cursor_y());
  }
};

// The whole screen on a cleared terminal, whatever it showed before, the cursor hidden meanwhile.
Pen redraw(const Screen& screen, bool utf8) {
  int first = kStartupColor;
  bool found = false;
  for (int y = 1; y <= kRows && !found; ++y) {
    for (int x = 1; x <= kColumns && !found; ++x) {
      found = !is_blank(screen.cell(x, y).ch);
      if (found) first = screen.cell(x, y).color;
    }
  }
  Pen pen{{}, 0, 0, first, utf8, "\x1b[?25l\x1b[?7l" + ansi_color(first) + "\x1b[2J"};
  for (auto& row : pen.shown) row.fill(Cell{' ', kStartupColor});
  pen.draw(screen);
  pen.out += "\x1b[?25h";
  return pen;
}

// Above this, a frame is drawn whole on a cleared terminal when that is shorter.
constexpr std::size_t kTryRedraw = 256;

}  // namespace

std::string ansi_color(int color) {
  std::string seq = "\x1b[0;";
  if (color & kBlink) seq += "5;";
  return seq + std::to_string(foreground_code(color)) + ";40m";
}

PosixTerminal::PosixTerminal(int in_fd, int out_fd, bool raw_input) : in_fd_(in_fd), out_fd_(out_fd) {
  utf8_ = locale_is_utf8();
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
  std::atexit([] {
    restore_from_signal();
    g_face_active = 0;
    g_raw_active = 0;
  });
}

PosixTerminal::~PosixTerminal() { restore(); }

void PosixTerminal::write_out(const std::string& text) const { write_all(out_fd_, text.data(), text.size()); }

bool PosixTerminal::big_enough(int* cols, int* rows) const {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return true;
  *cols = ws.ws_col;
  *rows = ws.ws_row;
  return ws.ws_col >= kColumns && ws.ws_row >= kRows;
}

void PosixTerminal::wake() {
  g_wake = 0;
  char drain[64];
  while (g_wake_pipe[0] >= 0 && ::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
  }
  shown_valid_ = false;  // after a stop or a resize the terminal may show anything
  too_small_shown_ = false;
  if (last_screen_) present(*last_screen_);
}

void PosixTerminal::present(const Screen& screen) {
  last_screen_ = &screen;
  int cols = 0, rows = 0;
  if (!big_enough(&cols, &rows)) {
    if (!too_small_shown_) {
      write_out("\x1b[0m\x1b[H\x1b[2J\x1b[?7hKestrane needs a window of\r\nat least 80x25 characters.\r\nThis one is " +
                std::to_string(cols) + "x" + std::to_string(rows) + ".\r\nPlease make it larger.\x1b[?7l");
      too_small_shown_ = true;
      shown_valid_ = false;
      term_color_ = -1;
    }
    return;
  }
  too_small_shown_ = false;
  Pen pen;
  if (shown_valid_) {
    pen = Pen{shown_, cursor_x_, cursor_y_, term_color_, utf8_, {}};
    pen.draw(screen);
    if (pen.out.size() > kTryRedraw) {
      Pen whole = redraw(screen, utf8_);
      if (whole.out.size() < pen.out.size()) pen = std::move(whole);
    }
  } else {
    pen = redraw(screen, utf8_);
  }
  shown_valid_ = true;
  shown_ = pen.shown;
  cursor_x_ = pen.x;
  cursor_y_ = pen.y;
  term_color_ = pen.color;
  if (!pen.out.empty()) write_out(pen.out);
}

void PosixTerminal::finish(const Screen& screen) {
  present(screen);
  // The shell's prompt comes below the last text on the screen and below the cursor,
  // never over a row that holds text.
  auto blank = [&](int y) {
    for (int x = 1; x <= kColumns; ++x)
      if (screen.cell(x, y).ch != ' ') return false;
    return true;
  };
  int row = blank(screen.cursor_y()) ? screen.cursor_y() : screen.cursor_y() + 1;
  for (int y = kRows; y >= row; --y) {
    if (!blank(y)) {
      row = y + 1;
      break;
    }
  }
  std::string out = "\x1b[0m\x1b[?7h\x1b[?25h";
  if (row > kRows) {
    out += cursor_to(1, kRows) + "\r\n";
  } else {
    out += cursor_to(1, row);
  }
  write_out(out);
  finished_ = true;
  restore();
}

void PosixTerminal::restore() {
  if (!finished_) {
    write_out(std::string(kRestoreSeq));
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
    if (auto key = decoder_.push(byte)) return key;
  }
}

std::optional<int> FdKeys::read_key() {
  for (;;) {
    if (pos_ < len_) {
      if (auto key = bytes_.push(buf_[pos_++])) return key;
      continue;
    }
    if (ended_) return std::nullopt;
    ssize_t n = ::read(fd_, buf_, sizeof buf_);
    if (n < 0 && errno == EINTR) {
      if (on_interrupt_) on_interrupt_();
      continue;
    }
    if (n <= 0) {
      ended_ = true;
      return std::nullopt;
    }
    len_ = n;
    pos_ = 0;
  }
}

}  // namespace kestrane
