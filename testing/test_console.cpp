/*
 * Drives a console from a string of keys and turns what it shows into text that tests can compare.
 * Keys pass through a byte decoder to the input, while the plain display appends its text to the
 * transcript. The row helpers spell characters and colours position for position, and a separate
 * scan looks for bytes in a face's output that a terminal would act on.
 */
#include "testing/test_console.h"

#include <cstdio>

#include "console/hex.h"

namespace kestrane::testing {

std::optional<int> StringKeys::read_key() {
  // A byte that completes no key is still consumed, and the loop goes on to the next.
  while (!pending_.empty()) {
    unsigned char byte = static_cast<unsigned char>(pending_.front());
    pending_.pop_front();
    if (auto key = bytes_.push(byte)) return key;
  }
  return std::nullopt;
}

// Members start in the order the header declares them, so transcript_ exists before the display's
// callback can append to it, and screen_ and display_ before input_ takes them.
TestConsole::TestConsole(std::string_view keys)
    : display_([this](std::string_view text) { transcript_.append(text); }),
      input_(keys_, screen_, display_),
      con_(screen_, input_) {
  screen_.set_listener(&display_);
  keys_.type(keys);
}

std::string row_text(const Screen& screen, int y) {
  std::string text;
  for (int x = 1; x <= kColumns; ++x) text.push_back(static_cast<char>(screen.cell(x, y).ch));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string row_colors(const Screen& screen, int y) {
  static const char kSteady[] = "0123456789abcdef";
  static const char kBlinking[] = "GHIJKLMNOPQRSTUV";
  std::string colors;
  for (int x = 1; x <= kColumns; ++x) {
    // Colour 4 gives 4 when steady and K when blinking; a space shows no foreground, so it gives a
    // dot.
    const Cell& c = screen.cell(x, y);
    if (c.ch == ' ')
      colors.push_back('.');
    else
      colors.push_back(((c.color & kBlink) ? kBlinking : kSteady)[c.color & 0x0F]);
  }
  colors.erase(colors.find_last_not_of('.') + 1);
  return colors;
}

std::string screen_text(const Screen& screen) {
  std::string all;
  for (int y = 1; y <= kRows; ++y) all += row_text(screen, y) + "\n";
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

std::string run(char digit, std::size_t count) { return std::string(count, digit); }

std::string in(char digit, std::string_view text) {
  std::string colors;
  for (char ch : text) colors.push_back(ch == ' ' ? '.' : digit);
  colors.erase(colors.find_last_not_of('.') + 1);
  return colors;
}

int count(std::string_view text, std::string_view part) {
  int n = 0;
  // The search resumes one character on, so overlapping matches count: "aa" stands twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string raw_control(std::string_view out, bool utf8) {
  auto at = [&](std::size_t i) {
    return "byte " + hex(static_cast<unsigned char>(out[i])) + " at " + std::to_string(i);
  };
  for (std::size_t i = 0; i < out.size();) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) {  // only CSI sequences: ESC [ parameters final
      std::size_t j = i + 1;
      if (j >= out.size() || out[j] != '[') return "a bare escape: " + at(i);
      ++j;
      while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';' || out[j] == '?')) ++j;
      if (j >= out.size() || out[j] < 0x40 || out[j] > 0x7E) return "an unfinished sequence: " + at(i);
      i = j + 1;
    } else if (b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7F)) {
      ++i;
    } else if (b < 0x80 || !utf8) {
      return at(i);
    } else {
      // Bytes from 0x80 to 0xC1 start no valid character: they are continuation bytes or would
      // begin an overlong form.
      int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      if (len == 0 || i + len > out.size()) return "bad UTF-8: " + at(i);
      unsigned cp = b & (0x7F >> len);
      for (int k = 1; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(out[i + k]);
        if ((c & 0xC0) != 0x80) return "bad UTF-8: " + at(i);
        cp = cp << 6 | (c & 0x3F);
      }
      // The bytes C2 9B are well-formed but decode to 2 << 6 | 0x1B = 0x9B, which a terminal may
      // take as CSI.
      if (cp >= 0x80 && cp < 0xA0) return "a C1 control: " + at(i);
      i += static_cast<std::size_t>(len);
    }
  }
  return "";
}

}  // namespace kestrane::testing
