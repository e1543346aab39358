#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Where a flight file keeps the craft table. The disks' FLIGHT.OVL has it at 0x2B920;
// other editions lay other code before it, so the table is found by what it holds:
// the craft's flight and defence figures, which the workshop's answers and the factory
// lists write and nothing else in the file resembles.

namespace kestrane::ships {

/// How far from the disks' place a table is looked for, either way.
inline constexpr std::int64_t kSearchReach = std::int64_t{64} * 1024;

/// The part of a flight file of `file_size` bytes that can hold the table within the
/// reach: what a locate reads, in one positioned read.
struct Stretch {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};
Stretch search_stretch(std::uint64_t file_size);

/// How well the table's fields agree with a flight file at one displacement.
struct Agreement {
  int score = 0;               ///< 2 for a field holding its own craft's factory value, 1 for another workshop answer
  int agreeing = 0;            ///< the fields that hold either
  int own_factory = 0;         ///< the fields that hold their own craft's factory value
  int neighbours_factory = 0;  ///< the most that hold the factory values of the craft one record before, or after
};

/// What a locate found: the displacement of the table from the disks' place, how well
/// it agreed there, and how well the next best displacement did.
struct Located {
  std::int64_t displacement = 0;
  Agreement best;
  Agreement runner_up;
  int evidence = 0;  ///< the fields that count, all craft together
};

/// Scores every displacement within the reach at which the whole table fits in a file of
/// `file_size` bytes, `stretch` being that file's bytes from `stretch_offset`.
/// The table is there only when at least half its fields agree at the best displacement
/// and no other comes within a craft's worth of evidence of it, and its fields do not hold
/// the factory values of the craft one record away by a craft's worth more than their own;
/// otherwise nothing.
std::optional<Located> locate_table(std::span<const std::uint8_t> stretch, std::uint64_t stretch_offset,
                                    std::uint64_t file_size);

/// The same scoring, at `displacement` alone (for reports and tests).
Agreement agreement_at(std::span<const std::uint8_t> stretch, std::uint64_t stretch_offset, std::int64_t displacement);

/// The number of fields that count as evidence, and the score a clear winner must lead by.
int evidence_fields();
int clear_margin();

}  // namespace kestrane::ships
