#include "tools/demo/demo.h"

namespace kestrane::demo {

std::vector<std::pair<std::string, Bytes>> pilots() { return {}; }

}  // namespace kestrane::demo
