#pragma once

#include "shell/console/console.h"

namespace kestrane::pilots {

/// How the pilot-records editor ends the program.
enum class Ending {
  kFarewell,  ///< the user left the offices: the farewell follows
  kNoPilot,   ///< no pilot file by the name typed: the program ends at once
};

/// The pilot-records editor (main menu choice 1); never returns to the main menu.
Ending records_office(Console& con);

}  // namespace kestrane::pilots
