#include "bench/minimum.h"

#include <algorithm>
#include <string>

#include "console/cp437.h"

namespace kestrane::bench {

namespace {

constexpr std::size_t kEscBracket = 2;  // ESC [

std::size_t digits(int n) { return std::to_string(n).size(); }

// A parameter of 1 may be left out: ESC [ C is one column right, ESC [ H the top left.
std::size_t param(int n) { return n == 1 ? 0 : digits(n); }

bool is_blank(const std::string& glyph) { return glyph == " "; }

// Whether a terminal showing `a` would look the same showing `b`: the same glyph, and
// the same colour unless it is a blank, which shows only the black background.
bool looks_alike(const Cell& a, const Cell& b, bool utf8) {
  std::string ga = glyph(a.ch, utf8), gb = glyph(b.ch, utf8);
  return ga == gb && (is_blank(ga) || a.color == b.color);
}

// The shortest colour sequence from `from` to `to` when both are known: only the
// foreground (ESC [ 3x m or ESC [ 9x m), only the blink (ESC [ 5 m, ESC [ 25 m), or both.
std::size_t color_change(int from, int to) {
  bool fg = (from & 0x0F) != (to & 0x0F);
  bool blink_on = (to & kBlink) != 0;
  bool blink = (from & kBlink) != (to & kBlink);
  if (!fg && !blink) return 0;
  std::size_t params = 0;
  if (blink) params += blink_on ? 1 : 2;
  if (fg) params += (blink ? 1 : 0) + 2;
  return kEscBracket + params + 1;
}

// The full form a first frame needs before its clear, as nothing is known of the
// terminal's attributes: reset, the first colour, black background (ESC [ 0 ; 5 ; 9x ; 40 m).
std::size_t full_color(int to) { return kEscBracket + 2 + ((to & kBlink) ? 2 : 0) + 3 + 2 + 1; }

class Mover {
 public:
  Mover(const Screen& after, bool utf8) : after_(after), utf8_(utf8) {}

  // The shortest way from the cursor at (x, y) (x 0: unknown) to (tx, ty) with one
  // sequence: CUP, CHA, VPA, CUU/CUD/CUF/CUB, CR or BS; or, on the same row to the
  // right, the unchanged cells in between written again when they need no colour change.
  std::size_t cost(int x, int y, int tx, int ty, int color) const {
    if (x == tx && y == ty) return 0;
    std::size_t best = kEscBracket + param(ty) + (tx == 1 ? 0 : 1 + digits(tx)) + 1;  // CUP
    if (tx == 1 && ty == 1) best = 3;
    if (x == 0) return best;
    if (y == ty) {
      best = std::min(best, kEscBracket + param(tx) + 1);                        // CHA
      if (tx == 1) best = std::min<std::size_t>(best, 1);                        // CR
      if (tx == x - 1) best = std::min<std::size_t>(best, 1);                    // BS
      best = std::min(best, kEscBracket + param(tx > x ? tx - x : x - tx) + 1);  // CUF, CUB
      if (tx > x) best = std::min(best, rewrite(x, tx, y, color));
    }
    if (x == tx) {
      best = std::min(best, kEscBracket + param(ty > y ? ty - y : y - ty) + 1);  // CUU, CUD
      best = std::min(best, kEscBracket + param(ty) + 1);                        // VPA
    }
    return best;
  }

 private:
  // The bytes of the cells from x to tx - 1 of row y written again; too many when one
  // of them would need a colour change.
  std::size_t rewrite(int x, int tx, int y, int color) const {
    std::size_t bytes = 0;
    for (int gx = x; gx < tx; ++gx) {
      const Cell& c = after_.cell(gx, y);
      std::string g = glyph(c.ch, utf8_);
      if (!is_blank(g) && c.color != color) return static_cast<std::size_t>(-1);
      bytes += g.size();
    }
    return bytes;
  }

  const Screen& after_;
  bool utf8_;
};

}  // namespace

Minimum minimum_frame(IdealTerminal& term, const Screen* before, const Screen& after, bool utf8) {
  Minimum m;
  Mover mover(after, utf8);
  bool first = before == nullptr;
  if (first) {
    m.clear = 4;  // ESC [ 2 J
    term = IdealTerminal{};
  }
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      const Cell& c = after.cell(x, y);
      std::string g = glyph(c.ch, utf8);
      bool changed = first ? !is_blank(g) : !looks_alike(before->cell(x, y), c, utf8);
      if (!changed) continue;
      m.moves += mover.cost(term.x, term.y, x, y, term.color);
      if (!is_blank(g)) {
        m.colors += term.color < 0 ? full_color(c.color) : color_change(term.color, c.color);
        term.color = c.color;
      }
      m.glyphs += g.size();
      term.x = std::min(x + 1, kColumns);  // line wrap off: the last column keeps the cursor
      term.y = y;
    }
  }
  // A first frame of blanks only still needs its background black before the clear (ESC [ 0 ; 40 m).
  if (term.color < 0) {
    m.colors += 7;
    term.color = kStartupColor;
  }
  m.moves += mover.cost(term.x, term.y, after.cursor_x(), after.cursor_y(), term.color);
  term.x = after.cursor_x();
  term.y = after.cursor_y();
  return m;
}

const char* minimum_rules() {
  return "The minimum is counted from the two screen models alone, in row order:\n"
         "  - a cell counts as changed when its glyph differs, or its colour where it is not a blank\n"
         "    (a blank shows only the black background); each changed cell costs its glyph's bytes\n"
         "    (UTF-8 for the PC characters beyond ASCII);\n"
         "  - a run of changed cells that does not start at the cursor costs one move, the shortest of\n"
         "    CUP, CHA, VPA, CUU/CUD/CUF/CUB (a parameter of 1 left out), CR, BS, or rewriting the\n"
         "    unchanged cells in between when none needs a colour change; after the last column the\n"
         "    cursor stays there (line wrap off);\n"
         "  - a non-blank cell whose colour differs from the one in effect costs one colour sequence:\n"
         "    ESC[3xm/ESC[9xm for the foreground, ESC[5m/ESC[25m for the blink, both in one;\n"
         "  - at the end, one move to the screen model's cursor if it is not there yet;\n"
         "  - the first frame also clears (ESC[2J) and sets its first colour in full (ESC[0;3x;40m),\n"
         "    the terminal's state being unknown; hiding the cursor while drawing is not counted.\n";
}

}  // namespace kestrane::bench
