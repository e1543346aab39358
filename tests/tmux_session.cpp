/*
 * Drives a shell in a detached tmux server and reads back what its pane shows. Each session has
 * its own socket in a temporary directory, so every command reaches that server alone, and the
 * destructor kills it. Keys go in through send-keys; the screen comes out through capture-pane,
 * either as plain text or parsed into a grid of characters and PC colours. Nothing signals that a
 * program has finished drawing, so callers wait for a text, then settle, before they compare rows.
 */
#include "tests/tmux_session.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kestrane::testing {

namespace {

// Makes one shell word of any text: a quote inside closes the string, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns standard output only. The exit status is dropped and a failed start gives an empty
// string, so callers see a failure as missing text or, through atoi, as 0.
std::string run_command(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

// ANSI colour numbers back to the PC's: blue and red swap places.
int pc_color(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

}  // namespace

std::string kestrane_binary() { return KESTRANE_BINARY; }
std::string demo_binary() { return KESTRANE_DEMO_BINARY; }

TmuxSession::TmuxSession(const std::string& dir) {
  std::string err;
  if (!socket_dir_.make("kestrane-tmux-", &err)) throw std::runtime_error(err);
  // No user configuration is read and env -i empties the environment, so the pane behaves alike on
  // every machine; the fixed PS1 gives the wait below its "$".
  tmux("-f /dev/null new-session -d -x 80 -y 25 -s k -c " + quote(dir) +
       " 'env -i PATH=/usr/bin:/bin HOME=/tmp TERM=screen LANG=C.UTF-8 PS1=\"$ \" bash --norc --noprofile'");
  // The status line would take one of the window's 25 rows from the pane.
  tmux("set-option -t k status off");
  if (!wait_for("$")) throw std::runtime_error("the shell in tmux did not start");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& args) {
  return run_command("tmux -S " + quote(socket_dir_.path() + "/sock") + " " + args + " 2>/dev/null");
}

// With -l the text goes as literal characters, so "Enter" would be typed as five letters. press
// leaves it out and passes its names unquoted, so one string may hold several keys separated by
// spaces.
void TmuxSession::type(const std::string& text) { tmux("send-keys -t k -l " + quote(text)); }
void TmuxSession::enter() { tmux("send-keys -t k Enter"); }
void TmuxSession::press(const std::string& names) { tmux("send-keys -t k " + names); }

// Searches the whole visible pane, so text left from an earlier screen, or the echo of a typed
// command, also counts. Wait for something the previous screen did not show.
bool TmuxSession::wait_for(const std::string& text, int timeout_ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    if (this->text().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

// Two equal captures 60 ms apart count as a finished screen; -e makes a change of colour alone
// count as a difference. After 100 tries, some six seconds, it returns without telling the caller.
void TmuxSession::settle() {
  std::string last = tmux("capture-pane -e -p -t k");
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    std::string now = tmux("capture-pane -e -p -t k");
    if (now == last) return;
    last = now;
  }
}

bool TmuxSession::type_marker(const std::string& marker, int timeout_ms) {
  type(marker);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    std::size_t x = static_cast<std::size_t>(cursor_x());
    std::string row = row_text(cursor_y());
    // The marker must end just left of the cursor: with "#" and the cursor in column 10, index 8,
    // which is column 9, has to hold it. The cursor and the row come from separate captures, so a
    // mismatch while the screen changes is simply tried again.
    if (x > marker.size() && row.size() >= x - 1 && row.substr(x - 1 - marker.size(), marker.size()) == marker)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

// tmux counts from 0, the rows and columns here from 1.
int TmuxSession::cursor_x() { return std::atoi(tmux("display-message -p -t k '#{cursor_x}'").c_str()) + 1; }
int TmuxSession::cursor_y() { return std::atoi(tmux("display-message -p -t k '#{cursor_y}'").c_str()) + 1; }

void TmuxSession::capture() {
  std::string out = tmux("capture-pane -e -p -t k");
  // The grid keeps 25 rows of 80 whatever the pane's size; in a shorter pane the last rows stay
  // default cells. Colour and blink run on from row to row until a sequence changes them.
  grid_.assign(25, std::vector<Cell>(80));
  int y = 0, x = 0, fg = 7;
  bool blink = false;
  for (std::size_t i = 0; i < out.size() && y < 25; ++i) {
    char c = out[i];
    if (c == '\n') {
      ++y;
      x = 0;
      continue;
    }
    if (c == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
      // Finds the letter that ends the sequence. Only m, which sets colours, has an effect; other
      // sequences are skipped whole, and one cut off at the end stops the parsing.
      std::size_t end = out.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
      if (end == std::string::npos) break;
      if (out[end] == 'm') {
        std::string params = out.substr(i + 2, end - i - 2);
        if (params.empty()) params = "0";
        std::size_t start = 0;
        while (start <= params.size()) {
          std::size_t semi = params.find(';', start);
          // Parameters apply left to right: "5;94" turns blink on, then gives 8 + pc_color(4) = 9,
          // the PC's bright blue.
          int p = std::atoi(params.substr(start, semi - start).c_str());
          if (p == 0) {
            fg = 7;
            blink = false;
          } else if (p == 5) {
            blink = true;
          } else if (p == 25) {
            blink = false;
          } else if (p >= 30 && p <= 37) {
            fg = pc_color(p - 30);
          } else if (p >= 90 && p <= 97) {
            fg = 8 + pc_color(p - 90);
          } else if (p == 39) {
            fg = 7;
          }
          if (semi == std::string::npos) break;
          start = semi + 1;
        }
      }
      i = end;
      continue;
    }
    // Blink is kept as 128 beside the colour's low four bits. Of a multi-byte character only the
    // first byte is stored, so compare such text through rows_text, not row_text.
    if (x < 80) grid_[y][x++] = Cell{c, fg | (blink ? 128 : 0)};
    // A multi-byte character takes one cell: skip its continuation bytes.
    while (i + 1 < out.size() && (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) ++i;
  }
}

// Takes a fresh capture at each call, so a row's text and its colours come from different moments
// unless the screen is at rest. A row of spaces gives "", as npos + 1 wraps to 0.
std::string TmuxSession::row_text(int y) {
  capture();
  std::string s;
  for (const Cell& c : grid_[static_cast<std::size_t>(y - 1)]) s.push_back(c.ch);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// One character per cell: a dot for a space, a hex digit for a steady colour, a letter from G on
// for a blinking one, so colour 12 is c steady and S blinking.
std::string TmuxSession::row_colors(int y) {
  capture();
  static const char kSteady[] = "0123456789abcdef";
  static const char kBlinking[] = "GHIJKLMNOPQRSTUV";
  std::string s;
  for (const Cell& c : grid_[static_cast<std::size_t>(y - 1)])
    s.push_back(c.ch == ' ' ? '.' : ((c.color & 128) ? kBlinking : kSteady)[c.color & 15]);
  s.erase(s.find_last_not_of('.') + 1);
  return s;
}

void TmuxSession::resize(int cols, int rows) {
  tmux("resize-window -t k -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

int TmuxSession::pid_of(const std::string& name) {
  // The pane's shell leads the session that everything run in the pane belongs to.
  int shell = std::atoi(tmux("display-message -p -t k '#{pane_pid}'").c_str());
  // The session limit keeps out programs of the same name started elsewhere, and -x asks for the
  // exact name. atoi takes the first match, or gives 0 when there is none.
  return std::atoi(run_command("pgrep -s " + std::to_string(shell) + " -x " + quote(name) + " 2>/dev/null").c_str());
}

bool TmuxSession::line_wrap_on() { return tmux("display-message -p -t k '#{wrap_flag}'").substr(0, 1) == "1"; }
bool TmuxSession::cursor_shown() { return tmux("display-message -p -t k '#{cursor_flag}'").substr(0, 1) == "1"; }

std::string TmuxSession::run_guarded(const std::string& command) {
  // A plain sh, not the interactive shell: bash would mend the terminal's modes
  // itself after a program killed by a signal and hide a failure to restore them.
  // The modes are noted beside the server's socket, not in the game directory.
  const std::string before = socket_dir_.path() + "/tty.before", after = socket_dir_.path() + "/tty.after";
  // The outer shell would expand a bare $? inside the double quotes before sh starts; the
  // backslash leaves it for sh, after the command has run. Ctrl-C also reaches sh, whose trap then
  // prints the exit line and notes the modes itself.
  line("sh -c \"trap 'stty -g > " + after + "; echo EXIT=130; exit 130' INT; stty -g > " + before + "; " + command +
       "; echo EXIT=\\$?; stty -g > " + after + "\"");
  return "cmp " + before + " " + after + " && echo TTY-SAME";
}

std::string TmuxSession::text() { return tmux("capture-pane -p -t k"); }

// The kernel's count of bytes the process has taken through read calls, or -1 when the entry
// cannot be read, as after the process has ended.
long bytes_read(int pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// Keeps multi-byte characters whole. Empty rows between others stay as bare line breaks and those
// at the end go, so rows "a", "", "b", "" give "a\n\nb".
std::string TmuxSession::rows_text(int rows) {
  std::istringstream in(text());
  std::string all, line;
  for (int y = 0; y < rows && std::getline(in, line); ++y) {
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
  }
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

}  // namespace kestrane::testing
