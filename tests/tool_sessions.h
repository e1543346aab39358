#pragma once

// Whole visits of each tool, as a player would pipe them in, and the state of the
// game directory at every point where the program waits for the next line.

#include <map>
#include <string>
#include <vector>

#include "console/screen.h"
#include "testing/game_dir.h"

namespace kestrane::testing {

/// One tool's visit from the main menu: the lines typed, and the files it must change.
struct ToolSession {
  const char* tool;
  std::vector<std::string> lines;
  std::vector<std::string> changes;
};

/// A visit of each tool that passes every kind of prompt it has.
const std::vector<ToolSession>& tool_sessions();

/// Writes the game files the sessions expect into the current directory: seeded
/// random overlays and palettes with their pristine copies, pilot files, a design.
void write_game_files();

/// The first `n` lines of `session`, each ended by "\n".
std::string first_lines(const ToolSession& session, std::size_t n);

/// A whole session in this process, in the current directory: `at[k]` is the directory
/// as it stood when the program asked for the first key after `k` lines (the last one
/// when the input ran out, or the program's end).
struct Replay {
  std::vector<DirState> at;
  bool input_ended = false;  // the last read found the input over
};
Replay replay(const ToolSession& session);

/// The screen model after `lines`, each ended with Enter, typed from the start of a run: what
/// a terminal running the program shows once it waits for the next answer.
Screen model_after(const std::vector<std::string>& lines);

}  // namespace kestrane::testing
