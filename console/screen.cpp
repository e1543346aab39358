/*
 * Keeps a grid of coloured cells and one cursor that stays inside the current window. Both writers
 * and the typed echo store characters through put, which advances the cursor and wraps it at the
 * right edge; line_feed scrolls the window when the cursor is already on its bottom row. Colour
 * and window persist between calls, so they must be set before the text they are meant for.
 */
#include "console/screen.h"

namespace kestrane {

Screen::Screen() = default;

void Screen::clrscr() {
  for (int y = top_; y <= bottom_; ++y)
    for (int x = left_; x <= right_; ++x) cells_[y - 1][x - 1] = Cell{' ', color_};
  cx_ = left_;
  cy_ = top_;
  if (listener_) listener_->on_clear(top_);
}

void Screen::textcolor(int color) {
  // The background is never set: only the foreground and the blink bit count.
  color_ = static_cast<std::uint8_t>(color & 0x8F);
}

// Converts window coordinates to screen ones: with the window's left at 5, x = 3 is screen column
// 7.
void Screen::gotoxy(int x, int y) {
  int sx = left_ + x - 1, sy = top_ + y - 1;
  if (x < 1 || y < 1 || sx > right_ || sy > bottom_) return;
  cx_ = sx;
  cy_ = sy;
}

void Screen::window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cx_ = left_;
  cy_ = top_;
}

// The cursor keeps its screen position, which is valid in the larger window too.
void Screen::textmode() {
  left_ = 1;
  top_ = 1;
  right_ = kColumns;
  bottom_ = kRows;
  color_ = kStartupColor;
}

void Screen::clreol() {
  for (int x = cx_; x <= right_; ++x) cells_[cy_ - 1][x - 1] = Cell{' ', color_};
}

void Screen::scroll_up() {
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x <= right_; ++x) cells_[y - 1][x - 1] = cells_[y][x - 1];
  for (int x = left_; x <= right_; ++x) cells_[bottom_ - 1][x - 1] = Cell{' ', color_};
  if (listener_) listener_->on_scroll(top_, bottom_);
}

void Screen::line_feed() {
  if (cy_ < bottom_)
    ++cy_;
  else
    scroll_up();
}

void Screen::put(unsigned char ch, Paint paint) {
  Cell& c = cells_[cy_ - 1][cx_ - 1];
  c.ch = ch;
  if (paint == Paint::kCurrentColor) c.color = color_;
  if (listener_) listener_->on_put(cx_, cy_, ch);
  // Wrapping at once, not at the next character, keeps the cursor on a real cell for the next
  // write.
  if (++cx_ > right_) {
    cx_ = left_;
    line_feed();
  }
}

void Screen::cputs(std::string_view text) {
  for (unsigned char ch : text) {
    switch (ch) {
      case '\n': line_feed(); break;
      case '\r': cx_ = left_; break;
      case '\b':
        if (cx_ > left_) --cx_;
        break;
      case '\a': break;
      default: put(ch, Paint::kCurrentColor);
    }
  }
}

void Screen::std_puts(std::string_view text) {
  for (unsigned char ch : text) {
    switch (ch) {
      case '\n':
        cx_ = left_;
        line_feed();
        break;
      case '\r': cx_ = left_; break;
      case '\b':
        if (cx_ > left_) --cx_;
        break;
      case '\a': break;
      default: put(ch, Paint::kKeepColor);
    }
  }
}

void Screen::echo_char(unsigned char ch) { put(ch, Paint::kKeepColor); }

// At the left edge it steps back to the end of the row above, undoing a wrap; at the window's top
// left it does nothing.
void Screen::echo_erase() {
  if (cx_ > left_) {
    --cx_;
  } else if (cy_ > top_) {
    --cy_;
    cx_ = right_;
  } else {
    return;
  }
  cells_[cy_ - 1][cx_ - 1].ch = ' ';
  if (listener_) listener_->on_put(cx_, cy_, ' ');
}

void Screen::echo_enter() {
  cx_ = left_;
  line_feed();
}

}  // namespace kestrane
