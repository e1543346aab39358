#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Stand-in game files for trying Kestrane out: made up, of the right sizes and
// layout, not the game's own.

namespace kestrane::demo {

using Bytes = std::vector<std::uint8_t>;

/// The sizes of FLIGHT.OVL on the game's disks and of the B-Wing disk's BFLIGHT.OVL, and how
/// far the latter's craft table lies from where the former keeps it.
inline constexpr std::size_t kFlightOvlSize = 250282;
inline constexpr std::size_t kBFlightOvlSize = 253292;
inline constexpr std::ptrdiff_t kBFlightOvlTable = 0xA30;

/// The size of VGA.PAC, the same in every edition.
inline constexpr std::size_t kPaletteSize = 577;

/// FLIGHT.OVL as the disks have it, of their size: the eight craft at their factory values.
Bytes flight_overlay();
/// BFLIGHT.OVL as the B-Wing disk has it, of its size, the craft table further on.
Bytes b_wing_flight_overlay();
/// VGA.PAC with the weapon and space colours the game starts with.
Bytes palette();
/// Pilot files, by name.
std::vector<std::pair<std::string, Bytes>> pilots();
/// Ship design files, by name.
std::vector<std::pair<std::string, Bytes>> designs();

}  // namespace kestrane::demo
