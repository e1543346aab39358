/*
 * Checks the screen model directly, with no console or input around it: each test builds a Screen,
 * sets window, colour or cursor, writes, and reads back cells and cursor. A parameterised suite
 * compares the two writers on control characters and wrapping; the single tests cover colours,
 * scrolling, clearing, windows and the typed echo.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "testing/test_console.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

struct WriterCase {
  const char* name;
  bool std_writer;
  const char* text;
  int end_x, end_y;  // cursor afterwards, whole screen
  const char* row1;
  const char* row2;
};

// GoogleTest finds this overload by its argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class WriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterTest, MovesTheCursorAsTheDosConsoleDid) {
  const WriterCase& c = GetParam();
  Screen s;
  s.textcolor(PcColor::kYellow);
  if (c.std_writer)
    s.std_puts(c.text);
  else
    s.cputs(c.text);
  EXPECT_EQ(row_text(s, 1), c.row1);
  EXPECT_EQ(row_text(s, 2), c.row2);
  EXPECT_EQ(s.cursor_x(), c.end_x);
  EXPECT_EQ(s.cursor_y(), c.end_y);
}

// After "ab\ncd" the console writer has kept column 3, so "cd" starts there and the cursor ends in
// column 5; the standard writer starts again at column 1 and ends in 3. GoogleTest needs the names
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Writers, WriterTest,
    ::testing::Values(WriterCase{"LineFeedKeepsColumn", false, "ab\ncd", 5, 2, "ab", "  cd"},
                      WriterCase{"ReturnGoesToColumnOne", false, "abc\rX", 2, 1, "Xbc", ""},
                      WriterCase{"LineFeedThenReturn", false, "ab\n\rcd", 3, 2, "ab", "cd"},
                      WriterCase{"ArrowContinuesBelow", false, "abc\n     >>>", 12, 2, "abc", "        >>>"},
                      WriterCase{"StdoutLineFeedIsANewLine", true, "ab\ncd", 3, 2, "ab", "cd"},
                      WriterCase{"StdoutReturn", true, "abc\rX", 2, 1, "Xbc", ""},
                      WriterCase{"StdoutReturnLineFeedLineFeed", true, "ab\r\n\nc", 2, 3, "ab", ""},
                      WriterCase{
                          "WrapsAtTheRightEdge", false,
                          "0123456789012345678901234567890123456789012345678901234567890123456789012345678901", 3, 2,
                          "01234567890123456789012345678901234567890123456789012345678901234567890123456789", "01"}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(ScreenTest, ConsoleWriterPaintsInTheCurrentColour) {
  Screen s;
  s.textcolor(PcColor::kRed);
  s.cputs("ab");
  s.textcolor(PcColor::kLightBlue | PcColor::kBlink);
  s.cputs("c");
  EXPECT_EQ(s.cell(1, 1).color, 4);
  EXPECT_EQ(s.cell(2, 1).color, 4);
  // Light blue is 9 and the blink flag 128, together 137; the red cells written earlier are not
  // repainted.
  EXPECT_EQ(s.cell(3, 1).color, 137);
}

TEST(ScreenTest, StdoutWriterKeepsTheColourTheCellsHave) {
  Screen s;
  s.textcolor(PcColor::kCyan);
  s.clrscr();  // the window now holds cyan spaces
  s.textcolor(PcColor::kLightRed);
  s.cputs("x");
  s.std_puts("\ryz");
  EXPECT_EQ(row_text(s, 1), "yz");
  EXPECT_EQ(row_colors(s, 1), "c3");  // y over the light red x, z over a cyan space
}

// The window has three rows, so the fourth line pushes "one" out of it while row 1 stays. Row 3 of
// the window is row 25 of the screen.
TEST(ScreenTest, ScrollsOnlyInsideANarrowedWindow) {
  Screen s;
  s.cputs("top line");
  s.window(1, 23, 80, 25);
  s.textcolor(PcColor::kGreen);
  s.cputs("one\n\rtwo\n\rthree\n\rfour");
  EXPECT_EQ(row_text(s, 1), "top line");
  EXPECT_EQ(row_text(s, 23), "two");
  EXPECT_EQ(row_text(s, 24), "three");
  EXPECT_EQ(row_text(s, 25), "four");
  EXPECT_EQ(s.wherey(), 3);
}

// Filling column 80 wraps the cursor, and on the bottom row that wrap scrolls, which lifts the z
// to row 24.
TEST(ScreenTest, WritingTheLastCellScrollsAtOnce) {
  Screen s;
  s.gotoxy(80, 25);
  s.cputs("z");
  EXPECT_EQ(row_text(s, 24), std::string(79, ' ') + "z");
  EXPECT_EQ(s.cursor_x(), 1);
  EXPECT_EQ(s.cursor_y(), 25);
}

// Row 12 turns light blue (9) and blank, while row 11, just above the window, keeps the start-up
// colour.
TEST(ScreenTest, ClrscrClearsOnlyTheWindowInTheCurrentColour) {
  Screen s;
  s.cputs("listing");
  s.gotoxy(1, 12);
  s.cputs("dialogue");
  s.window(1, 12, 80, 25);
  s.textcolor(PcColor::kLightBlue);
  s.clrscr();
  EXPECT_EQ(row_text(s, 1), "listing");
  EXPECT_EQ(row_text(s, 12), "");
  EXPECT_EQ(s.cell(1, 12).color, 9);
  EXPECT_EQ(s.cell(1, 11).color, kStartupColor);
  EXPECT_EQ(s.cursor_x(), 1);
  EXPECT_EQ(s.cursor_y(), 12);
}

// The window starts at column 5, row 12, so (3, 2) is screen column 7, row 13. The two later calls
// fall just past its edges and leave the cursor alone.
TEST(ScreenTest, GotoxyIsRelativeToTheWindowAndIgnoresPlacesOutsideIt) {
  Screen s;
  s.window(5, 12, 60, 25);
  s.gotoxy(3, 2);
  EXPECT_EQ(s.cursor_x(), 7);
  EXPECT_EQ(s.cursor_y(), 13);
  EXPECT_EQ(s.wherex(), 3);
  EXPECT_EQ(s.wherey(), 2);
  s.gotoxy(1, 15);  // row 26 of the screen
  EXPECT_EQ(s.wherey(), 2);
  s.gotoxy(57, 1);  // column 61
  EXPECT_EQ(s.wherex(), 3);
}

TEST(ScreenTest, TextmodeGivesBackTheWholeScreenInTheStartupColour) {
  Screen s;
  s.window(1, 12, 80, 25);
  s.textcolor(PcColor::kYellow);
  s.cputs("kept");
  s.textmode();
  EXPECT_EQ(s.color(), kStartupColor);
  EXPECT_EQ(s.window_top(), 1);
  EXPECT_EQ(s.window_bottom(), kRows);
  EXPECT_EQ(row_text(s, 12), "kept");
  // With the old window still in force this would reach screen row 12, not row 1.
  s.gotoxy(1, 1);
  EXPECT_EQ(s.cursor_y(), 1);
}

// The cell under the cursor is cleared too, so the c goes with the rest, and the cursor does not
// move.
TEST(ScreenTest, ClreolClearsToTheWindowEdge) {
  Screen s;
  s.cputs("abcdef");
  s.gotoxy(3, 1);
  s.clreol();
  EXPECT_EQ(row_text(s, 1), "ab");
  EXPECT_EQ(s.cursor_x(), 3);
}

// The c replaces the erased b in column 2 and shows magenta (5) from the clearing, not the white
// set afterwards.
TEST(ScreenTest, EchoKeepsCellColoursAndBackspaceErases) {
  Screen s;
  s.textcolor(PcColor::kMagenta);
  s.clrscr();
  s.textcolor(PcColor::kWhite);
  s.echo_char('a');
  s.echo_char('b');
  s.echo_erase();
  s.echo_char('c');
  EXPECT_EQ(row_text(s, 1), "ac");
  EXPECT_EQ(s.cell(2, 1).color, 5);
  s.echo_enter();
  EXPECT_EQ(s.cursor_x(), 1);
  EXPECT_EQ(s.cursor_y(), 2);
}

}  // namespace
}  // namespace kestrane
