#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fixture.h"

namespace kestrane::fuzz {

/// What one session did: the directory it ran in, the faults found, the dialogue as a
/// piped run shows it, and whether the program ended by itself rather than by the end
/// of its input.
struct SessionResult {
  const Variant* variant = nullptr;
  std::vector<std::string> faults;
  std::string transcript;
  bool program_ended = false;
};

/// Runs one whole session in `dir`: the first byte of `input` chooses the game directory
/// it starts from (chosen_variant), made afresh, and the rest is its standard input: the
/// main menu and every tool it leads to, until the input ends or the program does. Then
/// checks what the session left in the directory.
SessionResult run_session(SessionDir& dir, std::span<const std::uint8_t> input);

}  // namespace kestrane::fuzz
