// Kestrane: pilot records, ship specifications, weapon colours and ship designs
// for X-Wing and its Tour of Duty disks, run in the game's directory.

#include <cstdio>
#include <exception>

#include "shell/console/console.h"
#include "shell/console/console_io.h"
#include "shell/main_menu.h"

int main() {
  kestrane::Screen screen;
  std::unique_ptr<kestrane::ConsoleIo> io = kestrane::open_console_io(screen);
  kestrane::Input input(io->keys(), screen, io->display());
  kestrane::Console con(screen, input);
  int code = 0;
  bool cut_short = false;
  try {
    code = kestrane::run_main_menu(con);
  } catch (const kestrane::InputEnded& end) {
    // Standard input is over: nothing more can be asked, so the run ends here. A script
    // that stops inside a tool is told so, for its exit code cannot say it.
    code = 0;
    cut_short = !end.at_main_menu;
  } catch (const std::exception& e) {
    // Nothing should get here; if something does, the terminal comes back first.
    io->display().finish(screen);
    std::fprintf(stderr, "kestrane: %s\n", e.what());
    return 1;
  }
  io->display().finish(screen);
  if (cut_short) std::fputs("kestrane: the input ended at a prompt; the answers before it were kept.\n", stderr);
  return code;
}
