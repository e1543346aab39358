#include "shell/console/ansi_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/random_screen.h"
#include "testing/terminal_model.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using testing::TerminalModel;

TEST(AnsiColorTest, PcColoursMapToTheTerminalsOwn) {
  struct Case {
    int pc;
    const char* sgr;
  } cases[] = {
      {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},  {4, "\x1b[0;31;40m"},
      {5, "\x1b[0;35;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},  {9, "\x1b[0;94;40m"},
      {12, "\x1b[0;91;40m"}, {13, "\x1b[0;95;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
      {137, "\x1b[0;5;94;40m"}, {140, "\x1b[0;5;91;40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ansi_color(c.pc), c.sgr) << "colour " << c.pc;
}

// A frame after the first sends the least: the shortest move, only the colour that
// differs, a short stretch written again rather than jumped over, nothing for a blank
// whose colour alone changed; and the whole screen anew when that is shorter.
TEST(AnsiRendererTest, AFrameSendsItsChangesAtTheirShortest) {
  // Most cases change a screen showing "abcdef" in grey at the top left, the cursor after it.
  auto abcdef = [](Screen& s) { s.cputs("abcdef"); };
  auto full = [](Screen& s) { for (int i = 0; i < 20; ++i) s.cputs("a long line of words "); };
  struct Case {
    const char* what;
    void (*shown)(Screen&);
    void (*change)(Screen&);
    const char* sent;
  } cases[] = {
      {"nothing", abcdef, [](Screen&) {}, ""},
      {"a key echoed", abcdef, [](Screen& s) { s.echo_char('g'); }, "g"},
      {"a letter in red", abcdef, [](Screen& s) { s.textcolor(4); s.cputs("g"); }, "\x1b[31mg"},
      {"a blinking grey letter", abcdef, [](Screen& s) { s.textcolor(7 + kBlink); s.cputs("g"); }, "\x1b[5mg"},
      {"blinking red, then steady white", abcdef,
       [](Screen& s) { s.textcolor(4 + kBlink); s.cputs("g"); s.textcolor(15); s.cputs("h"); },
       "\x1b[5;31mg\x1b[25;97mh"},
      {"a blank recoloured", abcdef, [](Screen& s) { s.gotoxy(20, 1); s.textcolor(12); s.cputs(" "); s.gotoxy(7, 1); }, ""},
      {"two letters inside the word", abcdef,
       [](Screen& s) { s.gotoxy(2, 1); s.cputs("X"); s.gotoxy(5, 1); s.cputs("Y"); s.gotoxy(7, 1); },
       "\x1b[5DXcdYf"},
      {"a letter in another colour inside the word", abcdef,
       [](Screen& s) { s.gotoxy(2, 1); s.textcolor(12); s.cputs("X"); s.textcolor(7); s.gotoxy(4, 1); s.cputs("Y"); },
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
    out += renderer.finish(s);
    EXPECT_GT(out.size(), 256u) << "utf8 " << utf8;
    EXPECT_EQ(testing::raw_control(out, utf8), "") << "utf8 " << utf8;
  }
}

// Random screens, frame after frame, replayed on the model of a terminal: each frame
// shows what the screen model holds, in UTF-8 and in plain ASCII.
TEST(AnsiRendererTest, EveryFrameReplayedOnATerminalShowsTheScreen) {
  for (bool utf8 : {true, false}) {
    testing::RandomScreen changes(20240611, [](testing::RandomScreen& r) {
      static const char kPieces[] = "abcXYZ019 >>=.*";
      std::string t;
      for (int i = r.pick(1, 30); i > 0; --i) {
        int kind = r.pick(0, 9);
        if (kind < 6) t.push_back(kPieces[r.pick(0, sizeof kPieces - 2)]);
        else if (kind < 8) t.push_back(static_cast<char>(r.pick(0x80, 0xFE)));  // PC characters beyond ASCII
        else if (kind == 8) t += "\n\r";
        else t.push_back(static_cast<char>(r.pick(1, 6)));  // the PC's smileys and suits
      }
      return t;
    });
    TerminalModel shown;
    AnsiRenderer renderer(utf8);
    Screen s;
    for (int frame = 0; frame < 400; ++frame) {
      changes.change(s);
      if (frame % 50 == 49) renderer.forget();  // after a stop: everything drawn anew
      std::string err;
      ASSERT_TRUE(shown.feed(renderer.frame(s, kColumns, kRows), &err))
          << "utf8 " << utf8 << " frame " << frame << ": " << err;
      ASSERT_EQ(shown.differences(s, utf8), "") << "utf8 " << utf8 << " frame " << frame;
      ASSERT_FALSE(shown.scrolled()) << "utf8 " << utf8 << " frame " << frame;
      ASSERT_EQ(renderer.frame(s, kColumns, kRows), "") << "a frame again with nothing changed sends nothing";
    }
  }
}

}  // namespace
}  // namespace kestrane
