#pragma once

#include "console/console.h"

namespace kestrane::designs {

/// The design library (main menu choice 4); returns to the main menu.
void module(Console& con);

}  // namespace kestrane::designs
