#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen.h"
#include "console/view.h"

namespace kestrane {

/// A cell as a console of cells holds it: the character in UTF-16 and the colour as the
/// console's attribute, which is the PC's own colour number on a black background.
struct ConsoleCell {
  char16_t ch = u' ';
  std::uint16_t attribute = kStartupColor;
  bool operator==(const ConsoleCell&) const = default;
};

/// A rectangle of cells to write into the window, row after row; places are the window's, from 0.
struct CellPatch {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<ConsoleCell> cells;
};

/// The console cell for a screen cell. A console has no blinking: a blinking colour is shown
/// steady (its bit would be taken for a bright background).
ConsoleCell console_cell(const Cell& cell);

/// Draws the screen model on a console that takes cells, not escape sequences: it keeps what
/// the window shows and gives the band of rows that changed, with the view the shared rules
/// choose for the window's size; a window too small gets the notice instead, once for each size.
class CellRenderer {
 public:
  /// What to write for a window of `cols` x `rows` to show `screen`; nothing when it shows it already.
  std::optional<CellPatch> frame(const Screen& screen, int cols, int rows);
  /// The window may show anything now: the next frame is drawn whole.
  void forget() { known_ = false; }
  /// True while the window shows the notice that it is too small.
  bool too_small() const { return known_ && view_.too_small; }
  /// Where the cursor goes in the window after the last frame.
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  /// The window row where what follows the program starts after `screen`'s last frame: below
  /// the text and the cursor; the window's height when that is below its last row.
  int row_after(const Screen& screen) const;

 private:
  bool known_ = false;
  int cols_ = 0, rows_ = 0;
  View view_;
  std::array<std::array<ConsoleCell, kColumns>, kRows> shown_{};
  int cursor_x_ = 0, cursor_y_ = 0;
};

}  // namespace kestrane
