#pragma once

#include <span>

namespace kestrane {

/// The whole program from its command line (without the program's name): the menu, or
/// what an option asks for. Gives the exit status.
int run_kestrane(std::span<const char* const> args);

}  // namespace kestrane
