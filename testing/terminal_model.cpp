/*
 * Plays the bytes sent to a terminal into a grid of cells, then compares that grid with the screen
 * model. Feeding splits the bytes into characters, controls and sequences, and stops at the first
 * it rejects. The cursor, the colours in effect and a pending wrap hold from one feed to the next.
 * A line feed away from column 1 leaves the column unknown, and text or a sideways move is then an
 * error until the column is set anew.
 */
#include "testing/terminal_model.h"

#include <algorithm>

#include "console/cp437.h"

namespace kestrane::testing {

namespace {

constexpr char kColumnUnknown[] = "a move or text from the column a line feed left unknown";

bool fail(std::string* err, const char* what, std::size_t at) {
  *err = std::string(what) + " at byte " + std::to_string(at);
  return false;
}

}  // namespace

bool TerminalModel::feed(std::string_view bytes, std::string* err) {
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
      reverse_index();
      i += 2;
    } else if (b == 0x1b) {
      // Parameters run to the first byte from 0x40 to 0x7e: in ESC [ 2 J the scan passes 2 and
      // stops at J. A sequence must lie whole within one call.
      std::size_t end = i + 2;
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return fail(err, "ESC without [ or M", i);
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
      if (end >= bytes.size()) return fail(err, "a sequence cut short", i);
      if (const char* fault = csi(bytes.substr(i + 2, end - i - 2), bytes[end])) return fail(err, fault, i);
      i = end + 1;
    } else if (b == '\r') {
      x_ = 1;
      column_known_ = true;
      pending_wrap_ = false;
      ++i;
    } else if (b == '\b') {
      if (!column_known_) return fail(err, kColumnUnknown, i);
      x_ = std::max(1, x_ - 1);
      pending_wrap_ = false;
      ++i;
    } else if (b == '\n') {
      // Whether a line feed also returns the carriage is up to the terminal's settings (onlcr).
      if (x_ != 1) column_known_ = false;
      line_feed();
      ++i;
    } else if (b < 0x20 || b == 0x7f) {
      return fail(err, "a control byte", i);
    } else {
      if (!column_known_) return fail(err, kColumnUnknown, i);
      std::size_t len = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
      print(std::string(bytes.substr(i, len)));
      i += len;
    }
  }
  return true;
}

std::string TerminalModel::differences(const Screen& s, bool utf8, int top) const {
  // The model's colours count blue as 1 and red as 4, SGR the other way round, so 1 maps to 34 and
  // 4 to 31; from 8 on come the bright codes, 12 giving 91.
  static const int kFg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  // With 24 rows and top 2, rows 2 to 25 of the model are compared; the terminal's rows past the
  // model's last are not.
  for (int y = 1; y <= std::min(rows_, kRows - top + 1); ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      const Cell& shown = cells_[y - 1][x - 1];
      const kestrane::Cell& want = s.cell(x, y + top - 1);
      std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
      if (shown.glyph != glyph(want.ch, utf8)) return "glyph \"" + shown.glyph + "\"" + where;
      if (shown.bg != 40) return "background " + std::to_string(shown.bg) + where;
      if (shown.glyph == " ") continue;
      if (shown.fg != kFg[want.color & 15] || shown.blink != ((want.color & kBlink) != 0)) return "colour" + where;
    }
  }
  if (!column_known_) return "cursor column left unknown by a line feed";
  if (x_ != s.cursor_x() || y_ != s.cursor_y() - top + 1)
    return "cursor at " + std::to_string(x_) + "," + std::to_string(y_);
  if (!cursor_shown_) return "cursor hidden";
  return "";
}

std::string TerminalModel::row_text(int y) const {
  std::string text;
  for (const Cell& c : cells_[y - 1]) text += c.glyph;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void TerminalModel::line_feed() {
  pending_wrap_ = false;
  if (y_ < rows_) {
    ++y_;
    return;
  }
  // The text moves up; the new row is blank in the background in effect.
  std::move(cells_.begin() + 1, cells_.begin() + rows_, cells_.begin());
  cells_[rows_ - 1].fill(Cell{" ", fg_, bg_, false});
  ++scrolled_;
}

void TerminalModel::reverse_index() {
  pending_wrap_ = false;
  if (y_ > 1) {
    --y_;
    return;
  }
  // Moved from the bottom up, since each row lands on the one below, which must have been moved
  // away first.
  std::move_backward(cells_.begin(), cells_.begin() + rows_ - 1, cells_.begin() + rows_);
  cells_[0].fill(Cell{" ", fg_, bg_, false});
  --scrolled_;
}

void TerminalModel::print(const std::string& g) {
  // A character in column 80 leaves the cursor there; only the next one wraps, so a full last row
  // does not scroll by itself.
  if (pending_wrap_) {
    x_ = 1;
    line_feed();
    wrapped_ = true;
  }
  cells_[y_ - 1][x_ - 1] = Cell{g, fg_, bg_, blink_};
  if (x_ < kColumns)
    ++x_;
  else if (wrap_)
    pending_wrap_ = true;
}

const char* TerminalModel::csi(std::string_view params, char final) {
  constexpr const char* kUnknown = "an unknown sequence";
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
  // A missing or zero parameter counts as 1: ESC [ H goes to 1,1 and ESC [ A moves up one row.
  auto n = [&](std::size_t i) { return i < p.size() && p[i] > 0 ? p[i] : 1; };
  pending_wrap_ = false;
  if (priv) {
    if (p.size() != 1 || (final != 'h' && final != 'l')) return kUnknown;
    if (p[0] == 7)
      wrap_ = final == 'h';
    else if (p[0] == 25)
      cursor_shown_ = final == 'h';
    else
      return kUnknown;
    return nullptr;
  }
  bool one = p.size() == 1;
  // Up and down keep the column, so they are allowed while it is unknown; left and right start
  // from it and are not.
  if ((final == 'C' || final == 'D') && !column_known_) return kColumnUnknown;
  if (final == 'H' || final == 'G') column_known_ = true;
  switch (final) {
    case 'H':
      y_ = std::min(n(0), rows_);
      x_ = std::min(n(1), kColumns);
      return p.size() <= 2 ? nullptr : kUnknown;
    case 'G': x_ = std::min(n(0), kColumns); return one ? nullptr : kUnknown;
    case 'A': y_ = std::max(1, y_ - n(0)); return one ? nullptr : kUnknown;
    case 'B': y_ = std::min(rows_, y_ + n(0)); return one ? nullptr : kUnknown;
    case 'C': x_ = std::min(kColumns, x_ + n(0)); return one ? nullptr : kUnknown;
    case 'D': x_ = std::max(1, x_ - n(0)); return one ? nullptr : kUnknown;
    case 'J':
      if (!one || p[0] != 2) return kUnknown;
      // Cleared cells take the background in effect, so a clear before any SGR 40 shows as a wrong
      // background in differences.
      for (auto& row : cells_) row.fill(Cell{" ", fg_, bg_, false});
      return nullptr;
    case 'm':
      // Codes apply from left to right: 0;40;91 resets, then sets black and bright red. The reset
      // alone leaves background 49, which differences does not accept as black.
      for (int v : p) {
        if (v == 0)
          fg_ = 39, bg_ = 49, blink_ = false;
        else if (v == 5)
          blink_ = true;
        else if (v == 25)
          blink_ = false;
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
          fg_ = v;
        else if (v == 40)
          bg_ = 40;
        else
          return kUnknown;
      }
      return nullptr;
    default: return kUnknown;
  }
}

}  // namespace kestrane::testing
