#pragma once

#include <cstddef>
#include <string>

#include "console/display.h"
#include "console/keys.h"
#include "console/screen.h"

namespace kestrane {

/// Thrown by every read once standard input has ended; caught only by the entry,
/// which ends the program as after the farewell. Unwinding closes every open file.
struct InputEnded {
  /// The input ended at the main menu, where a script of answers may well stop; anywhere
  /// else it was cut short.
  bool at_main_menu = false;
};

/// Standard input, one line at a time, with the line discipline done here: what is
/// typed is echoed into the screen model, Backspace erases, Enter ends the line.
/// A piped line is echoed the same way, so screens come out alike either way.
class Input {
 public:
  /// The longest line kept; further characters of a line are ignored, as DOS did.
  static constexpr std::size_t kMaxLine = 127;

  Input(KeySource& keys, Screen& screen, Display& display);

  /// The next character of the current line ('\n' at its end), reading a new line when none is pending.
  int get();
  /// The character get() would give, left pending.
  int peek();
  /// Drops the unread rest of the current line, never a line not yet read.
  void discard_pending();
  /// The unread rest of the current line (or the next line), without its line end.
  std::string read_line();
  /// One key without echo, not waiting for Enter (from a pipe, one byte; a line end is Enter).
  int getch();
  /// One key, echoed at the cursor in the current colour.
  int getche();

 private:
  void fill_line();
  int next_key();
  void present();

  KeySource& keys_;
  Screen& screen_;
  Display& display_;
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace kestrane
