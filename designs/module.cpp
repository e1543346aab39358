#include "designs/module.h"

namespace kestrane::designs {

void module(Console&) {}

}  // namespace kestrane::designs
