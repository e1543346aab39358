#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "files/game_files.h"

namespace kestrane::bench {

/// One frame of the terminal face: the bytes it sent, and the screen model they show.
struct Frame {
  std::string bytes;
  Screen screen;
};

/// Runs the main menu in the current directory on the terminal face writing into a
/// pipe, typing `keys`; gives the frame sent before each key was read, and the last
/// one when the keys ran out. False, with why, when the face's output could not be read.
bool record_frames(const std::string& keys, std::vector<Frame>* frames, std::string* err);

/// Runs the main menu in the current directory with no face, typing `keys`; gives every
/// byte written to a game file, in order. False, with why, when the dialogue did not
/// take every key and end at Exit.
bool run_in_process(const std::string& keys, std::vector<files::WriteRecord>* writes, std::string* err);

}  // namespace kestrane::bench
