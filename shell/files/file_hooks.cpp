/*
 * Holds three process-wide settings that the test setters change and the hooks read; as they start
 * out, writes are allowed, no flush is made to fail and nothing is recorded.
 */
#include "shell/files/file_hooks.h"

#include <vector>

#include "shell/files/game_files.h"

namespace kestrane::files {

namespace {

// Negative means no limit; a count of n lets n writes through, then stays at 0 and refuses the
// rest until it is set again.
int g_writes_left = -1;
bool g_fail_flushes = false;
std::vector<WriteRecord>* g_write_log = nullptr;

}  // namespace

namespace hooks {

bool write_allowed() {
  if (g_writes_left < 0) return true;
  if (g_writes_left == 0) return false;
  --g_writes_left;
  return true;
}

bool flushes_fail() { return g_fail_flushes; }

void note_write(std::uint64_t offset, std::uint8_t byte) {
  if (g_write_log) g_write_log->push_back({offset, byte});
}

}  // namespace hooks

void fail_writes_after_for_testing(int n) { g_writes_left = n; }
void fail_flushes_for_testing(bool fail) { g_fail_flushes = fail; }
void record_writes_for_testing(std::vector<WriteRecord>* log) { g_write_log = log; }

}  // namespace kestrane::files
