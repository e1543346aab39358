#pragma once

#include <cstdint>
#include <string>

#include "console/report.h"

namespace kestrane {

/// The game's part of the report: each of the game's files there is with its size and,
/// where the size is an edition's, what it is; where each flight file keeps its ship
/// table; how many pilots and designs there are; and which flight file each of the
/// game's programs starts it with.
void report_game(Report& report);

/// `n` with a comma between each three digits: 250,282.
std::string with_commas(std::uint64_t n);

}  // namespace kestrane
