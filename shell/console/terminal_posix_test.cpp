#include "shell/console/terminal_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shell/console/cp437.h"
#include "testing/random_screen.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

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

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// A pipe for the face to write into, large enough for any frame.
struct FacePipe {
  int fds[2] = {-1, -1};
  FacePipe() {
    EXPECT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  }
  ~FacePipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  std::string read() { return drain(fds[0]); }
};

// Sets LC_ALL for one test, and gives back what it was.
class Locale {
 public:
  explicit Locale(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    ::setenv("LC_ALL", value, 1);
  }
  ~Locale() {
    if (old_)
      ::setenv("LC_ALL", old_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> old_;
};

TEST(PosixTerminalTest, SendsOnlyWhatChangedSinceTheLastFrame) {
  Locale utf8("C.UTF-8");
  FacePipe pipe;
  {
    PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
    Screen s;
    s.textcolor(14);
    s.cputs("hello");
    term.present(s);
    EXPECT_EQ(pipe.read(), "\x1b[?25l\x1b[?7l\x1b[0;93;40m\x1b[2J\x1b[Hhello\x1b[?25h");

    term.present(s);
    EXPECT_EQ(pipe.read(), "");  // nothing changed, nothing sent

    s.gotoxy(40, 10);
    s.textcolor(4);
    s.cputs("X");
    term.present(s);
    EXPECT_EQ(pipe.read(), "\x1b[10;40H\x1b[31mX");
    term.finish(s);
  }
}

// A frame after the first sends the least: the shortest move, only the colour that
// differs, a short stretch written again rather than jumped over, nothing for a blank
// whose colour alone changed; and the whole screen anew when that is shorter.
TEST(PosixTerminalTest, AFrameSendsItsChangesAtTheirShortest) {
  // Most cases change a screen showing "abcdef" in grey at the top left, the cursor after it.
  auto abcdef = [](Screen& s) { s.cputs("abcdef"); };
  auto full = [](Screen& s) { for (int i = 0; i < 20; ++i) s.cputs("a long line of words "); };
  struct Case {
    const char* what;
    void (*shown)(Screen&);
    void (*change)(Screen&);
    const char* sent;
  } cases[] = {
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
  Locale utf8("C.UTF-8");
  for (const auto& c : cases) {
    FacePipe pipe;
    PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
    Screen s;
    c.shown(s);
    term.present(s);
    pipe.read();
    c.change(s);
    term.present(s);
    EXPECT_EQ(pipe.read(), c.sent) << c.what;
    term.finish(s);
  }
}

// A model of a terminal for what the face may send: text (UTF-8, a character a cell),
// BS, and the CSI sequences CUP, CHA, CUU/CUD/CUF/CUB, ED 2, SGR 0, 5, 25, 30-37,
// 90-97, 40 and the modes ?7 (line wrap) and ?25 (cursor shown). Anything else is an
// error: the face must not rely on what a terminal may lack.
class TerminalModel {
 public:
  struct Cell {
    std::string glyph = "Z";  // what a terminal shows before the program starts
    int fg = 32, bg = 44;
    bool blink = true;
  };

  // Takes the bytes sent; false, with what went wrong, at the first it cannot make out.
  bool feed(std::string_view bytes, std::string* err) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        std::size_t end = i + 2;
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return fail(err, "ESC without [", i);
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        if (end >= bytes.size()) return fail(err, "a sequence cut short", i);
        if (!csi(bytes.substr(i + 2, end - i - 2), bytes[end])) return fail(err, "an unknown sequence", i);
        i = end + 1;
      } else if (b == '\b') {
        if (x_ > 1) --x_;
        pending_wrap_ = false;
        ++i;
      } else if (b < 0x20 || b == 0x7f) {
        return fail(err, "a control byte", i);
      } else {
        std::size_t len = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
        print(std::string(bytes.substr(i, len)));
        i += len;
      }
    }
    return true;
  }

