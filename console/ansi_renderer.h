#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "console/view.h"

namespace kestrane {

/// Maps a PC colour number (0-15, +128 to blink) to an ANSI SGR sequence on black.
std::string ansi_color(int color);

/// Colours off, line wrap and cursor back, and a new line below the 25 rows (a terminal a
/// row short stops the cursor on its last row, and the new line moves its text up): gives
/// a terminal back whatever it shows; a constant, so a signal handler may write it.
inline constexpr char kAnsiRestore[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[25;1H\r\n";

/// Draws the screen model on an ANSI terminal frame by frame: it keeps what the terminal
/// shows and gives the bytes that bring it to the next frame, only the cells that changed.
class AnsiRenderer {
 public:
  /// `utf8`: the PC characters go as UTF-8, else as ASCII stand-ins.
  explicit AnsiRenderer(bool utf8) : utf8_(utf8) {}

  /// The bytes that make a terminal of `cols` x `rows` show `screen` at its top left: the
  /// whole of it from 25 rows on; on 24 rows, rows 1-24, or 2-25 while the cursor is on row
  /// 25. On a smaller terminal, a notice that it is too small (sent once for each size).
  std::string frame(const Screen& screen, int cols, int rows);
  /// The terminal may show anything now (after a stop or a resize): the next frame is drawn whole.
  void forget();
  /// True while the terminal shows the notice that it is too small, not the screen.
  bool too_small() const { return shows_ == Shows::kNotice; }
  /// The bytes after the last frame that give the terminal back: colours off, line wrap and
  /// cursor on, and the cursor at the start of a line below the text, for the shell's prompt.
  std::string finish(const Screen& screen) const;

 private:
  enum class Shows { kUnknown, kScreen, kNotice };
  using Cells = std::array<std::array<Cell, kColumns>, kRows>;

  bool utf8_;
  Shows shows_ = Shows::kUnknown;
  int cols_ = 0, rows_ = 0;  // the terminal's size when it was last drawn on
  Cells shown_{};
  int view_ = kRows, top_ = 1;       // how many of the screen's rows are shown, from which
  int cursor_x_ = 0, cursor_y_ = 0;  // on the terminal; column 0 or -1: not known
  int color_ = -1;
};

}  // namespace kestrane
