#pragma once

#include <cstdint>
#include <string>

#include "testing/game_dir.h"

// Design files as the tests make them: a craft table of 3808 bytes, then a description
// field of 64 bytes holding the description and zeros after it.

namespace kestrane::testing {

/// A design file of craft table `table` and `description` (64 characters at most).
inline Bytes design_file(const Bytes& table, const std::string& description) {
  Bytes d = table;
  d.insert(d.end(), description.begin(), description.end());
  d.resize(3808 + 64, 0);
  return d;
}

/// A design file of a random craft table from `seed` and `description`.
inline Bytes design_with(std::uint32_t seed, const std::string& description) {
  return design_file(random_bytes(3808, seed), description);
}

}  // namespace kestrane::testing
