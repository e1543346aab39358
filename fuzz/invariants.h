#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fixture.h"

// What a session may do to the game directory, stated here once from the game's file
// layouts: which bytes of which file a dialogue may change, to what, and which files
// may appear. Everything else must be as the fixture left it.

namespace kestrane::fuzz {

/// Offsets `first` to `last` of a file, both included.
struct Range {
  std::uint64_t first;
  std::uint64_t last;
};

/// The overlay's length, and its craft table: the only bytes a restore, a design load or the workshop changes.
inline constexpr std::uint64_t kOverlaySize = 0x2C800;
inline constexpr Range kCraftTable = {0x2B920, 0x2C7FF};
inline constexpr std::size_t kCraftTableSize = 0xEE0;

/// The palette's colour levels that the spectrum workshop writes: three weapon groups,
/// then the space backdrop and the eight colours after it.
inline constexpr Range kPaletteWrites[] = {{0x180, 0x1AF}, {0x225, 0x23F}};
/// The shortest palette that holds them all: a shorter one is never written.
inline constexpr std::uint64_t kPaletteMinSize = 0x240;

/// The shortest pilot file that holds every field the records office writes: a shorter one is never written.
inline constexpr std::uint64_t kMinPilotSize = 0x2F4;

/// The faults found in the game directory `dir` after a session that began with the
/// entries of `variant` in it; empty when there are none.
std::vector<std::string> check_game_dir(const std::string& dir, const Variant& variant);

}  // namespace kestrane::fuzz
