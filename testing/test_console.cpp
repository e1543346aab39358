#include "testing/test_console.h"

namespace kestrane::testing {

std::optional<int> StringKeys::read_key() {
  while (!pending_.empty()) {
    unsigned char byte = static_cast<unsigned char>(pending_.front());
    pending_.pop_front();
    if (auto key = bytes_.push(byte)) return key;
  }
  return std::nullopt;
}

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
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace kestrane::testing
