#pragma once

#include "console/console.h"

namespace kestrane::ships {

/// The ship workshop (main menu choice 2); returns to the main menu.
void workshop(Console& con);

}  // namespace kestrane::ships
