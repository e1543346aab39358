#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "files/file_hooks.h"
#include "testing/write_log.h"

namespace kestrane::testing {

/// Failures of the game files that a run sets up, for that run alone.
struct Faults {
  int writes_allowed = -1;    ///< every single-byte write after this many fails; -1: none does
  bool flushes_fail = false;  ///< every flush fails
};

/// What a tool did with the keys typed at it.
struct ToolRun {
  bool waiting = false;                    ///< the keys ran out at a prompt: the tool was still asking
  bool all_read = false;                   ///< every key typed was read
  std::vector<files::WriteRecord> writes;  ///< every single-byte write to a game file, in order
  std::string log;                         ///< the dialogue as a log of a piped run shows it
  Screen screen;                           ///< the screen model as the run left it
};

/// Runs `tool` on a test console typing `keys` in the current directory, with `faults` set
/// up, until it returns or the keys run out. It keeps the write log itself: no WriteLog may
/// be alive around it.
ToolRun run_tool(std::string_view keys, const std::function<void(Console&)>& tool, Faults faults = {});

}  // namespace kestrane::testing
