#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/console/console.h"

namespace kestrane::designs {

/// The most designs one listing numbers (the number prompt takes two digits).
inline constexpr std::size_t kMaxListed = 99;

/// Clears the screen and lists the design files of the current directory with their
/// descriptions, numbered from 1 in directory order, 18 to a screen. Gives the names
/// listed, design n at index n - 1.
std::vector<std::string> list_designs(Console& con);

}  // namespace kestrane::designs
