#include "bench/minimum.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrane::bench {
namespace {

// Writes `text` at (x, y) in `color`; the cursor is left after it.
void put(Screen& s, int x, int y, PcColor color, const char* text) {
  s.gotoxy(x, y);
  s.textcolor(color);
  s.cputs(text);
}

TEST(MinimumTest, AFirstFrameClearsSetsItsFirstColourInFullAndPlacesTheCursor) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> draw;
    std::size_t expected;
  } cases[] = {
      // ESC[0;40m ESC[2J, then ESC[H for the cursor, whose place is unknown.
      {"a blank screen", [](Screen&) {}, 7 + 4 + 3},
      // ESC[0;93;40m ESC[2J ESC[H "hi"; the cursor is then where it belongs.
      {"two letters at the top left", [](Screen& s) { put(s, 1, 1, PcColor::kYellow, "hi"); }, 10 + 4 + 3 + 2},
      // ESC[0;5;93;40m ESC[2J ESC[3;5H "x" ESC[H.
      {"one blinking letter, cursor home",
       [](Screen& s) {
         put(s, 5, 3, PcColor::kYellow | PcColor::kBlink, "x");
         s.gotoxy(1, 1);
       },
       12 + 4 + 6 + 1 + 3},
  };
  for (const Case& c : cases) {
    Screen s;
    c.draw(s);
    IdealTerminal term;
    EXPECT_EQ(minimum_frame(term, nullptr, s, true).total(), c.expected) << c.what;
    EXPECT_EQ(term.x, s.cursor_x()) << c.what;
    EXPECT_EQ(term.y, s.cursor_y()) << c.what;
  }
}

TEST(MinimumTest, ALaterFrameCostsItsChangedCellsAndTheirShortestMovesAndColours) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;  // made to a screen showing "abcdef" in grey at the top left
    std::size_t expected;
  } cases[] = {
      {"nothing", [](Screen&) {}, 0},
      {"a letter echoed at the cursor", [](Screen& s) { s.echo_char('g'); }, 1},
      // ESC[91m "g".
      {"a letter in another colour at the cursor", [](Screen& s) { put(s, 7, 1, PcColor::kLightRed, "g"); }, 5 + 1},
      // ESC[5m "g": only the blink changes.
      {"a blinking letter of the same colour",
       [](Screen& s) { put(s, 7, 1, PcColor::kLightGray | PcColor::kBlink, "g"); }, 4 + 1},
      {"a blank recoloured",
       [](Screen& s) {
         put(s, 10, 1, PcColor::kLightRed, " ");
         s.gotoxy(7, 1);
       },
       0},
      // ESC[2G "X", "cd" written again (cheaper than ESC[2C), "Y", "f" written again.
      {"two letters changed inside the word",
       [](Screen& s) {
         put(s, 2, 1, PcColor::kLightGray, "X");
         put(s, 5, 1, PcColor::kLightGray, "Y");
         s.gotoxy(7, 1);
       },
       4 + 1 + 2 + 1 + 1},
      // ESC[2G ESC[91m "X", then ESC[C over the grey "c" in red, ESC[37m "Y", "ef" written again.
      {"a letter in another colour inside the word",
       [](Screen& s) {
         put(s, 2, 1, PcColor::kLightRed, "X");
         put(s, 4, 1, PcColor::kLightGray, "Y");
         s.gotoxy(7, 1);
       },
       4 + 5 + 1 + 3 + 5 + 1 + 2},
      // ESC[2H "Z", then ESC[;7H back.
      {"a letter on the next row, cursor back",
       [](Screen& s) {
         put(s, 1, 2, PcColor::kLightGray, "Z");
         s.gotoxy(7, 1);
       },
       4 + 1 + 5},
      // "é" is two bytes of UTF-8.
      {"a PC character beyond ASCII", [](Screen& s) { s.echo_char(0x82); }, 2},
      // ESC[3;80H "q": the cursor stays on the last column; then ESC[4H.
      {"the last column, then the next row",
       [](Screen& s) {
         put(s, 80, 3, PcColor::kLightGray, "q");
         s.gotoxy(1, 4);
       },
       7 + 1 + 4},
      // BS, "f" blanked by a space, BS.
      {"Backspace echoed", [](Screen& s) { s.echo_erase(); }, 1 + 1 + 1},
  };
  for (const Case& c : cases) {
    Screen before;
    put(before, 1, 1, PcColor::kLightGray, "abcdef");
    IdealTerminal term;
    minimum_frame(term, nullptr, before, true);
    Screen after = before;
    c.change(after);
    EXPECT_EQ(minimum_frame(term, &before, after, true).total(), c.expected) << c.what;
    EXPECT_EQ(term.x, after.cursor_x()) << c.what;
    EXPECT_EQ(term.y, after.cursor_y()) << c.what;
  }
}

}  // namespace
}  // namespace kestrane::bench
