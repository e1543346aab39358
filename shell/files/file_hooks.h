#pragma once

#include <cstdint>

// The state behind the test hooks of game_files.h, which every system's file access
// consults the same way.

namespace kestrane::files::hooks {

/// Takes one write from the writes a test lets through; false when the test wants this one to fail.
bool write_allowed();

/// True when a test wants the flush of a written file to fail.
bool flushes_fail();

/// Notes one byte stored by GameFile::write_byte, when a test records them.
void note_write(std::uint64_t offset, std::uint8_t byte);

}  // namespace kestrane::files::hooks
