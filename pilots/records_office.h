#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kestrane::pilots {

/// How the pilot-records editor ends the program.
enum class Ending {
  kFarewell,  ///< the user left the offices: the farewell follows
  kNoPilot,   ///< no pilot file by the name typed: the program ends at once
};

/// The longest last name the game gives a pilot file, before its ".PLT".
inline constexpr std::size_t kMaxLastName = 8;

/// The pilot-records editor (main menu choice 1); never returns to the main menu.
Ending records_office(Console& con);

/// The listing of the pilot files of this directory, five to a row, each name in 15
/// columns, in name order; gives how many there were.
int pilot_listing(Console& con);

/// True for a typed last name that can only name a pilot file of this directory.
bool is_pilot_name(std::string_view name);

/// The last name as greetings show it: the first letter a capital.
std::string shown_name(std::string_view name);

}  // namespace kestrane::pilots
