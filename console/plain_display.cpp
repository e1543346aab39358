/*
 * Turns cell writes into running text by comparing each with row_ and col_, the place the text has
 * reached, and gathers it in out_ until present() or finish() flushes it to the sink.
 */
#include "console/plain_display.h"

#include "console/cp437.h"

namespace kestrane {

void PlainDisplay::newlines(int n) {
  out_.append(static_cast<std::size_t>(n), '\n');
  col_ = 1;
}

void PlainDisplay::on_put(int x, int y, unsigned char ch) {
  if (y > row_) {
    newlines(y - row_);
  } else if (y < row_ || x < col_) {
    newlines(1);
  }
  row_ = y;
  if (x > col_) out_.append(static_cast<std::size_t>(x - col_), ' ');
  out_ += glyph(ch, true);
  col_ = x + 1;
}

void PlainDisplay::on_scroll(int top, int bottom) {
  // The line being written moved up too, so a write on the row below it still gives just one line
  // end.
  if (row_ >= top && row_ <= bottom) --row_;
}

void PlainDisplay::on_clear(int top) {
  if (col_ > 1) newlines(1);
  row_ = top;
}

void PlainDisplay::flush() {
  if (!out_.empty()) sink_(out_);
  out_.clear();
}

void PlainDisplay::present(const Screen& screen) {
  if (screen.cursor_y() > row_) {
    newlines(screen.cursor_y() - row_);
    row_ = screen.cursor_y();
  }
  flush();
}

void PlainDisplay::finish(const Screen& screen) {
  present(screen);
  if (col_ > 1) newlines(1);
  flush();
}

}  // namespace kestrane
