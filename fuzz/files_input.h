#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The second fuzzer's input: arbitrary bytes given to what reads the game's files without a
// dialogue: the option parser, the craft table's locator and every subject of the report.
//
// The first byte chooses what the rest is (its value modulo 4):
//   0  an argument list, the arguments apart at each zero byte;
//   1  a flight file: with the next byte odd, the bytes after three more (an offset, low
//      byte first) laid over a B-Wing disk's BFLIGHT.OVL whose craft stand at their factory
//      values; else the bytes after it alone. Its name is FLIGHT.OVL or BFLIGHT.OVL (the
//      next byte's second bit);
//   2  a pilot file;
//   3  a palette and a design file, the rest cut in two halves.
// For the files, the whole report is then read in a directory that holds them.

namespace kestrane::fuzz {

/// Runs one input in directory `dir` (emptied first); what went wrong, or nothing: a
/// report that writes a control byte or changes a file, a table found where it cannot lie,
/// a usage error of more than one line or none.
std::vector<std::string> check_files_input(std::span<const std::uint8_t> input, const std::string& dir);

}  // namespace kestrane::fuzz
