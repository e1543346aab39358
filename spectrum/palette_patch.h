#pragma once

#include <vector>

#include "files/patch.h"

namespace kestrane::spectrum {

/// One byte to store in VGA.PAC.
using files::Patch;

/// One weapon range (0 Empire, 1 Rebel, 2 ion cannon) in one colour (0 Green to 8 Black),
/// its bytes in the order they are written.
std::vector<Patch> weapon_patch(int range, int colour);

/// One space environment (0 Blue Nebula to 5 Normal Space), backdrop and the colours after it.
std::vector<Patch> environment_patch(int environment);

}  // namespace kestrane::spectrum
