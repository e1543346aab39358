#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/console.h"
#include "files/game_files.h"
#include "pilots/pilot_file.h"

namespace kestrane::pilots {

/// One Tour of Duty: its mission screen and the fields a mission choice writes.
struct Tour {
  int missions;                                        ///< missions to choose from, 1 to `missions`
  const char* heading = "\n\r AVAILABLE MISSIONS:\n";  ///< in red
  std::span<const char* const> lines;                  ///< the mission lines, in light red
  std::uint8_t curtour;                                ///< `curtour` value of the tour: its number minus 1
  const char* name;                                    ///< as the tour question lists it: "Tour of Duty 1 - A New Ally"

  /// Its `tourstate` byte.
  std::uint16_t tourstate() const { return static_cast<std::uint16_t>(kTourstate + curtour); }
  /// Its `tourmission` byte.
  std::uint16_t tourmission() const { return static_cast<std::uint16_t>(kTourmission + curtour); }
};

/// The four Tours of Duty, by tour number minus 1.
extern const std::array<Tour, 4> kTours;

/// Which tour question is asked: to move an active pilot, or to activate one whose record was corrected.
enum class TourForm { kChange, kActivate };

/// Asks which tour; 1 to 4 names a tour, 0 and 5 (the exit) leave. Rejected answers ask again below.
int tour_question(Console& con, TourForm form);

/// Whose mission is set: an active pilot's (the tour is marked activated too) or a corrected one's.
enum class MissionWrites { kActive, kCorrection };

/// The mission screen of `tour`: asks until a mission of the tour is chosen, then stores it.
void tour_missions(Console& con, files::GameFile& fp, const Tour& tour, MissionWrites writes);

}  // namespace kestrane::pilots
