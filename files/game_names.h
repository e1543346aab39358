#pragma once

#include <array>
#include <string_view>

// The names of the game's files as the game spells them. Every lookup takes them whatever
// the case of their letters (find, list), as DOS did.

namespace kestrane::files {

/// The flight overlay that XWING.EXE starts the game with: the ship workshop patches its
/// craft table, the design library copies it.
inline constexpr std::string_view kFlightOvl = "FLIGHT.OVL";
/// The player's pristine copy of the flight overlay, which the ship workshop copies back.
inline constexpr std::string_view kFlightOri = "FLIGHT.ORI";
/// The flight overlay that BWING.EXE starts the game with once the B-Wing disk is installed
/// (and the only one of the CD edition); its pristine copy.
inline constexpr std::string_view kBFlightOvl = "BFLIGHT.OVL";
inline constexpr std::string_view kBFlightOri = "BFLIGHT.ORI";

/// A game file that is changed in place, and the player's pristine copy of it.
struct LiveAndPristine {
  std::string_view live;
  std::string_view pristine;
};
/// The flight files the game runs, in the order the tools take them.
inline constexpr std::array<LiveAndPristine, 2> kFlightFiles = {{{kFlightOvl, kFlightOri}, {kBFlightOvl, kBFlightOri}}};
/// The palette: the spectrum workshop recolours weapon fire and space in it.
inline constexpr std::string_view kVgaPac = "VGA.PAC";
/// The player's pristine copy of the palette, which the spectrum workshop copies back.
inline constexpr std::string_view kVgaOri = "VGA.ORI";
/// What the name of a pilot file ends in: the pilot's last name comes before it.
inline constexpr std::string_view kPilotExtension = ".PLT";
/// What the name of a design file ends in, as the design library saves it.
inline constexpr std::string_view kDesignExtension = ".kvd";

}  // namespace kestrane::files
