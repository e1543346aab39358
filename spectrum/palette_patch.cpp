/*
 * Turns a menu choice into the single-byte writes that carry it out, a list that can be stored in
 * the palette or compared with it.
 */
#include "spectrum/palette_patch.h"

#include "spectrum/palette_tables.h"

namespace kestrane::spectrum {

std::vector<Patch> weapon_patch(int range, int colour) {
  const WeaponRange& r = weapon_ranges.at(static_cast<std::size_t>(range));
  std::vector<Patch> patch;
  // With 15 bytes a range stops at table 15, five shades; 18 bytes take the sixth.
  for (int n = 0; n < r.bytes; ++n) {
    const auto& table = *colors.at(static_cast<std::size_t>(n));
    patch.push_back({r.offset + static_cast<std::uint64_t>(n), table.at(static_cast<std::size_t>(colour))});
  }
  return patch;
}

std::vector<Patch> environment_patch(int environment) {
  const Environment& e = environments.at(static_cast<std::size_t>(environment));
  std::vector<Patch> patch;
  std::uint64_t offset = kEnvironmentOffset;
  for (u8 level : e.colour) patch.push_back({offset++, level});
  for (u8 level : normspace) patch.push_back({offset++, e.normspace ? level : u8{0}});
  return patch;
}

}  // namespace kestrane::spectrum
