#pragma once

#include <string_view>

// The names of the game's files as the game spells them. Every lookup takes them whatever
// the case of their letters (find, list), as DOS did.

namespace kestrane::files {

/// The flight overlay: the ship workshop patches its craft table, the design library copies it.
inline constexpr std::string_view kFlightOvl = "FLIGHT.OVL";
/// The player's pristine copy of the flight overlay, which the ship workshop copies back.
inline constexpr std::string_view kFlightOri = "FLIGHT.ORI";
/// The flight overlay of the game's CD edition, which the ship workshop does not modify.
inline constexpr std::string_view kCdFlightOvl = "BFLIGHT.OVL";
/// The palette: the spectrum workshop recolours weapon fire and space in it.
inline constexpr std::string_view kVgaPac = "VGA.PAC";
/// The player's pristine copy of the palette, which the spectrum workshop copies back.
inline constexpr std::string_view kVgaOri = "VGA.ORI";
/// What the name of a pilot file ends in: the pilot's last name comes before it.
inline constexpr std::string_view kPilotExtension = ".PLT";
/// What the name of a design file ends in, as the design library saves it.
inline constexpr std::string_view kDesignExtension = ".kvd";

}  // namespace kestrane::files
