#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrane {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

/// The sixteen text colours of the PC by their numbers, and the flag that makes one blink.
enum class PcColor : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGray,
  kDarkGray,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
  kBlink = 128,
};
/// `color` blinking: `PcColor::kLightBlue | PcColor::kBlink`.
constexpr PcColor operator|(PcColor color, PcColor blink) {
  return static_cast<PcColor>(static_cast<std::uint8_t>(color) | static_cast<std::uint8_t>(blink));
}

/// Light grey on black: the colour a DOS text screen starts in.
inline constexpr std::uint8_t kStartupColor = static_cast<std::uint8_t>(PcColor::kLightGray);
/// Added to a colour number to make the text blink.
inline constexpr std::uint8_t kBlink = static_cast<std::uint8_t>(PcColor::kBlink);

/// One character cell: the character (a byte of the PC character set) and its colour.
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t color = kStartupColor;
  bool operator==(const Cell&) const = default;
};

/// Told what the screen does, for a face that shows it as a stream of text.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  /// A character was stored at column `x`, row `y` (both from 1, whole screen).
  virtual void on_put(int x, int y, unsigned char ch) = 0;
  /// The rows `top` to `bottom` moved up by one.
  virtual void on_scroll(int top, int bottom) = 0;
  /// The window whose top is screen row `top` was cleared.
  virtual void on_clear(int top) = 0;
};

/// The 80x25 colour text screen: cells, a cursor, a text window and a text colour.
/// Nothing here does any I/O; a face shows it and a test reads it.
class Screen {
 public:
  Screen();

  /// Clears the window with the current colour and puts the cursor at its top left.
  void clrscr();
  /// Sets the colour of what the console writer writes next (0-15, plus 128 to blink).
  void textcolor(int color);
  void textcolor(PcColor color) { textcolor(static_cast<int>(color)); }
  /// Moves the cursor to column `x`, row `y` of the window; a place outside it is ignored.
  void gotoxy(int x, int y);
  /// Cursor column, from 1, relative to the window.
  int wherex() const { return cx_ - left_ + 1; }
  /// Cursor row, from 1, relative to the window.
  int wherey() const { return cy_ - top_ + 1; }
  /// Confines the writers to the given screen columns and rows; the cursor goes to its top left.
  void window(int left, int top, int right, int bottom);
  /// Gives back the whole screen as the window, in the start-up colour; nothing is cleared.
  void textmode();
  /// Clears from the cursor to the window's right edge, in the current colour.
  void clreol();

  /// The console writer: current colour, "\n" one row down, "\r" to column 1.
  void cputs(std::string_view text);
  /// The standard-output writer: "\n" is a new line, cells keep their colour.
  void std_puts(std::string_view text);

  /// Echo of a typed character: stored at the cursor in the cell's own colour.
  void echo_char(unsigned char ch);
  /// Echo of Backspace: one column back, and that cell blanked.
  void echo_erase();
  /// Echo of Enter: column 1 of the next row.
  void echo_enter();

  const Cell& cell(int x, int y) const { return cells_[y - 1][x - 1]; }
  int color() const { return color_; }
  /// Cursor on the whole screen, from 1.
  int cursor_x() const { return cx_; }
  int cursor_y() const { return cy_; }
  int window_left() const { return left_; }
  int window_top() const { return top_; }
  int window_right() const { return right_; }
  int window_bottom() const { return bottom_; }

  void set_listener(ScreenListener* listener) { listener_ = listener; }

 private:
  enum class Paint { kCurrentColor, kKeepColor };
  void put(unsigned char ch, Paint paint);
  void line_feed();
  void scroll_up();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int cx_ = 1, cy_ = 1;
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  std::uint8_t color_ = kStartupColor;
  ScreenListener* listener_ = nullptr;
};

}  // namespace kestrane
