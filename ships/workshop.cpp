#include "ships/workshop.h"

namespace kestrane::ships {

void workshop(Console&) {}

}  // namespace kestrane::ships
