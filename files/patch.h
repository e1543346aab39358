#pragma once

#include <cstdint>

namespace kestrane::files {

/// One byte a dialogue stores in a game file: the byte, at an absolute offset from its start.
struct Patch {
  std::uint64_t offset;
  std::uint8_t byte;
  bool operator==(const Patch&) const = default;
};

}  // namespace kestrane::files
