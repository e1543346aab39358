/*
 * Compares a whole screen model with a short list of expected rows, text and colours apart, and
 * names the row that differs.
 */
#include "testing/screen_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/test_console.h"

namespace kestrane::testing {

ScreenRow row(int y, char color, const std::string& text) { return {y, text, in(color, text)}; }

void expect_screen(const Screen& s, const std::vector<ScreenRow>& rows) {
  for (int y = 1; y <= kRows; ++y) {
    // A row with no entry must be blank, so a stray character fails there.
    auto r = std::find_if(rows.begin(), rows.end(), [&](const ScreenRow& e) { return e.y == y; });
    EXPECT_EQ(row_text(s, y), r == rows.end() ? "" : r->text) << "row " << y;
    EXPECT_EQ(row_colors(s, y), r == rows.end() ? "" : r->colors) << "row " << y;
  }
}

std::string star_colors() {
  std::string c;
  for (int i = 0; i < 26; ++i) c += "4f1";
  return c;
}

}  // namespace kestrane::testing
