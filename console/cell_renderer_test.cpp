/*
 * Checks the renderer by its effect: a test draws on a Screen, passes it to frame(), applies the
 * patch to a Window held in memory and compares that window with the screen or with the expected
 * text. Window and renderer are kept together over several frames where the point is that small
 * patches add up to the right picture. A fresh Window is used where a patch must cover everything
 * by itself. Screen places count from 1 and window places from 0, which explains the offsets of
 * one throughout.
 */
#include "console/cell_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "testing/random_screen.h"

namespace kestrane {
namespace {

// A console window of cells that takes the renderer's patches, as WriteConsoleOutputW does.
struct Window {
  int cols, rows;
  std::vector<ConsoleCell> cells;
  // Starts full of a cell the renderer cannot produce, since its attributes stay within 0x0F. A
  // cell that a patch failed to cover therefore differs from the expected one, even where a blank
  // is expected.
  Window(int c, int r) : cols(c), rows(r), cells(static_cast<std::size_t>(c * r), ConsoleCell{u'#', 0x4F}) {}
  void apply(const CellPatch& p) {
    // These checks come before the copy because it indexes both vectors by the patch's own
    // measures. A failed one leaves apply() only, and the calling test goes on.
    ASSERT_EQ(p.cells.size(), static_cast<std::size_t>(p.width * p.height));
    ASSERT_LE(p.left + p.width, cols);
    ASSERT_LE(p.top + p.height, rows);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) at(p.left + x, p.top + y) = p.cells[index(x, y, p.width)];
  }
  ConsoleCell& at(int x, int y) { return cells[index(x, y, cols)]; }
  static std::size_t index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  std::u16string row_text(int y) {
    std::u16string t;
    for (int x = 0; x < cols; ++x) t += at(x, y).ch;
    // In a blank row nothing is found and npos + 1 wraps to 0, which gives the empty string.
    return t.substr(0, t.find_last_not_of(u' ') + 1);
  }
};

// The window shows rows `top`.. of the screen at its top left, each cell in its glyph and colour.
::testing::AssertionResult shows(Window& w, const Screen& s, int top, int rows) {
  // Only the view's rows and the first kColumns columns are compared; the rest of a larger window
  // is not looked at.
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const Cell& c = s.cell(x + 1, y + top);
      ConsoleCell want{glyph16(c.ch), static_cast<std::uint16_t>(c.color & 0x0F)};
      if (!(w.at(x, y) == want))
        return ::testing::AssertionFailure() << "window cell " << x << "," << y << " is U+" << std::hex
                                             << static_cast<int>(w.at(x, y).ch) << "/" << w.at(x, y).attribute;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(CellRendererTest, PcGlyphsAndColoursAreTheConsolesCells) {
  // The cases cover plain ASCII, glyphs from the table, byte 0 shown as a space, and colours above
  // 15, where just the low four bits remain: 0x80 + 1 becomes 1.
  const struct {
    unsigned char ch;
    int color;
    ConsoleCell cell;
  } cases[] = {
      {'A', 7, {u'A', 7}},
      {0xDB, 4, {u'\u2588', 4}},
      {0xCD, 15, {u'\u2550', 15}},
      {0x01, 9, {u'\u263A', 9}},
      {0, 2, {u' ', 2}},
      {0xFE, 12 + kBlink, {u'\u25A0', 12}},  // blink dropped
      {0x80, 0x80 + 1, {u'\u00C7', 1}},
      {0xE0, 14, {u'\u03B1', 14}},
  };
  // The plus sign makes the failure message print the byte as a number, not as a character.
  for (const auto& c : cases) EXPECT_EQ(console_cell(Cell{c.ch, static_cast<std::uint8_t>(c.color)}), c.cell) << +c.ch;
}

// Random screens frame after frame on a window of each size a console may have: after each
// patch the window shows what the screen model holds, in the rows the view chooses; and a
// frame that changed nothing writes nothing.
TEST(CellRendererTest, EveryFramePatchedIntoTheWindowShowsTheScreen) {
  // 80x24 is the smallest size that gets no notice, and 100x30 leaves room around the screen.
  for (auto [cols, rows] : {std::pair{80, 25}, std::pair{80, 24}, std::pair{100, 30}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    testing::RandomScreen changes(77, [](testing::RandomScreen& r) {
      // Mixes printable ASCII with bytes from 0x80 up, so both the direct path and the table path
      // of glyph() are used. The occasional newline moves the cursor to another row.
      std::string t;
      for (int i = r.pick(1, 20); i > 0; --i)
        t.push_back(static_cast<char>(r.pick(0, 9) < 7 ? r.pick(' ', '~') : r.pick(0x80, 0xFE)));
      if (r.pick(0, 3) == 0) t += "\n";
      return t;
    });
    // Window, renderer and screen live through all the frames, so a change that one patch leaves
    // out stays visible as a stale cell in the comparison.
    Window w(cols, rows);
    CellRenderer renderer;
    Screen s;
    for (int frame = 0; frame < 300; ++frame) {
      changes.change(s);
      if (auto patch = renderer.frame(s, cols, rows)) w.apply(*patch);
      const View v = view_of(s, cols, rows);
      ASSERT_TRUE(shows(w, s, v.top, v.rows)) << "frame " << frame;
      EXPECT_EQ(renderer.cursor_x(), s.cursor_x() - 1);
      EXPECT_EQ(renderer.cursor_y(), s.cursor_y() - v.top);
      EXPECT_FALSE(renderer.frame(s, cols, rows).has_value()) << "frame " << frame;
    }
  }
}

TEST(CellRendererTest, AChangeWritesOnlyTheRowsItTouched) {
  CellRenderer renderer;
  Screen s;
  s.cputs("first line");
  ASSERT_TRUE(renderer.frame(s, kColumns, kRows).has_value());
  // Column 5 of row 7 is window cell 4 of row 6, and row 9 is window row 8. The band is thus rows
  // 6 to 8, with the untouched row 7 inside it.
  s.gotoxy(5, 7);
  s.textcolor(PcColor::kLightRed);
  s.cputs("x");
  s.gotoxy(1, 9);
  s.cputs("y");
  auto patch = renderer.frame(s, kColumns, kRows);
  ASSERT_TRUE(patch.has_value());
  EXPECT_EQ(patch->top, 6);
  EXPECT_EQ(patch->height, 3);
  EXPECT_EQ(patch->width, kColumns);
  // Patch cells count from the band's first row, so index 4 is in window row 6, and two full rows
  // further on is the start of row 8. The second letter has colour 12 too, as moving the cursor
  // keeps the text colour.
  EXPECT_EQ(patch->cells[4], (ConsoleCell{u'x', 12}));
  EXPECT_EQ(patch->cells[2 * std::size_t{kColumns}], (ConsoleCell{u'y', 12}));
}

// A window too small shows the notice alone, once for its size, and takes no screen; at a
// size large enough again the screen comes back whole.
TEST(CellRendererTest, AWindowTooSmallShowsTheNoticeThenTheWholeScreenAgain) {
  CellRenderer renderer;
  Screen s;
  s.textcolor(PcColor::kYellow);
  s.cputs("(5) Exit.");
  Window big(kColumns, kRows);
  // A new renderer knows nothing of the window, so its first frame has a patch and may be
  // dereferenced unchecked.
  big.apply(*renderer.frame(s, kColumns, kRows));
  // Too small both ways, then one column short, then one row short.
  for (auto [cols, rows] : {std::pair{60, 20}, std::pair{79, 25}, std::pair{80, 23}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    Window small(cols, rows);
    auto notice = renderer.frame(s, cols, rows);
    ASSERT_TRUE(notice.has_value());
    small.apply(*notice);
    EXPECT_TRUE(renderer.too_small());
    EXPECT_EQ(small.row_text(0), u"Kestrane needs a window of");
    EXPECT_EQ(small.row_text(1), u"at least 80x24 characters.");
    std::string size = "This one is " + std::to_string(cols) + "x" + std::to_string(rows) + ".";
    EXPECT_EQ(small.row_text(2), std::u16string(size.begin(), size.end()));
    EXPECT_EQ(small.row_text(3), u"Please make it larger.");
    // These rows are blank only if the patch covers the whole window, as they held the fill
    // character before.
    for (int y = 4; y < rows; ++y) EXPECT_EQ(small.row_text(y), u"");
    // The screen's text is yellow, so this shows that the notice does not take over the screen's
    // colour.
    EXPECT_EQ(small.at(0, 0).attribute, kStartupColor);
    EXPECT_EQ(renderer.cursor_y(), 3);
    // The last line has 22 characters, so the cursor stands just after it, in column 22.
    EXPECT_EQ(renderer.cursor_x(), 22);
    EXPECT_FALSE(renderer.frame(s, cols, rows).has_value()) << "the notice again";
  }
  // A new window, not the earlier one: the screen has not changed since, so a patch of mere
  // differences would leave fill characters here.
  Window again(kColumns, kRows);
  auto whole = renderer.frame(s, kColumns, kRows);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->height, kRows);
  again.apply(*whole);
  EXPECT_FALSE(renderer.too_small());
  EXPECT_TRUE(shows(again, s, 1, kRows));
}

// What follows the program starts below the text and the cursor, in the window's rows.
TEST(CellRendererTest, TheRowAfterTheTextIsBelowTextAndCursor) {
  // rows is the window's height and row the expected result, counted from 0.
  const struct {
    const char* what;
    void (*draw)(Screen&);
    int rows;
    int row;
  } cases[] = {
      {"an empty screen", [](Screen&) {}, 25, 0},
      {"a line and the cursor after it", [](Screen& s) { s.cputs("May the Force"); }, 25, 1},
      {"the cursor below the text", [](Screen& s) { s.cputs("a\n\n\n"); }, 25, 3},
      {"text below the cursor",
       [](Screen& s) {
         // The cursor goes back up after the text, so the lower of the two has to decide: text in
         // screen row 10 gives window row 10, the one below it.
         s.gotoxy(1, 10);
         s.cputs("x");
         s.gotoxy(1, 2);
       },
       25, 10},
      {"text on the last row",
       [](Screen& s) {
         s.gotoxy(1, 25);
         s.cputs("x");
       },
       25, 25},
      {"text on the last row of a window a row short",
       [](Screen& s) {
         // With 24 rows the answer stops at 24, the window's height, as no row is left below the
         // text.
         s.gotoxy(1, 25);
         s.cputs("x");
       },
       24, 24},
  };
  for (const auto& c : cases) {
    CellRenderer renderer;
    Screen s;
    c.draw(s);
    // Called for its effect alone: row_after() reads the view that this frame stores.
    renderer.frame(s, kColumns, c.rows);
    EXPECT_EQ(renderer.row_after(s), c.row) << c.what;
  }
}

}  // namespace
}  // namespace kestrane
