#include "console/view.h"

#include <algorithm>

namespace kestrane {

View view_of(const Screen& screen, int cols, int rows) {
  if (cols < kColumns || rows < kMinTerminalRows) return View{true, 0, 1};
  // A window a row short shows the rows that hold the cursor, so what is asked and what
  // is typed are always in sight.
  int view = std::min(rows, kRows);
  return View{false, view, std::max(1, screen.cursor_y() - view + 1)};
}

std::vector<std::string> size_notice(int cols, int rows) {
  return {"Kestrane needs a window of", "at least 80x24 characters.",
          "This one is " + std::to_string(cols) + "x" + std::to_string(rows) + ".", "Please make it larger."};
}

int row_after_text(const Screen& screen) {
  auto blank = [&](int y) {
    for (int x = 1; x <= kColumns; ++x)
      if (screen.cell(x, y).ch != ' ') return false;
    return true;
  };
  int row = blank(screen.cursor_y()) ? screen.cursor_y() : screen.cursor_y() + 1;
  for (int y = kRows; y >= row; --y)
    if (!blank(y)) return y + 1;
  return row;
}

}  // namespace kestrane
