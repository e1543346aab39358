#include "console/ansi_renderer.h"

#include <algorithm>

#include "console/cp437.h"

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
// its place is not known for sure, -1 when only its column is not) and the colour in
// effect; the rows of the screen it shows, `rows` of them from screen row `top`; and what
// was sent so far. Places are the terminal's own.
struct Pen {
  Cells shown{};
  int x = 0, y = 0, color = -1;
  bool utf8 = true;
  int rows = kRows, top = 1;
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
    } else if (x < 0 && y == ty) {
      consider(csi(tx, 'G'));
    }
    out += best;
    x = tx;
    y = ty;
  }

  // Scrolls the terminal a row at a time until it shows the screen from row `to` on: a line
  // feed on its last row, a reverse index on its first, which every terminal has. What
  // comes in is blank on the black background in effect.
  void scroll_to(int to) {
    for (; top < to; ++top) {
      if (x == 0 || y != rows) move_to(x > 0 ? x : 1, rows);
      out += "\n";
      // A line feed may also return the carriage (onlcr), or not.
      if (x != 1) x = -1;
      std::move(shown.begin() + 1, shown.begin() + rows, shown.begin());
      shown[rows - 1].fill(Cell{' ', kStartupColor});
    }
    for (; top > to; --top) {
      if (x == 0 || y != 1) move_to(x > 0 ? x : 1, 1);
      out += "\x1bM";
      std::move_backward(shown.begin(), shown.begin() + rows - 1, shown.begin() + rows);
      shown[0].fill(Cell{' ', kStartupColor});
    }
  }

  // Every cell of `screen` that looks different from what is shown, in row order.
  void draw_cells(const Screen& screen) {
    for (int ty = 1; ty <= rows; ++ty) {
      for (int cx = 1; cx <= kColumns; ++cx) {
        const Cell& c = screen.cell(cx, ty + top - 1);
        Cell& was = shown[ty - 1][cx - 1];
        if (looks_alike(was, c)) continue;
        move_to(cx, ty);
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
  }

  // The cells that changed, then the cursor.
  void draw(const Screen& screen) {
    draw_cells(screen);
    move_to(screen.cursor_x(), screen.cursor_y() - top + 1);
  }
};

// The whole screen on a cleared terminal, whatever it showed before, the cursor hidden meanwhile.
Pen redraw(const Screen& screen, bool utf8, int rows, int top) {
  int first = kStartupColor;
  bool found = false;
  for (int y = top; y < top + rows && !found; ++y) {
    for (int x = 1; x <= kColumns && !found; ++x) {
      found = !is_blank(screen.cell(x, y).ch);
      if (found) first = screen.cell(x, y).color;
    }
  }
  Pen pen{{}, 0, 0, first, utf8, rows, top, "\x1b[?25l\x1b[?7l" + ansi_color(first) + "\x1b[2J"};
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
  const View shown = view_of(screen, cols, rows);
  if (shown.too_small) {
    if (shows_ == Shows::kNotice) return {};
    shows_ = Shows::kNotice;
    std::string out = "\x1b[0m\x1b[H\x1b[2J\x1b[?7h";
    const std::vector<std::string> lines = size_notice(cols, rows);
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\r\n") + lines[i];
    return out + "\x1b[?7l";
  }
  const int view = shown.rows, top = shown.top;
  Pen pen;
  if (shows_ == Shows::kScreen) {
    pen = Pen{shown_, cursor_x_, cursor_y_, color_, utf8_, view, top_, {}};
    pen.scroll_to(top);
    pen.draw(screen);
    if (pen.out.size() > kTryRedraw) {
      Pen whole = redraw(screen, utf8_, view, top);
      if (whole.out.size() < pen.out.size()) pen = std::move(whole);
    }
  } else {
    pen = redraw(screen, utf8_, view, top);
  }
  shows_ = Shows::kScreen;
  shown_ = pen.shown;
  cursor_x_ = pen.x;
  cursor_y_ = pen.y;
  color_ = pen.color;
  view_ = view;
  top_ = top;
  return std::move(pen.out);
}

std::string AnsiRenderer::finish(const Screen& screen) const {
  const std::string reset = "\x1b[0m\x1b[?7h\x1b[?25h";
  // The notice leaves the cursor at the end of its last line: the prompt goes on the next.
  if (shows_ != Shows::kScreen) return reset + "\r\n";
  int row = row_after_text(screen);
  // Text below the rows shown comes into sight first, in the colours of the last frame:
  // the dialogue's last line stays on the terminal above the prompt.
  Pen pen{shown_, cursor_x_, cursor_y_, color_, utf8_, view_, top_, {}};
  pen.scroll_to(std::max(top_, std::min(row, kRows) - view_ + 1));
  pen.draw_cells(screen);
  pen.out += reset;
  // Below the last row shown, a new line scrolls the text up on a terminal of as many
  // rows, or comes to a free row on a taller one.
  row = std::max(1, row - pen.top + 1);
  pen.out += row > view_ ? cursor_to(1, view_) + "\r\n" : cursor_to(1, row);
  return std::move(pen.out);
}

}  // namespace kestrane
