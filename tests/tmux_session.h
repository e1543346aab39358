#pragma once

#include <string>
#include <vector>

#include "testing/fixtures.h"

namespace kestrane::testing {

/// A private tmux server with one 80x25 pane running a plain shell in `dir`: the
/// real terminal that end-to-end tests drive with keys and read back, colours included.
class TmuxSession {
 public:
  explicit TmuxSession(const std::string& dir);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Types `text` literally, without Enter.
  void type(const std::string& text);
  /// Presses Enter.
  void enter();
  /// Presses keys by their tmux names ("Up F1 M-x"), as a terminal sends them.
  void press(const std::string& names);
  /// Types a line and presses Enter.
  void line(const std::string& text) {
    type(text);
    enter();
  }
  /// Waits until the pane shows `text` somewhere; false after `timeout_ms`.
  bool wait_for(const std::string& text, int timeout_ms = 5000);
  /// Waits until the pane stops changing for a moment.
  void settle();
  /// Types `marker` (keys that echo, no Enter) and waits until the pane shows it echoed
  /// just before the cursor: the program in the pane has then read, and dealt with, every
  /// key typed before it. False after `timeout_ms`.
  bool type_marker(const std::string& marker, int timeout_ms = 5000);
  /// The cursor's column and row, from 1.
  int cursor_x();
  int cursor_y();
  /// Runs `command` under a plain sh that notes the terminal's modes before and after
  /// it and prints EXIT=<code>; gives the command line that prints TTY-SAME when equal.
  std::string run_guarded(const std::string& command);
  /// Makes the terminal `cols` x `rows`.
  void resize(int cols, int rows);
  /// Process id of the program called `name` running in the pane (0 when none).
  int pid_of(const std::string& name);
  /// Whether the terminal wraps long lines, and shows the cursor: the modes a
  /// program that draws the screen must give back.
  bool line_wrap_on();
  bool cursor_shown();

  /// The pane's text, row `y` from 1, trailing spaces dropped.
  std::string row_text(int y);
  /// The colours the pane shows on row `y`, as testing::row_colors spells them.
  std::string row_colors(int y);
  /// The whole pane as text.
  std::string text();
  /// The pane's first `rows` rows as screen_text spells a screen: trailing spaces and
  /// empty rows dropped.
  std::string rows_text(int rows);

 private:
  struct Cell {
    char ch = ' ';
    int color = 7;
  };
  void capture();
  std::string tmux(const std::string& args);

  TempDir socket_dir_;
  std::vector<std::vector<Cell>> grid_;
};

/// Bytes the process `pid` has read so far, from any file (rchar in /proc/<pid>/io): shows
/// that it took in keys that left no mark on the pane. -1 when that cannot be told.
long bytes_read(int pid);

/// The built program and the demo-directory maker, for end-to-end tests.
std::string kestrane_binary();
std::string demo_binary();

}  // namespace kestrane::testing
