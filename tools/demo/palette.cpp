#include "tools/demo/demo.h"

namespace kestrane::demo {

Bytes palette() { return Bytes(0x300, 0); }

}  // namespace kestrane::demo
