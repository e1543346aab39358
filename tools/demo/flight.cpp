#include "tools/demo/demo.h"

namespace kestrane::demo {

// The overlay up to the end of the craft table, all zero.
Bytes flight_overlay() { return Bytes(0x2C800, 0); }

}  // namespace kestrane::demo
