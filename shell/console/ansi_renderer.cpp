#include "shell/console/ansi_renderer.h"

#include "shell/console/cp437.h"

namespace kestrane {

namespace {

// Sequences at their shortest: a parameter of 1 may be left out (ESC [ H is the top left).
std::string csi(int n, char final) { return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final; }

std::string cursor_to(int x, int y) {
  std::string row = y == 1 ? std::string() : std::to_string(y);
  return "\x1b[" + row + (x == 1 ? std::string() : ";" + std::to_string(x)) + "H";
}

int foreground_code(int color) {
  // A PC colour number has blue in bit 0 and red in bit 2; ANSI has them the other way.
  int pc = color & 7;
  int ansi = ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
  return (color & 8) ? 90 + ansi : 30 + ansi;
}

// From one colour to another on the black background that a full redraw set: only
// what differs, the blink and the foreground.
std::string color_change(int from, int to) {
  std::string params;
  if ((from ^ to) & kBlink) params = (to & kBlink) ? "5" : "25";
  if ((from ^ to) & 0x0F) params += (params.empty() ? "" : ";") + std::to_string(foreground_code(to));
  return params.empty() ? params : "\x1b[" + params + "m";
}

// A blank shows only the background, which is always black: its colour is not seen.
bool is_blank(unsigned char ch) { return ch == ' ' || ch == 0; }

bool looks_alike(const Cell& a, const Cell& b) {
  if (is_blank(a.ch) || is_blank(b.ch)) return is_blank(a.ch) && is_blank(b.ch);
  return a == b;
}

using Cells = std::array<std::array<Cell, kColumns>, kRows>;

// What the terminal shows while a frame is drawn: its cells, its cursor (column 0 when
// not known) and the colour in effect; and what was sent so far.
struct Pen {
  Cells shown{};
  int x = 0, y = 0, color = -1;
  bool utf8 = true;
  std::string out;

  // The cheapest way there: a jump, a step, or the few cells in between written again.
  // Never CR: a terminal's output settings (ocrnl) may turn it into a line feed.
  void move_to(int tx, int ty) {
    if (x == tx && y == ty) return;
    std::string best = cursor_to(tx, ty);
    auto consider = [&](std::string seq) {
      if (seq.size() < best.size()) best = std::move(seq);
    };
    if (x > 0 && y == ty) {
      if (tx == x - 1) consider("\b");
      consider(tx > x ? csi(tx - x, 'C') : csi(x - tx, 'D'));
      consider(csi(tx, 'G'));
      if (tx > x && tx - x < 8) {
        std::string again;
        bool same_color = true;
        for (int gx = x; gx < tx && same_color; ++gx) {
          const Cell& c = shown[ty - 1][gx - 1];
          same_color = is_blank(c.ch) || c.color == color;
          again += glyph(c.ch, utf8);
        }
        if (same_color) consider(again);
      }
    } else if (x > 0 && x == tx) {
      consider(ty > y ? csi(ty - y, 'B') : csi(y - ty, 'A'));
    }
    out += best;
    x = tx;
    y = ty;
  }

  // Every cell of `screen` that looks different from what is shown, in row order; then the cursor.
  void draw(const Screen& screen) {
    for (int cy = 1; cy <= kRows; ++cy) {
      for (int cx = 1; cx <= kColumns; ++cx) {
        const Cell& c = screen.cell(cx, cy);
        Cell& was = shown[cy - 1][cx - 1];
        if (looks_alike(was, c)) continue;
        move_to(cx, cy);
        if (!is_blank(c.ch)) {
          out += color_change(color, c.color);
          color = c.color;
        }
        out += glyph(c.ch, utf8);
        was = c;
        // After the last column the cursor's place is taken as unknown, not as a
        // terminal with line wrap off should leave it.
        x = cx < kColumns ? cx + 1 : 0;
      }
    }
    move_to(screen.cursor_x(), screen.cursor_y());
  }
};

// The whole screen on a cleared terminal, whatever it showed before, the cursor hidden meanwhile.
Pen redraw(const Screen& screen, bool utf8) {
  int first = kStartupColor;
  bool found = false;
  for (int y = 1; y <= kRows && !found; ++y) {
    for (int x = 1; x <= kColumns && !found; ++x) {
      found = !is_blank(screen.cell(x, y).ch);
      if (found) first = screen.cell(x, y).color;
    }
  }
  Pen pen{{}, 0, 0, first, utf8, "\x1b[?25l\x1b[?7l" + ansi_color(first) + "\x1b[2J"};
  for (auto& row : pen.shown) row.fill(Cell{' ', kStartupColor});
  pen.draw(screen);
  pen.out += "\x1b[?25h";
  return pen;
}

// Above this, a frame is drawn whole on a cleared terminal when that is shorter.
constexpr std::size_t kTryRedraw = 256;

}  // namespace

std::string ansi_color(int color) {
  std::string seq = "\x1b[0;";
  if (color & kBlink) seq += "5;";
  return seq + std::to_string(foreground_code(color)) + ";40m";
}

void AnsiRenderer::forget() { shows_ = Shows::kUnknown; }

std::string AnsiRenderer::frame(const Screen& screen, int cols, int rows) {
  // A terminal that changed size may have kept, cut or moved any of its rows.
  if (cols != cols_ || rows != rows_) forget();
  cols_ = cols;
  rows_ = rows;
  if (cols < kColumns || rows < kRows) {
    if (shows_ == Shows::kNotice) return {};
    shows_ = Shows::kNotice;
    return "\x1b[0m\x1b[H\x1b[2J\x1b[?7hKestrane needs a window of\r\nat least 80x25 characters.\r\nThis one is " +
           std::to_string(cols) + "x" + std::to_string(rows) + ".\r\nPlease make it larger.\x1b[?7l";
  }
  Pen pen;
  if (shows_ == Shows::kScreen) {
    pen = Pen{shown_, cursor_x_, cursor_y_, color_, utf8_, {}};
    pen.draw(screen);
    if (pen.out.size() > kTryRedraw) {
      Pen whole = redraw(screen, utf8_);
      if (whole.out.size() < pen.out.size()) pen = std::move(whole);
    }
  } else {
    pen = redraw(screen, utf8_);
  }
  shows_ = Shows::kScreen;
  shown_ = pen.shown;
  cursor_x_ = pen.x;
  cursor_y_ = pen.y;
  color_ = pen.color;
  return std::move(pen.out);
}

std::string AnsiRenderer::finish(const Screen& screen) const {
  // The shell's prompt comes below the last text on the screen and below the cursor,
  // never over a row that holds text.
  auto blank = [&](int y) {
    for (int x = 1; x <= kColumns; ++x)
      if (screen.cell(x, y).ch != ' ') return false;
    return true;
  };
  int row = blank(screen.cursor_y()) ? screen.cursor_y() : screen.cursor_y() + 1;
  for (int y = kRows; y >= row; --y) {
    if (!blank(y)) {
      row = y + 1;
      break;
    }
  }
  std::string out = "\x1b[0m\x1b[?7h\x1b[?25h";
  if (row > kRows) {
    out += cursor_to(1, kRows) + "\r\n";
  } else {
    out += cursor_to(1, row);
  }
  return out;
}

}  // namespace kestrane
