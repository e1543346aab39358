#include "console/report.h"

#include <array>

namespace kestrane {

namespace {

// The levels of each axis of the xterm colour cube (indexes 16 to 231).
constexpr std::array<int, 6> kCube = {0, 95, 135, 175, 215, 255};

int distance(int r, int g, int b, int r2, int g2, int b2) {
  return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

// What the report writes of a name or a value from the game's files: never a control
// byte, which could move the cursor or fake a line of its own.
std::string clean(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace

std::uint8_t level8(std::uint8_t level6) {
  int v = level6 > 63 ? 63 : level6;
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

int nearest_256(Rgb6 c) {
  const int r = level8(c.r), g = level8(c.g), b = level8(c.b);
  int best = 16, best_distance = -1;
  auto consider = [&](int index, int r2, int g2, int b2) {
    int d = distance(r, g, b, r2, g2, b2);
    if (best_distance < 0 || d < best_distance) {
      best = index;
      best_distance = d;
    }
  };
  // Indexes 0 to 15 are the terminal's own and may look like anything: never chosen.
  for (int i = 0; i < 216; ++i)
    consider(16 + i, kCube[static_cast<std::size_t>(i / 36)], kCube[static_cast<std::size_t>(i / 6 % 6)],
             kCube[static_cast<std::size_t>(i % 6)]);
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

void Report::section(std::string_view name) {
  text_ += clean(name);
  text_ += '\n';
}

void Report::fact(std::string_view field, std::string_view value, bool differs) { fact(field, value, differs, {}); }

void Report::fact(std::string_view field, std::string_view value, bool differs, std::span<const Rgb6> shades) {
  text_ += differs ? '*' : ' ';
  if (differs) ++marked_;
  text_ += ' ';
  text_ += clean(field);
  text_ += ": ";
  text_ += clean(value);
  if (swatches_ != SwatchStyle::kNone && !shades.empty()) {
    text_ += ' ';
    for (Rgb6 c : shades) text_ += swatch(c);
    text_ += "\x1b[0m";
  }
  text_ += '\n';
}

void Report::trouble(std::string_view why) {
  text_ += "! ";
  text_ += clean(why);
  text_ += '\n';
  status_ = 1;
}

std::string Report::swatch(Rgb6 c) const {
  // Two blanks on the colour's background: a square on most terminal fonts.
  if (swatches_ == SwatchStyle::kTrueColor)
    return "\x1b[48;2;" + std::to_string(level8(c.r)) + ";" + std::to_string(level8(c.g)) + ";" +
           std::to_string(level8(c.b)) + "m  ";
  return "\x1b[48;5;" + std::to_string(nearest_256(c)) + "m  ";
}

}  // namespace kestrane
