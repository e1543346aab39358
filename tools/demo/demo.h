#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stand-in game files for trying Kestrane out: made up, of the right sizes and
// layout, not the game's own.

namespace kestrane::demo {

using Bytes = std::vector<std::uint8_t>;

/// FLIGHT.OVL as the workshop expects it: the eight craft at their factory values.
Bytes flight_overlay();
/// VGA.PAC with the weapon and space colours the game starts with.
Bytes palette();
/// Pilot files, by name.
std::vector<std::pair<std::string, Bytes>> pilots();
/// Ship design files, by name.
std::vector<std::pair<std::string, Bytes>> designs();

}  // namespace kestrane::demo
