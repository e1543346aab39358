#pragma once

#include <string>

#include "console/console.h"
#include "ships/craft.h"
#include "ships/flight_files.h"

namespace kestrane::ships {

/// Where a craft dialogue leaves the workshop.
enum class DialogueEnd {
  kRestored,  ///< factory values written: back to the ship menu, the file still open
  kFinished,  ///< the file closed: back to the main menu
};

/// A craft's whole dialogue on the open flight files `fp`: the factory question, then its
/// steps, each answer written to every file as soon as it is accepted. A write that fails
/// ends it with a message and every file closed.
DialogueEnd craft_dialogue(Console& con, FlightFiles& fp, const Craft& craft);

/// The workshop's word on something that went wrong: a cleared screen, `text` in
/// light red, the Enter pause.
void trouble(Console& con, const std::string& text);

}  // namespace kestrane::ships
