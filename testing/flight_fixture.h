#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "files/file_hooks.h"
#include "testing/fixtures.h"

// Flight files as the game's editions hold them, for the tests of every tool that finds
// the craft table by what it holds: seeded random bytes with each craft's factory values,
// the game's own figures, at the table's place.

namespace kestrane::testing {

/// Writes to a flight file, in the order they are made.
using Writes = std::vector<files::WriteRecord>;

/// A fixture overlay a little longer than the craft table, so writes past it show too.
inline constexpr std::size_t kFixtureSize = 0x2C800 + 0x123;

/// The sizes of the flight files of the game's editions: the disks' FLIGHT.OVL, the digital
/// edition's, the B-Wing disk's BFLIGHT.OVL and the CD edition's.
inline constexpr std::size_t kDisksFlightSize = 250282, kDigitalFlightSize = 250266, kBWingFlightSize = 253292,
                             kCdFlightSize = 258366;
/// How far the B-Wing disk's BFLIGHT.OVL keeps its craft table from the disks' FLIGHT.OVL.
inline constexpr std::int64_t kBWingTable = 0xA30;

/// Single-byte writes of value 0 at each offset, in order.
Writes zeros(std::initializer_list<std::uint32_t> offsets);

/// The writes of `a`, then those of `b`.
Writes operator+(Writes a, const Writes& b);

/// The factory list of ship menu entry `entry` (1-8): each write, in the order it is made,
/// at the offsets of the disks' FLIGHT.OVL.
const Writes& factory_writes(int entry);

/// `writes` at a table `displacement` bytes from the disks' place.
Writes moved(const Writes& writes, std::int64_t displacement);

/// A flight file of `size` random bytes from `seed` whose eight craft hold their factory
/// values, the table `displacement` bytes from where the disks' FLIGHT.OVL keeps it.
Bytes flight_file(std::size_t size, std::uint32_t seed, std::int64_t displacement = 0);

}  // namespace kestrane::testing
