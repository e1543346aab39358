#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/table_locator.h"

// The flight files the game runs (FLIGHT.OVL, and BFLIGHT.OVL once the B-Wing disk is
// installed), each opened once by a tool and its craft table found in it. Every offset a
// tool names is one of the disks' FLIGHT.OVL; a file whose table lies elsewhere takes it
// at its own displacement.

namespace kestrane::ships {

/// One open flight file with its craft table found.
struct FlightFile {
  files::GameFile file;
  /// The file's pristine copy's name, as the game spells it.
  std::string_view pristine;
  Located place;
  /// The stretch read to find the table, from `stretch_offset`: what the file held then.
  std::vector<std::uint8_t> stretch;
  std::uint64_t stretch_offset = 0;

  std::int64_t displacement() const { return place.displacement; }
  /// The file's own offset of `offset`, an offset of the disks' FLIGHT.OVL.
  std::uint64_t at(std::uint64_t offset) const;
  /// The craft table as it stood when the file was opened (3808 bytes).
  std::span<const std::uint8_t> table() const;
  /// Stores `patches` at this file's place for them, in order, until one fails; `*failed`
  /// (when given) is that one, at the file's own offset.
  bool write(std::span<const files::Patch> patches, files::Patch* failed, std::string* err);
  /// Stores a whole craft table at its place, in one positioned write.
  bool write_table(std::span<const std::uint8_t> table, std::string* err);
};

/// Why a tool found no flight file to work on.
enum class Refusal {
  kNone,
  kMissing,   ///< there is no flight file at all, nor anything by its name
  kUnusable,  ///< one is there but cannot be opened or read for the tool's use, or is no file
  kNoTable,   ///< those there hold no table this workshop knows
};

/// The flight files of the game's directory, as a tool found them.
struct FlightFiles {
  Refusal refusal = Refusal::kNone;
  /// Open, with their tables, FLIGHT.OVL first.
  std::vector<FlightFile> tables;
  /// Present and readable, but holding no table this workshop knows: left alone.
  std::vector<std::string> without;

  /// True when the one file worked on is FLIGHT.OVL with its table where the disks have it.
  bool as_on_the_disks() const;
  /// The names of the files worked on: "FLIGHT.OVL and BFLIGHT.OVL".
  std::string names() const;
  /// Closes every file; false when one may not have reached the disk, with `*unsaved`
  /// saying which and why in plain lines ("FLIGHT.OVL could not be saved: ...").
  bool close(std::string* unsaved);
};

/// Opens every flight file there is for `use` and finds the craft table in each, reading
/// the stretch that can hold it once. False when none holds one, or when one that is
/// there cannot be opened: `*trouble` then says why in plain lines, and that nothing was
/// changed, and every file is closed.
bool open_flight_files(files::Use use, FlightFiles* out, std::string* trouble);

/// Opens flight file `name` (as the directory spells it) for `use` and finds its table:
/// false with `*trouble` when it cannot be read; true with `out->place` unset (nullopt
/// returned through `*found`) when it holds none.
bool open_flight_file(const std::string& name, files::Use use, FlightFile* out, bool* found, files::Trouble* trouble);

/// What is said of flight file `name` of `size` bytes that holds no table this workshop
/// knows, in plain lines; `pristine_holds_one` tells whether its pristine copy does.
std::string no_table_words(std::string_view name, std::uint64_t size, std::string_view pristine,
                           bool pristine_holds_one);

/// The same on one line, for a report: no "Nothing was changed.", no advice.
std::string no_table_line(std::string_view name, std::uint64_t size);

/// Where a table at `displacement` lies, for a report: "at 0x2C350 (+0xA30 from the disks' FLIGHT.OVL)".
std::string table_place(std::int64_t displacement);

/// Whether flight file `name` (any spelling) is there and holds a table this workshop knows.
bool holds_table(std::string_view name);

}  // namespace kestrane::ships
