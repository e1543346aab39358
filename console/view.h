#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

// Which part of the screen a window of a given size shows, whatever face draws it.

namespace kestrane {

/// The fewest rows the screen is shown on: a terminal a row short shows the 24 of them that
/// hold the cursor.
inline constexpr int kMinTerminalRows = kRows - 1;

/// What a window of some size shows of the screen.
struct View {
  /// Smaller than 80x24: the window shows the notice that it is too small instead.
  bool too_small = false;
  /// How many of the screen's rows are shown, from which row on (from 1).
  int rows = kRows;
  int top = 1;
  bool operator==(const View&) const = default;
};

/// The view of `screen` in a window of `cols` x `rows`: the whole screen at the top left from
/// 25 rows on; on 24 rows, rows 1-24, or 2-25 while the cursor is on row 25.
View view_of(const Screen& screen, int cols, int rows);

/// The lines of the notice that a window of `cols` x `rows` is too small.
std::vector<std::string> size_notice(int cols, int rows);

/// The screen row where the text that follows the program (a shell's prompt) starts: below
/// the last text on the screen and below the cursor, never over a row that holds text; 26
/// when that is below the screen.
int row_after_text(const Screen& screen);

}  // namespace kestrane
