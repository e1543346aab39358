#pragma once

#include <cstdint>

// Where FLIGHT.OVL keeps the craft: 17 records of 224 bytes from 0x2B920, the block
// the workshop patches field by field and the design library copies whole.

namespace kestrane::ships {

inline constexpr std::uint64_t kCraftTableOffset = 0x2B920;
inline constexpr std::uint64_t kCraftRecordSize = 0xE0;
inline constexpr int kCraftRecords = 17;
inline constexpr std::uint64_t kCraftTableSize = kCraftRecordSize * kCraftRecords;  // 3808
/// A FLIGHT.OVL shorter than this does not hold the whole table.
inline constexpr std::uint64_t kCraftTableEnd = kCraftTableOffset + kCraftTableSize;  // 0x2C800

/// First byte of craft record `r`.
constexpr std::uint64_t record_base(int r) {
  return kCraftTableOffset + kCraftRecordSize * static_cast<std::uint64_t>(r);
}

static_assert(kCraftTableSize == 3808 && kCraftTableEnd == 0x2C800);

}  // namespace kestrane::ships
