#include "console/ansi_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testing/random_screen.h"
#include "testing/terminal_model.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

TEST(AnsiColorTest, PcColoursMapToTheTerminalsOwn) {
  // clang-format off
  struct Case {
    int pc;
    const char* sgr;
  } cases[] = {
      {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},  {4, "\x1b[0;31;40m"},
      {5, "\x1b[0;35;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},  {9, "\x1b[0;94;40m"},
      {12, "\x1b[0;91;40m"}, {13, "\x1b[0;95;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
      {137, "\x1b[0;5;94;40m"}, {140, "\x1b[0;5;91;40m"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ansi_color(c.pc), c.sgr) << "colour " << c.pc;
}

// A frame after the first sends the least: the shortest move, only the colour that
// differs, a short stretch written again rather than jumped over, nothing for a blank
// whose colour alone changed; and the whole screen anew when that is shorter.
TEST(AnsiRendererTest, AFrameSendsItsChangesAtTheirShortest) {
  // Most cases change a screen showing "abcdef" in grey at the top left, the cursor after it.
  auto abcdef = [](Screen& s) { s.cputs("abcdef"); };
  auto full = [](Screen& s) {
    for (int i = 0; i < 20; ++i) s.cputs("a long line of words ");
  };
  // clang-format off
  struct Case {
    const char* what;
    void (*shown)(Screen&);
    void (*change)(Screen&);
    const char* sent;
  } cases[] = {
      {"nothing", abcdef, [](Screen&) {}, ""},
      {"a key echoed", abcdef, [](Screen& s) { s.echo_char('g'); }, "g"},
      {"a letter in red", abcdef, [](Screen& s) { s.textcolor(PcColor::kRed); s.cputs("g"); }, "\x1b[31mg"},
      {"a blinking grey letter", abcdef, [](Screen& s) { s.textcolor(PcColor::kLightGray | PcColor::kBlink); s.cputs("g"); }, "\x1b[5mg"},
      {"blinking red, then steady white", abcdef,
       [](Screen& s) { s.textcolor(PcColor::kRed | PcColor::kBlink); s.cputs("g"); s.textcolor(PcColor::kWhite); s.cputs("h"); },
       "\x1b[5;31mg\x1b[25;97mh"},
      {"a blank recoloured", abcdef, [](Screen& s) { s.gotoxy(20, 1); s.textcolor(PcColor::kLightRed); s.cputs(" "); s.gotoxy(7, 1); }, ""},
      {"two letters inside the word", abcdef,
       [](Screen& s) { s.gotoxy(2, 1); s.cputs("X"); s.gotoxy(5, 1); s.cputs("Y"); s.gotoxy(7, 1); },
       "\x1b[5DXcdYf"},
      {"a letter in another colour inside the word", abcdef,
       [](Screen& s) { s.gotoxy(2, 1); s.textcolor(PcColor::kLightRed); s.cputs("X"); s.textcolor(PcColor::kLightGray); s.gotoxy(4, 1); s.cputs("Y"); },
       "\x1b[5D\x1b[91mX\x1b[C\x1b[37mY"},
      {"Backspace echoed", abcdef, [](Screen& s) { s.echo_erase(); }, "\b \b"},
      {"the cursor one row down", abcdef, [](Screen& s) { s.gotoxy(7, 2); }, "\x1b[B"},
      {"the cursor far away", abcdef, [](Screen& s) { s.gotoxy(40, 12); }, "\x1b[12;40H"},
      {"the cursor further along the row", abcdef, [](Screen& s) { s.gotoxy(33, 1); }, "\x1b[26C"},
      {"the last column, then the next row", abcdef, [](Screen& s) { s.gotoxy(80, 3); s.cputs("q"); s.gotoxy(1, 4); },
       "\x1b[3;80Hq\x1b[4H"},
      {"the last column, then back along its row", abcdef,
       [](Screen& s) { s.gotoxy(80, 3); s.cputs("q"); s.gotoxy(75, 3); }, "\x1b[3;80Hq\x1b[3;75H"},
      {"a PC character", abcdef, [](Screen& s) { s.echo_char(0xDB); }, "\xe2\x96\x88"},
      {"a full screen cleared for a word", full, [](Screen& s) { s.clrscr(); s.cputs("hi"); },
       "\x1b[?25l\x1b[?7l\x1b[0;37;40m\x1b[2J\x1b[Hhi\x1b[?25h"},
  };
  // clang-format on
  for (const auto& c : cases) {
    AnsiRenderer renderer(/*utf8=*/true);
    Screen s;
    c.shown(s);
    renderer.frame(s, kColumns, kRows);
    c.change(s);
    EXPECT_EQ(renderer.frame(s, kColumns, kRows), c.sent) << c.what;
  }
}

// Whatever a cell holds, the renderer never sends it raw: a screen of every byte value,
// in every colour, comes out as glyphs and the renderer's own sequences only.
TEST(AnsiRendererTest, SendsNoCellRaw) {
  Screen s;
  for (int b = 0; b < 256; ++b) {
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.textcolor(b % 16 + (b % 3 == 0 ? kBlink : 0));
    s.cputs(" ");
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.echo_char(static_cast<unsigned char>(b));
  }
  for (bool utf8 : {true, false}) {
    AnsiRenderer renderer(utf8);
    std::string out = renderer.frame(s, kColumns, kRows);
    // What it sends shows every cell, glyph and colour, on a terminal.
    TerminalModel shown;
    std::string err;
    EXPECT_TRUE(shown.feed(out, &err)) << "utf8 " << utf8 << ": " << err;
    EXPECT_EQ(shown.differences(s, utf8), "") << "utf8 " << utf8;
    out += renderer.finish(s);
    EXPECT_EQ(raw_control(out, utf8), "") << "utf8 " << utf8;
  }
}

// Random screens, frame after frame, replayed on the model of a terminal: each frame
// shows what the screen model holds, in UTF-8 and in plain ASCII. On a terminal a row
// short it shows the rows that hold the cursor, and comes to other rows by a scroll of
// the terminal, never by drawing them all again (unless that was a whole redraw).
TEST(AnsiRendererTest, EveryFrameReplayedOnATerminalShowsTheScreen) {
  for (int rows : {kRows, kRows - 1}) {
    for (bool utf8 : {true, false}) {
      std::string label = std::to_string(rows) + " rows, utf8 " + std::to_string(utf8);
      RandomScreen changes(20240611, [](RandomScreen& r) {
        static const char kPieces[] = "abcXYZ019 >>=.*";
        std::string t;
        for (int i = r.pick(1, 30); i > 0; --i) {
          int kind = r.pick(0, 9);
          if (kind < 6)
            t.push_back(kPieces[r.pick(0, sizeof kPieces - 2)]);
          else if (kind < 8)
            t.push_back(static_cast<char>(r.pick(0x80, 0xFE)));  // PC characters beyond ASCII
          else if (kind == 8)
            t += "\n\r";
          else
            t.push_back(static_cast<char>(r.pick(1, 6)));  // the PC's smileys and suits
        }
        return t;
      });
      TerminalModel shown(rows);
      AnsiRenderer renderer(utf8);
      Screen s;
      int top = 1;
      bool scrolled_up = false, scrolled_down = false;
      for (int frame = 0; frame < 400; ++frame) {
        changes.change(s);
        if (frame % 50 == 49) renderer.forget();  // after a stop: everything drawn anew
        std::string out = renderer.frame(s, kColumns, rows);
        int was_top = top, was_scrolled = shown.scrolled();
        top = rows == kRows || s.cursor_y() < kRows ? 1 : 2;
        std::string err;
        ASSERT_TRUE(shown.feed(out, &err)) << label << ", frame " << frame << ": " << err;
        ASSERT_EQ(shown.differences(s, utf8, top), "") << label << ", frame " << frame;
        ASSERT_FALSE(shown.wrapped()) << label << ", frame " << frame;
        bool whole = out.find("\x1b[2J") != std::string::npos;
        ASSERT_EQ(shown.scrolled() - was_scrolled, whole ? 0 : top - was_top) << label << ", frame " << frame;
        scrolled_up |= !whole && top > was_top;
        scrolled_down |= !whole && top < was_top;
        ASSERT_EQ(renderer.frame(s, kColumns, rows), "") << "a frame again with nothing changed sends nothing";
      }
      EXPECT_EQ(scrolled_up, rows < kRows) << label;
      EXPECT_EQ(scrolled_down, rows < kRows) << label;
    }
  }
}

// Screens for the cases of a terminal a row short: a word on row 1 and one on row 24,
// the cursor after it; and a third word on row 25, the cursor after that.
void first_and_last(Screen& s) {
  s.cputs("first");
  s.gotoxy(1, 24);
  s.cputs("last");
}

void and_row_25(Screen& s) {
  first_and_last(s);
  s.gotoxy(1, 25);
  s.cputs("more");
}

// On a terminal a row short, the rows shown follow the cursor by a scroll of one row: a
// line feed on the terminal's last row as the cursor comes to row 25, a reverse index on
// its first as it leaves; then only what differs. A taller terminal never scrolls.
TEST(AnsiRendererTest, ATerminalARowShortScrollsARowAsTheCursorComesToRow25AndLeavesIt) {
  // clang-format off
  struct Case {
    const char* what;
    int rows;
    void (*shown)(Screen&);
    void (*change)(Screen&);
    const char* sent;
  } cases[] = {
      {"the cursor comes to row 25", 24, first_and_last, [](Screen& s) { s.gotoxy(1, 25); s.cputs("more"); },
       "\n\x1b[Gmore"},
      {"a key typed on row 25", 24, and_row_25, [](Screen& s) { s.echo_char('x'); }, "x"},
      {"the cursor leaves row 25", 24, and_row_25, [](Screen& s) { s.gotoxy(6, 1); }, "\x1b[;5H\x1bM\x1b[Hfirst"},
      {"the cursor comes to row 25 of 25", 25, first_and_last, [](Screen& s) { s.gotoxy(1, 25); s.cputs("more"); },
       "\x1b[25Hmore"},
      {"the cursor leaves row 25 of 30", 30, and_row_25, [](Screen& s) { s.gotoxy(6, 1); }, "\x1b[;6H"},
  };
  // clang-format on
  for (const auto& c : cases) {
    AnsiRenderer renderer(/*utf8=*/true);
    Screen s;
    c.shown(s);
    renderer.frame(s, kColumns, c.rows);
    c.change(s);
    EXPECT_EQ(renderer.frame(s, kColumns, c.rows), c.sent) << c.what;
  }
}

// Below 80x24 the terminal gets a notice in place of the screen, once for each size it
// has; from 80x24 on it gets the screen again, drawn whole.
TEST(AnsiRendererTest, ATerminalTooSmallIsToldSoOnceForEachSize) {
  const struct {
    int cols, rows;
    bool too_small;
  } sizes[] = {{79, 24, true}, {79, 24, true},  {80, 23, true},   {40, 10, true}, {80, 24, false},
               {80, 23, true}, {80, 25, false}, {132, 50, false}, {79, 50, true}};
  AnsiRenderer renderer(/*utf8=*/true);
  Screen s;
  s.cputs("hello");
  std::string was;
  for (const auto& size : sizes) {
    std::string now = std::to_string(size.cols) + "x" + std::to_string(size.rows);
    std::string out = renderer.frame(s, size.cols, size.rows);
    EXPECT_EQ(renderer.too_small(), size.too_small) << now;
    if (now == was) {
      EXPECT_EQ(out, "") << now << " again";
    } else if (size.too_small) {
      EXPECT_NE(out.find("Kestrane needs a window of\r\nat least 80x24 characters.\r\nThis one is " + now + "."),
                std::string::npos)
          << now;
    } else {
      TerminalModel shown(size.rows);
      std::string err;
      ASSERT_TRUE(shown.feed(out, &err)) << now << ": " << err;
      EXPECT_EQ(shown.differences(s, true), "") << now;
    }
    was = now;
  }
}

// Whatever the rows shown, the shell's prompt comes at the start of a row below the text
// and the cursor: never over a row that holds text, nor past the terminal's last row; and
// the last line of text stays in sight just above it, when the text reaches that far.
TEST(AnsiRendererTest, TheFinishPutsTheShellsPromptBelowTheText) {
  // clang-format off
  struct Case {
    const char* what;
    int rows;
    void (*screen)(Screen&);
    int prompt_row;     // on the terminal
    const char* above;  // the text on the row above it
  } cases[] = {
      {"two lines, the cursor below them", 24, [](Screen& s) { s.cputs("one\n\rtwo\n\r"); }, 3, "two"},
      {"two lines, the cursor below them, on 25 rows", 25, [](Screen& s) { s.cputs("one\n\rtwo\n\r"); }, 3, "two"},
      {"the cursor after text on row 24", 24, first_and_last, 24, "last"},
      {"the cursor after text on row 25", 24, and_row_25, 24, "more"},
      {"the cursor after text on row 25 of 25", 25, and_row_25, 25, "more"},
      {"the cursor after text on row 25 of 30", 30, and_row_25, 26, "more"},
      {"the cursor on a blank row 25", 24, [](Screen& s) { first_and_last(s); s.gotoxy(1, 25); }, 24, "last"},
      {"text on row 25, out of sight below the cursor", 24, [](Screen& s) { and_row_25(s); s.gotoxy(3, 2); }, 24,
       "more"},
  };
  // clang-format on
  for (const auto& c : cases) {
    AnsiRenderer renderer(/*utf8=*/true);
    Screen s;
    c.screen(s);
    TerminalModel shown(c.rows);
    std::string out = renderer.frame(s, kColumns, c.rows);
    out += renderer.finish(s);
    std::string err;
    ASSERT_TRUE(shown.feed(out, &err)) << c.what << ": " << err;
    EXPECT_EQ(shown.cursor_x(), 1) << c.what;
    EXPECT_EQ(shown.cursor_y(), c.prompt_row) << c.what;
    for (int y = c.prompt_row; y <= c.rows; ++y) EXPECT_EQ(shown.row_text(y), "") << c.what << ", row " << y;
    EXPECT_EQ(shown.row_text(c.prompt_row - 1), c.above) << c.what;
  }
}

}  // namespace
}  // namespace kestrane
