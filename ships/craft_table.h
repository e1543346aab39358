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

// The fields of a craft record, by their displacement from its first byte. A two-byte
// value is low byte first; the fields of the two cannon groups and of the two launchers
// stand side by side, the first group's or launcher's first: the second is at +1.
namespace field {

/// Engine output in KTU, two bytes.
inline constexpr std::uint32_t kEngineOutput = 0x27;
/// Front and rear shield strength, two bytes each.
inline constexpr std::uint32_t kFrontShield = 0x29;
inline constexpr std::uint32_t kRearShield = 0x2B;
/// Hull armour, two bytes.
inline constexpr std::uint32_t kHullArmour = 0x2F;
/// Top speed, two bytes.
inline constexpr std::uint32_t kTopSpeed = 0x33;
/// Acceleration, roll rate and pitch rate, one byte each.
inline constexpr std::uint32_t kAcceleration = 0x35;
inline constexpr std::uint32_t kRollRate = 0x3E;
inline constexpr std::uint32_t kPitchRate = 0x40;
/// Type of the guns of each cannon group: group 1's is the laser type.
inline constexpr std::uint32_t kCannonType = 0x4E;
/// A cannon byte of group 2 that only the Y-Wing's factory list and laser conversion write.
inline constexpr std::uint32_t kYWingCannonByte = 0x53;
/// First cannon setting, cannon count and second cannon setting of each cannon group.
inline constexpr std::uint32_t kFirstSetting = 0x56;
inline constexpr std::uint32_t kCannonCount = 0x5A;
inline constexpr std::uint32_t kSecondSetting = 0x5E;
/// Type of each launcher; 0x00 where none is fitted.
inline constexpr std::uint32_t kLauncherType = 0x62;
/// The numbers of the two mount records of each launcher, and their count (2 when fitted).
inline constexpr std::uint32_t kFirstMount = 0x64;
inline constexpr std::uint32_t kSecondMount = 0x66;
inline constexpr std::uint32_t kMountCount = 0x68;
/// The mount records, 8 bytes each from the first; a launcher fills two of them.
inline constexpr std::uint32_t kMountRecords = 0x6B;
inline constexpr std::uint32_t kMountRecordSize = 8;
/// The byte of a mount record that holds its missile load.
inline constexpr std::uint32_t kMountLoad = 6;

}  // namespace field

/// Displacement of byte `b` of mount record `m` (from 0).
constexpr std::uint32_t mount_byte(int m, int b) {
  return field::kMountRecords + field::kMountRecordSize * static_cast<std::uint32_t>(m) + static_cast<std::uint32_t>(b);
}
/// Displacement of the missile load of mount record `m`.
constexpr std::uint32_t mount_load(int m) { return mount_byte(m, static_cast<int>(field::kMountLoad)); }

static_assert(mount_load(7) < kCraftRecordSize);

}  // namespace kestrane::ships
