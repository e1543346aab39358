#pragma once

#include <string>
#include <vector>

#include "files/game_files.h"

namespace kestrane::spectrum {

/// The bytes to store in VGA.PAC, in the order they are written.
using Patch = std::vector<files::WriteRecord>;

/// One weapon range (0 Empire, 1 Rebel, 2 ion cannon) in one colour (0 Green to 8 Black).
Patch weapon_patch(int range, int colour);

/// One space environment (0 Blue Nebula to 5 Normal Space), backdrop and the colours after it.
Patch environment_patch(int environment);

/// Stores `patch` one byte at a time, stopping at the first write that fails.
bool apply(files::GameFile& file, const Patch& patch, std::string* err);

}  // namespace kestrane::spectrum
