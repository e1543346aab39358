#pragma once

#include <string>

#include "console/console.h"
#include "files/game_files.h"
#include "ships/craft.h"

namespace kestrane::ships {

/// Where a craft dialogue leaves the workshop.
enum class DialogueEnd {
  kRestored,  ///< factory values written: back to the ship menu, the file still open
  kFinished,  ///< the file closed: back to the main menu
};

/// A craft's whole dialogue on the open FLIGHT.OVL `fp`: the factory question, then its
/// steps, each answer written as soon as it is accepted. A write that fails ends it
/// with a message and the file closed.
DialogueEnd craft_dialogue(Console& con, files::GameFile& fp, const Craft& craft);

/// The workshop's word on something that went wrong: a cleared screen, `text` in
/// light red, the Enter pause.
void trouble(Console& con, const std::string& text);

}  // namespace kestrane::ships
