#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "console/console.h"
#include "files/game_files.h"

// The fields of a pilot file (*.PLT) that the records office reads or writes. Every
// other byte belongs to the game and is never read or changed.

namespace kestrane::pilots {

/// One byte the records office stores in a pilot file: where, and what.
using files::Patch;

/// Pilot status: 0 active, 1 captured, 2 killed in action.
inline constexpr std::uint16_t kStatus = 0x002;
/// Rank, 0 Flight Cadet to 5 General.
inline constexpr std::uint16_t kRank = 0x003;
/// Skill score, 16 bits little-endian.
inline constexpr std::uint16_t kSkill = 0x008;
/// Five medal flags, The Corellian Cross first.
inline constexpr std::uint16_t kMedal = 0x00A;
/// Grade of the Kalidor Crescent, 1 to 6: one grade, not a set of flags.
inline constexpr std::uint16_t kKalidor = 0x011;
/// X-, Y- and A-Wing flight badges, written as 8.
inline constexpr std::uint16_t kBadge = 0x086;
/// Battle patches of the six historic missions of the X-, Y- and A-wing.
inline constexpr std::uint16_t kXpatch = 0x220;
inline constexpr std::uint16_t kYpatch = 0x230;
inline constexpr std::uint16_t kApatch = 0x240;
/// The Tour of Duty the pilot is in, 0-based.
inline constexpr std::uint16_t kCurtour = 0x280;
/// The next mission of the current tour, 0-based, and its second copy.
inline constexpr std::uint16_t kCurmission = 0x283;
inline constexpr std::uint16_t kCurmission2 = 0x287;
/// State of each of the four tours: kTourNotStarted, kTourActivated or kTourCredited.
inline constexpr std::uint16_t kTourstate = 0x2E0;
/// The states a `tourstate` byte holds.
inline constexpr std::uint8_t kTourNotStarted = 0;
inline constexpr std::uint8_t kTourActivated = 1;
inline constexpr std::uint8_t kTourCredited = 3;
/// Next mission of each of the four tours, 0-based.
inline constexpr std::uint16_t kTourmission = 0x2F0;
/// The shortest pilot file that holds every field written: anything shorter is refused.
inline constexpr std::uint64_t kMinPilotFileSize = 0x2F4;

/// Why pilot file `name` of `size` bytes is one whose layout these offsets do not fit (a
/// pilot of the 1998 Windows edition, whose fields from about 735 on lie a byte earlier),
/// in one plain line; "" for a pilot of the DOS games.
std::string foreign_pilot(const std::string& name, std::uint64_t size);

/// Rank names, by the rank byte.
inline constexpr std::array<const char*, 6> realrank = {"Flight Cadet", "Flight Officer", "Lieutenant",
                                                        "Captain",      "Commander",      "General"};
/// Status names, by the status byte.
inline constexpr std::array<const char*, 3> realstatus = {"active", "captured", "killed in action"};

/// The rank name of rank byte `rk`; a byte with no name is named as unknown.
std::string rank_name(int rk);
/// The status name of status byte `st`; a byte with no name is named as unknown.
std::string status_name(int st);

/// The pilot as the records office shows it: the name, the status read at lookup, and
/// the rank read at lookup or last stored by the Promotions Office.
struct Pilot {
  std::string name1;  ///< the last name as typed, its first letter a capital
  int st = 0;         ///< the status byte
  int rk = 0;         ///< the rank byte
};

/// Stores `patches` in order, one byte each; at the first failure the rest are not
/// written, the user is told, and the result is false.
bool store(Console& con, files::GameFile& fp, std::span<const Patch> patches);

}  // namespace kestrane::pilots
