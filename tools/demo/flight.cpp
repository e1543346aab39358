#include "ships/craft_table.h"
#include "ships/crafts.h"
#include "tools/demo/demo.h"

namespace kestrane::demo {

// A flight file of `size` bytes, all zero but the eight craft, which stand at their
// factory values `displacement` bytes from where the disks' FLIGHT.OVL keeps them.
Bytes flight_file(std::size_t size, std::ptrdiff_t displacement) {
  Bytes file(size, 0);
  for (const ships::Craft& craft : ships::crafts())
    for (const ships::Patch& p : craft.factory)
      file[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.offset) + displacement)] = p.byte;
  return file;
}

Bytes flight_overlay() { return flight_file(kFlightOvlSize, 0); }

Bytes b_wing_flight_overlay() { return flight_file(kBFlightOvlSize, kBFlightOvlTable); }

}  // namespace kestrane::demo