  // Where the shown screen differs from `s`: every cell's glyph, and the colour of each
  // that is not blank, on black throughout; and the cursor.
  std::string differences(const Screen& s, bool utf8) const {
    static const int kFg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int y = 1; y <= kRows; ++y) {
      for (int x = 1; x <= kColumns; ++x) {
        const Cell& shown = cells_[y - 1][x - 1];
        const kestrane::Cell& want = s.cell(x, y);
        std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
        if (shown.glyph != glyph(want.ch, utf8)) return "glyph \"" + shown.glyph + "\"" + where;
        if (shown.bg != 40) return "background " + std::to_string(shown.bg) + where;
        if (shown.glyph == " ") continue;
        if (shown.fg != kFg[want.color & 15] || shown.blink != ((want.color & kBlink) != 0))
          return "colour" + where;
      }
    }
    if (x_ != s.cursor_x() || y_ != s.cursor_y())
      return "cursor at " + std::to_string(x_) + "," + std::to_string(y_);
    if (!cursor_shown_) return "cursor hidden";
    return "";
  }

 private:
  static bool fail(std::string* err, const char* what, std::size_t at) {
    *err = std::string(what) + " at byte " + std::to_string(at);
    return false;
  }

  void print(const std::string& g) {
    if (pending_wrap_) {
      x_ = 1;
      if (y_ < kRows) ++y_;  // a terminal would scroll here; the face must never get here
      pending_wrap_ = false;
      scrolled_ = true;
    }
    cells_[y_ - 1][x_ - 1] = Cell{g, fg_, bg_, blink_};
    if (x_ < kColumns)
      ++x_;
    else if (wrap_)
      pending_wrap_ = true;
  }

  bool csi(std::string_view params, char final) {
    bool priv = !params.empty() && params[0] == '?';
    if (priv) params.remove_prefix(1);
    std::vector<int> p;  // an empty parameter is 0: its default
    for (std::size_t start = 0;;) {
      std::size_t semi = params.find(';', start);
      std::string_view one = params.substr(start, semi == std::string_view::npos ? semi : semi - start);
      p.push_back(one.empty() ? 0 : std::stoi(std::string(one)));
      if (semi == std::string_view::npos) break;
      start = semi + 1;
    }
    auto n = [&](std::size_t i) { return i < p.size() && p[i] > 0 ? p[i] : 1; };
    pending_wrap_ = false;
    if (priv) {
      if (p.size() != 1 || (final != 'h' && final != 'l')) return false;
      if (p[0] == 7) wrap_ = final == 'h';
      else if (p[0] == 25) cursor_shown_ = final == 'h';
      else return false;
      return true;
    }
    switch (final) {
      case 'H': y_ = std::min(n(0), kRows); x_ = std::min(n(1), kColumns); return p.size() <= 2;
      case 'G': x_ = std::min(n(0), kColumns); return p.size() == 1;
      case 'A': y_ = std::max(1, y_ - n(0)); return p.size() == 1;
      case 'B': y_ = std::min(kRows, y_ + n(0)); return p.size() == 1;
      case 'C': x_ = std::min(kColumns, x_ + n(0)); return p.size() == 1;
      case 'D': x_ = std::max(1, x_ - n(0)); return p.size() == 1;
      case 'J':
        if (p.size() != 1 || p[0] != 2) return false;
        for (auto& row : cells_) row.fill(Cell{" ", fg_, bg_, false});
        return true;
      case 'm':
        for (int v : p) {
          if (v == 0) fg_ = 39, bg_ = 49, blink_ = false;
          else if (v == 5) blink_ = true;
          else if (v == 25) blink_ = false;
          else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg_ = v;
          else if (v == 40) bg_ = 40;
          else return false;
        }
        return true;
      default:
        return false;
    }
  }

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int x_ = 17, y_ = 9;  // wherever the shell left it
  int fg_ = 31, bg_ = 44;
  bool blink_ = true, wrap_ = true, cursor_shown_ = true, pending_wrap_ = false;

 public:
  bool scrolled_ = false;  // a character was written past the last column with line wrap on
};

// Whatever a cell holds, the face never sends it raw: a screen of every byte value, in
// every colour, comes out as glyphs and the face's own sequences only.
TEST(PosixTerminalTest, SendsNoCellRaw) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    Locale chosen(locale);
    FacePipe pipe;
    Screen s;
    for (int b = 0; b < 256; ++b) {
      s.gotoxy(b % 64 + 1, b / 64 + 1);
      s.textcolor(b % 16 + (b % 3 == 0 ? kBlink : 0));
      s.cputs(" ");
      s.gotoxy(b % 64 + 1, b / 64 + 1);
      s.echo_char(static_cast<unsigned char>(b));
    }
    std::string out;
    {
      PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
      term.present(s);
      term.finish(s);
      out = pipe.read();
    }
    EXPECT_GT(out.size(), 256u) << locale;
    EXPECT_EQ(testing::raw_control(out, std::string(locale) == "C.UTF-8"), "") << locale;
  }
}

// Random screens, frame after frame, replayed on the model of a terminal: each frame
// shows what the screen model holds, in UTF-8 and in plain ASCII.
TEST(PosixTerminalTest, EveryFrameReplayedOnATerminalShowsTheScreen) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    Locale chosen(locale);
    bool utf8 = std::string(locale) == "C.UTF-8";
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
    FacePipe pipe;
    TerminalModel shown;
    PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
    Screen s;
    for (int frame = 0; frame < 400; ++frame) {
      changes.change(s);
      if (frame % 50 == 49)
        term.wake();  // after a stop: everything drawn anew
      else
        term.present(s);
      std::string err;
      ASSERT_TRUE(shown.feed(pipe.read(), &err)) << locale << " frame " << frame << ": " << err;
      ASSERT_EQ(shown.differences(s, utf8), "") << locale << " frame " << frame;
      ASSERT_FALSE(shown.scrolled_) << locale << " frame " << frame;
      term.present(s);
      ASSERT_EQ(pipe.read(), "") << "a frame again with nothing changed sends nothing";
    }
    term.finish(s);
  }
}

}  // namespace
}  // namespace kestrane
