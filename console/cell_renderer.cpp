/*
 * Turns the screen model into the band of full rows that a window of cells still has to receive.
 * frame() chooses the view for the window's size, compares its cells with shown_, stores what
 * differs and returns the rows from the first change to the last. too_small(), row_after() and the
 * cursor answer from the state the latest frame left, so they need a frame first.
 */
#include "console/cell_renderer.h"

#include <algorithm>

#include "console/cp437.h"

namespace kestrane {

ConsoleCell console_cell(const Cell& cell) {
  return ConsoleCell{glyph16(cell.ch), static_cast<std::uint16_t>(cell.color & 0x0F)};
}

std::optional<CellPatch> CellRenderer::frame(const Screen& screen, int cols, int rows) {
  // A new size drops what was known, which makes too_small() false below, so the notice is given
  // again with the new numbers.
  if (cols != cols_ || rows != rows_) forget();
  cols_ = cols;
  rows_ = rows;
  const View view = view_of(screen, cols, rows);
  if (view.too_small) {
    if (too_small()) return std::nullopt;
    known_ = true;
    view_ = view;
    // The whole window blank but for the notice, the cursor after its last line.
    CellPatch patch{0, 0, cols, rows,
                    std::vector<ConsoleCell>(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows))};
    const std::vector<std::string> lines = size_notice(cols, rows);
    int y = 0;
    for (; y < static_cast<int>(lines.size()) && y < rows; ++y) {
      const int n = std::min(cols, static_cast<int>(lines[y].size()));
      for (int x = 0; x < n; ++x)
        patch.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(x)].ch =
            static_cast<char16_t>(lines[y][x]);
      cursor_x_ = std::min(n, cols - 1);
    }
    cursor_y_ = std::max(0, y - 1);
    return patch;
  }
  const bool whole = !known_ || view_ != view;
  known_ = true;
  view_ = view;
  // An empty band: last stays -1 when no cell differs. Changes in rows 6 and 8 give a height of 3,
  // and row 7 goes along unchanged.
  int first = kRows, last = -1;
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const ConsoleCell c = console_cell(screen.cell(x + 1, y + view.top));
      if (!whole && shown_[y][x] == c) continue;
      shown_[y][x] = c;
      first = std::min(first, y);
      last = std::max(last, y);
    }
  }
  // Set before the early return: a cursor move alone gives no patch, yet the cursor's new place
  // must still be known.
  cursor_x_ = screen.cursor_x() - 1;
  cursor_y_ = screen.cursor_y() - view.top;
  if (last < 0) return std::nullopt;
  CellPatch patch{0, first, kColumns, last - first + 1, {}};
  for (int y = first; y <= last; ++y) patch.cells.insert(patch.cells.end(), shown_[y].begin(), shown_[y].end());
  return patch;
}

int CellRenderer::row_after(const Screen& screen) const {
  if (too_small()) return std::min(rows_, cursor_y_ + 1);
  return std::min(view_.rows, row_after_text(screen) - view_.top);
}

}  // namespace kestrane
