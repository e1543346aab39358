#pragma once

// Helpers shared by the workshop's tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "ships/flight_files.h"
#include "testing/flight_fixture.h"

namespace kestrane::ships {

/// The ship menu's entries, as its rows show them.
inline constexpr const char* kShipMenuEntries[] = {" (1)  X-Wing.",
                                                   " (2)  Y-Wing.",
                                                   " (3)  A-Wing.",
                                                   " (4)  TIE Fighter.",
                                                   " (5)  TIE Interceptor.",
                                                   " (6)  TIE Bomber.",
                                                   " (7)  Advanced TIE.",
                                                   " (8)  Assault Gunboat.",
                                                   " (9)  Return ALL ships to standard specifications.",
                                                   " (10) Exit the Cygnus Secret Flight Test Facility."};

/// The flight files as the workshop hands them to a craft dialogue: each file here opened
/// for update, its table taken as found at the displacement given with it.
inline FlightFiles opened(std::initializer_list<std::pair<std::string, std::int64_t>> names) {
  FlightFiles fp;
  for (const auto& [name, displacement] : names) {
    FlightFile f;
    f.file.open_update(name, nullptr);
    f.place.displacement = displacement;
    fp.tables.push_back(std::move(f));
  }
  return fp;
}

}  // namespace kestrane::ships
