#pragma once

#include <array>
#include <cstdint>

// The colours the spectrum workshop writes into VGA.PAC. Each palette colour there is
// three bytes, red, green and blue, each a VGA level from 0 to 63.

namespace kestrane::spectrum {

using u8 = std::uint8_t;

/// The nine weapon colours of the colour menus, indexed by menu number minus one.
enum Colour { kGreen, kOrange, kBlue, kRed, kYellow, kDarkBlue, kWhite, kPurple, kBlack };
/// Their names, as the colour menus list them.
inline constexpr std::array<const char*, 9> colour_names = {"Green",     "Orange", "Blue",   "Red",  "Yellow",
                                                            "Dark Blue", "White",  "Purple", "Black"};

// Table N holds byte N-1 of every colour's run of six shades: shade s is the entries
// of tables 3s-2, 3s-1 and 3s (red, green, blue).
//                                  Green Orange Blue Red Yellow DkBlue White Purple Black
inline constexpr std::array<u8, 9> color1 = {58, 58, 44, 63, 63, 21, 63, 60, 0};
inline constexpr std::array<u8, 9> color2 = {63, 38, 60, 17, 63, 21, 63, 44, 0};
inline constexpr std::array<u8, 9> color3 = {11, 0, 63, 17, 21, 40, 63, 63, 0};
inline constexpr std::array<u8, 9> color4 = {37, 58, 25, 60, 52, 17, 63, 56, 0};
inline constexpr std::array<u8, 9> color5 = {60, 24, 56, 17, 52, 17, 63, 25, 0};
inline constexpr std::array<u8, 9> color6 = {10, 0, 63, 17, 18, 39, 63, 63, 0};
inline constexpr std::array<u8, 9> color7 = {18, 58, 7, 58, 47, 16, 63, 51, 0};
inline constexpr std::array<u8, 9> color8 = {58, 15, 51, 16, 47, 16, 63, 7, 0};
inline constexpr std::array<u8, 9> color9 = {10, 0, 63, 16, 16, 38, 63, 63, 0};
inline constexpr std::array<u8, 9> color10 = {9, 52, 3, 57, 40, 14, 63, 35, 0};
inline constexpr std::array<u8, 9> color11 = {44, 14, 35, 8, 40, 14, 63, 3, 0};
inline constexpr std::array<u8, 9> color12 = {12, 0, 56, 8, 8, 37, 63, 56, 0};
inline constexpr std::array<u8, 9> color13 = {8, 47, 1, 54, 36, 13, 62, 22, 0};
inline constexpr std::array<u8, 9> color14 = {31, 12, 22, 8, 36, 13, 62, 1, 0};
inline constexpr std::array<u8, 9> color15 = {15, 0, 50, 8, 7, 34, 62, 50, 0};
inline constexpr std::array<u8, 9> color16 = {7, 46, 0, 52, 35, 12, 61, 10, 0};
inline constexpr std::array<u8, 9> color17 = {30, 11, 10, 7, 35, 12, 61, 0, 0};
inline constexpr std::array<u8, 9> color18 = {14, 0, 44, 7, 7, 33, 61, 12, 0};

/// The colour tables in order: `colors[N - 1]` is table N.
inline constexpr std::array<const std::array<u8, 9>*, 18> colors = {
    &color1,  &color2,  &color3,  &color4,  &color5,  &color6,  &color7,  &color8,  &color9,
    &color10, &color11, &color12, &color13, &color14, &color15, &color16, &color17, &color18,
};

/// A run of weapon-fire colours in VGA.PAC: table N goes to `offset + N - 1`.
struct WeaponRange {
  std::uint64_t offset;
  int bytes;
  const char* name;     ///< the weapons it colours
  Colour normal;        ///< the colour its menu calls normal
  const char* heading;  ///< its colour menu's heading, up to the words on the normal colour
};

/// The three weapon groups, by tool menu number minus one.
inline constexpr std::array<WeaponRange, 3> weapon_ranges = {{
    {.offset = 0x180,
     .bytes = 15,
     .name = "Empire lasers",
     .normal = kGreen,
     .heading = "\n\r AVAILABLE COLORS FOR THE EMPIRE LASERS "},
    {.offset = 0x18F,
     .bytes = 15,
     .name = "Rebel lasers and concussion missiles",
     .normal = kOrange,
     .heading = "\n\r AVAILABLE COLORS FOR THE REBEL LASERS / CONCUSSION MISSILES\n\r "},
    {.offset = 0x19E,
     .bytes = 18,
     .name = "ion cannon and proton torpedoes",
     .normal = kBlue,
     .heading = "\n\r AVAILABLE COLORS FOR THE ION CANNON / PROTON TORPEDOES\n\r "},
}};

/// The space backdrop's colour, and the eight colours after it.
inline constexpr std::uint64_t kEnvironmentOffset = 0x225;
inline constexpr std::uint64_t kEnvironmentEnd = 0x240;

/// The eight colours after the backdrop's in ordinary space.
inline constexpr std::array<u8, 24> normspace = {9,  11, 20, 11, 12, 23, 13, 13, 27, 15, 15, 31,
                                                 19, 19, 34, 24, 24, 37, 30, 30, 40, 37, 37, 44};

/// One space environment: the backdrop's colour, then `normspace` or zeros.
struct Environment {
  std::array<u8, 3> colour;
  bool normspace;
  const char* name;  ///< as the environment menu lists it
};

/// The six environments, by environment menu number minus one.
inline constexpr std::array<Environment, 6> environments = {{
    {.colour = {33, 25, 53}, .normspace = true, .name = "Blue Nebula"},
    {.colour = {18, 5, 5}, .normspace = true, .name = "Red Gas Cloud"},
    {.colour = {9, 9, 9}, .normspace = true, .name = "Gray Dust Cloud"},
    {.colour = {0, 0, 0}, .normspace = false, .name = "Black Hole"},
    {.colour = {63, 63, 63}, .normspace = false, .name = "Antimatter Zone"},
    {.colour = {0, 0, 0}, .normspace = true, .name = "Normal Space"},
}};
inline constexpr int kNormalSpace = 5;

/// The shortest VGA.PAC that holds every colour the workshop writes.
inline constexpr std::uint64_t kPaletteMinSize = kEnvironmentEnd;

}  // namespace kestrane::spectrum
