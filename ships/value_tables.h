#pragma once

#include <array>
#include <cstdint>

// The values the ship workshop writes into FLIGHT.OVL, indexed directly by a menu
// answer. A 16-bit quantity is a pair of tables, low byte and high byte (suffix 2),
// written low byte first at two consecutive offsets.

namespace kestrane::ships {

using u8 = std::uint8_t;

/// Weapon code of a craft's guns: 1 orange, 2 green, 3 the ion cannon.
inline constexpr std::array<u8, 4> laser = {0x12, 0x12, 0x14, 0x16};
/// Missile launcher type: 1 proton torpedo, 2 concussion missile.
inline constexpr std::array<u8, 3> torp = {0x18, 0x18, 0x19};

/// The numbers 0 to 24: missile loads, rates, small constants and mission numbers.
inline constexpr std::array<u8, 25> mission = [] {
  std::array<u8, 25> m{};
  for (int i = 0; i < 25; ++i) m[static_cast<std::size_t>(i)] = static_cast<u8>(i);
  return m;
}();

/// Engine output in KTU: 100 to 500.
inline constexpr std::array<u8, 10> ktu = {0x00, 0x64, 0x96, 0xC8, 0xFA, 0x2C, 0x5E, 0x90, 0xC2, 0xF4};
/// The high bytes of `ktu`.
inline constexpr std::array<u8, 10> ktu2 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01};

/// Hull armour; entries 7 to 9 only the factory lists reach.
inline constexpr std::array<u8, 10> armor = {0x00, 0xDC, 0x34, 0x68, 0x82, 0x4C, 0x10, 0xE8, 0xD6, 0xB8};
/// The high bytes of `armor`.
inline constexpr std::array<u8, 10> armor2 = {0x00, 0x05, 0x08, 0x10, 0x14, 0x1D, 0x27, 0x03, 0x06, 0x0B};

/// Shield strength, 50 times the SBD figure; front and rear alike.
inline constexpr std::array<u8, 7> shield = {0x00, 0xC4, 0xA6, 0x88, 0x4C, 0x10, 0x98};
/// The high bytes of `shield`.
inline constexpr std::array<u8, 7> shield2 = {0x00, 0x09, 0x0E, 0x13, 0x1D, 0x27, 0x3A};

/// Top speed, 70 to 144 MGLT.
inline constexpr std::array<u8, 7> speed = {0x9E, 0xB4, 0xC8, 0xE1, 0xFA, 0x0E, 0x45};
/// The high bytes of `speed`.
inline constexpr std::array<u8, 7> speed2 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01};

/// Rate of roll, choices 1 to 6.
inline constexpr std::array<u8, 7> roll = {0x00, 0x10, 0x1C, 0x2C, 0x30, 0x32, 0x3C};
/// Rate of pitch, choices 1 to 7.
inline constexpr std::array<u8, 8> pitch = {0x00, 0x0D, 0x0F, 0x11, 0x12, 0x14, 0x16, 0x32};

}  // namespace kestrane::ships
