#include "spectrum/palette_patch.h"
#include "spectrum/palette_tables.h"
#include "tools/demo/demo.h"

namespace kestrane::demo {

// A palette of the size every edition's VGA.PAC has, black but for the weapon fire and
// the space colours, which are at the colours the workshop's menus call normal.
Bytes palette() {
  Bytes pac(kPaletteSize, 0);
  using namespace kestrane::spectrum;
  for (const std::vector<Patch>& patch :
       {weapon_patch(0, kGreen), weapon_patch(1, kOrange), weapon_patch(2, kBlue), environment_patch(kNormalSpace)})
    for (const auto& [offset, byte] : patch) pac.at(offset) = byte;
  return pac;
}

}  // namespace kestrane::demo
