#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

// Whole screens checked on the screen model: every row's text and the colour of every
// character, so that nothing stray anywhere on the screen goes unseen.

namespace kestrane::testing {

/// A row as it must read: its text, and its colours as row_colors spells them.
struct ScreenRow {
  int y;  ///< from 1
  std::string text, colors;
};

/// Row `y` showing `text` in the one colour `color` (a hex digit, as row_colors has it).
ScreenRow row(int y, char color, const std::string& text);

/// Every row of `s`: those in `rows` as they say, every other row empty.
void expect_screen(const Screen& s, const std::vector<ScreenRow>& rows);

/// The colours of the title's rule of 78 stars: red, white and blue, 26 times over.
std::string star_colors();

}  // namespace kestrane::testing
