#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace kestrane::testing {

/// A model of a terminal of 80 columns and 24 rows or more for what the terminal face may
/// send: text (UTF-8, a character a cell), BS, CR, LF and ESC M (reverse index), and the
/// CSI sequences CUP, CHA, CUU/CUD/CUF/CUB, ED 2, SGR 0, 5, 25, 30-37, 90-97, 40 and the
/// modes ?7 (line wrap) and ?25 (cursor shown). Anything else is an error: the face must
/// not rely on what a terminal may lack, nor on the column a line feed leaves, which
/// depends on the terminal's settings: only CR, CUP and CHA may follow one.
class TerminalModel {
 public:
  /// One cell as shown: its glyph, its SGR colours and whether it blinks.
  struct Cell {
    std::string glyph = "Z";  // what a terminal shows before the program starts
    int fg = 32, bg = 44;
    bool blink = true;
  };

  explicit TerminalModel(int rows = kRows) : rows_(rows), cells_(static_cast<std::size_t>(rows)) {}

  /// Takes the bytes sent; false, with what went wrong, at the first it cannot make out.
  bool feed(std::string_view bytes, std::string* err);
  /// Where the shown screen differs from `s`'s rows from `top` on, as many as the terminal
  /// has room for: every cell's glyph, and the colour of each that is not blank, on black
  /// throughout; and the cursor, shown, on the same place. "" when it shows them.
  std::string differences(const Screen& s, bool utf8, int top = 1) const;
  /// True once a character was written past the last column with line wrap on.
  bool wrapped() const { return wrapped_; }
  /// Rows the text has moved up so far, by a line feed on the last row or a wrap there,
  /// less those it moved down by a reverse index on the first.
  int scrolled() const { return scrolled_; }
  /// Row `y` (from 1) as text, trailing spaces dropped.
  std::string row_text(int y) const;
  /// The cursor's place, from 1.
  int cursor_x() const { return x_; }
  int cursor_y() const { return y_; }

 private:
  /// Carries out a CSI sequence; what is wrong with it, or null.
  const char* csi(std::string_view params, char final);
  void print(const std::string& g);
  void line_feed();
  void reverse_index();

  int rows_;
  std::vector<std::array<Cell, kColumns>> cells_;
  int x_ = 17, y_ = 9;  // wherever the shell left it
  int fg_ = 31, bg_ = 44;
  bool blink_ = true, wrap_ = true, cursor_shown_ = true, pending_wrap_ = false;
  bool column_known_ = true;
  bool wrapped_ = false;
  int scrolled_ = 0;
};

}  // namespace kestrane::testing
