#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The read-only report of what the game's files hold: sections of fact lines, one fact
// a line, each naming what it is about, so that two reports compare with diff and a line
// that grep finds reads alone.

namespace kestrane {

/// A palette colour as VGA takes it: red, green and blue levels from 0 to 63.
struct Rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb6&) const = default;
};

/// How a report may show colours: not at all (a pipe or a file), in the terminal's 256
/// colours, or in 24-bit colour.
enum class SwatchStyle { kNone, k256, kTrueColor };

/// A 6-bit VGA level as an 8-bit one: 0 stays 0, 63 becomes 255.
std::uint8_t level8(std::uint8_t level6);
/// The xterm 256-colour index nearest `c` (from the colour cube and the greys).
int nearest_256(Rgb6 c);

/// The report as it is written: sections and facts appended to a text. Control bytes of
/// the names and values given come out as "?".
class Report {
 public:
  explicit Report(SwatchStyle swatches = SwatchStyle::kNone) : swatches_(swatches) {}

  /// A section: a line holding only `name` (a file's name as the directory holds it).
  void section(std::string_view name);
  /// A fact line, "<mark> <field>: <value>", `field` naming its subject too ("X-Wing
  /// laser colour"); the mark is "*" where `differs`, else a space.
  void fact(std::string_view field, std::string_view value, bool differs = false);
  /// A fact line that ends with `shades` drawn as swatches, when the output shows colours.
  void fact(std::string_view field, std::string_view value, bool differs, std::span<const Rgb6> shades);
  /// Why the section's file could not be read, on one line; the report fails.
  void trouble(std::string_view why);

  const std::string& text() const { return text_; }
  /// 0, or 1 once any file could not be read.
  int status() const { return status_; }
  /// How many fact lines are marked as differing from the normal value.
  int marked() const { return marked_; }

 private:
  std::string swatch(Rgb6 c) const;

  SwatchStyle swatches_;
  std::string text_;
  int status_ = 0;
  int marked_ = 0;
};

}  // namespace kestrane
