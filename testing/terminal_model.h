#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/console/screen.h"

namespace kestrane::testing {

/// A model of a terminal for what the terminal face may send: text (UTF-8, a character a
/// cell), BS, and the CSI sequences CUP, CHA, CUU/CUD/CUF/CUB, ED 2, SGR 0, 5, 25, 30-37,
/// 90-97, 40 and the modes ?7 (line wrap) and ?25 (cursor shown). Anything else is an
/// error: the face must not rely on what a terminal may lack.
class TerminalModel {
 public:
  /// One cell as shown: its glyph, its SGR colours and whether it blinks.
  struct Cell {
    std::string glyph = "Z";  // what a terminal shows before the program starts
    int fg = 32, bg = 44;
    bool blink = true;
  };

  /// Takes the bytes sent; false, with what went wrong, at the first it cannot make out.
  bool feed(std::string_view bytes, std::string* err);
  /// Where the shown screen differs from `s`: every cell's glyph, and the colour of each
  /// that is not blank, on black throughout; and the cursor. "" when it shows `s`.
  std::string differences(const Screen& s, bool utf8) const;
  /// True once a character was written past the last column with line wrap on.
  bool scrolled() const { return scrolled_; }

 private:
  bool csi(std::string_view params, char final);
  void print(const std::string& g);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int x_ = 17, y_ = 9;  // wherever the shell left it
  int fg_ = 31, bg_ = 44;
  bool blink_ = true, wrap_ = true, cursor_shown_ = true, pending_wrap_ = false;
  bool scrolled_ = false;
};

}  // namespace kestrane::testing
