#pragma once

// Test support for the records office: pilot files of seeded random bytes, and one
// run of the editor from typed answers to its end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/game_files.h"
#include "pilots/records_office.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::pilots {

using testing::in;

/// The size of a pilot file as the game writes it.
inline constexpr std::size_t kPilotSize = 1706;

/// A pilot file of random bytes with the given status and rank.
inline testing::Bytes pilot_bytes(std::uint8_t status, std::uint8_t rank, std::uint32_t seed) {
  testing::Bytes b = testing::random_bytes(kPilotSize, seed);
  b[0x002] = status;
  b[0x003] = rank;
  return b;
}

/// One run of the editor: how it ended, every byte written in order, and the console.
struct EditorRun {
  std::unique_ptr<testing::TestConsole> t;
  bool finished = false;  ///< false when the editor was still asking when the keys ran out
  Ending ending = Ending::kFarewell;
  std::vector<files::WriteRecord> writes;
};

/// Runs the editor on `keys` here, every write after `writes_allowed` (unless -1) failing for that run only.
inline EditorRun run_editor(const std::string& keys, int writes_allowed = -1) {
  EditorRun r;
  r.t = std::make_unique<testing::TestConsole>(keys);
  testing::WriteLog log;
  files::fail_writes_after_for_testing(writes_allowed);
  try {
    r.ending = records_office(r.t->con());
    r.finished = true;
  } catch (const InputEnded&) {
    r.finished = false;
  }
  r.writes = log.writes();
  return r;
}

using testing::changes_of;

/// `n` spaces.
inline std::string pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace kestrane::pilots
