#pragma once

#include "console/console.h"

namespace kestrane {

/// Clears the screen and writes the star rule, the title banner and the main menu.
void show_main_menu(Console& con);

/// The farewell, in blinking light blue, below whatever the screen holds.
void farewell(Console& con);

/// The main loop: the menu, the chosen tool, the menu again, until Exit or the
/// pilot-records editor ends the program. Returns the exit code, always 0; throws
/// InputEnded when the input ends, marked when that was at the main menu itself.
int run_main_menu(Console& con);

}  // namespace kestrane
