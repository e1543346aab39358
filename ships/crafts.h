#pragma once

#include <span>

#include "ships/craft.h"

namespace kestrane::ships {

/// The eight craft of the ship menu, in its order (entry 1 first).
std::span<const Craft> crafts();

}  // namespace kestrane::ships
