#pragma once

#include "console/console.h"

namespace kestrane::spectrum {

/// The spectrum workshop (main menu choice 3); returns to the main menu.
void spectrum(Console& con);

}  // namespace kestrane::spectrum
