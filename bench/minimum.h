#pragma once

#include <cstddef>

#include "console/screen.h"

namespace kestrane::bench {

/// What an ideal face knows of the terminal after its last frame: the cursor and the colour in effect.
struct IdealTerminal {
  int x = 0, y = 0;  ///< the cursor on the whole screen, from 1; 0 before the first frame
  int color = -1;    ///< the colour in effect (PC number, blink included); -1 before the first frame
};

/// The fewest bytes that bring a terminal from one frame to the next, by kind.
struct Minimum {
  std::size_t glyphs = 0;  ///< the changed cells' glyphs as sent (UTF-8)
  std::size_t moves = 0;   ///< cursor moves, each at its shortest form
  std::size_t colors = 0;  ///< colour sequences, each at its shortest form
  std::size_t clear = 0;   ///< the clear a first frame needs
  std::size_t total() const { return glyphs + moves + colors + clear; }
};

/// The minimum for showing `after` on a terminal that shows `before` as `term` left it
/// (`before` null: a first frame, whatever the terminal showed); updates `term`.
Minimum minimum_frame(IdealTerminal& term, const Screen* before, const Screen& after, bool utf8);

/// How minimum_frame counts, in a few lines for the bench's output.
const char* minimum_rules();

}  // namespace kestrane::bench
