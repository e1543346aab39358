#include "ships/craft_table.h"
#include "ships/crafts.h"
#include "tools/demo/demo.h"

namespace kestrane::demo {

// The overlay up to the end of the craft table, all zero but the eight craft, which
// stand at their factory values.
Bytes flight_overlay() {
  Bytes overlay(ships::kCraftTableEnd, 0);
  for (const ships::Craft& craft : ships::crafts())
    for (const ships::Patch& p : craft.factory) overlay[p.offset] = p.byte;
  return overlay;
}

}  // namespace kestrane::demo
