#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/report.h"

namespace kestrane::ships {

/// The ships' part of the report: each flight file read, never written, where its craft
/// table lies, and each craft of the ship menu described step by step through the tables
/// its dialogue writes from.
void report_ships(Report& report);

/// The crafts as `table` holds them (the whole craft table, as it stands from 0x2B920),
/// each line named by its craft and, but for the disks' FLIGHT.OVL, by flight file `file`.
void report_crafts(Report& report, std::span<const std::uint8_t> table, std::string_view file);

}  // namespace kestrane::ships
