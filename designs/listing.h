#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/console.h"

namespace kestrane::designs {

/// The most designs one listing numbers (the number prompt takes two digits).
inline constexpr std::size_t kMaxListed = 99;

/// Lists the design files here with their descriptions, 18 to a screen; gives the names, design n at n - 1.
std::vector<std::string> list_designs(Console& con);

}  // namespace kestrane::designs
