/*
 * Holds the failures a test orders and the logs it wants filled. The settings are globals that
 * last until set again, so a test must reset them, and a log must outlive its recording.
 */
#include "files/file_hooks.h"

namespace kestrane::files {

namespace {

// Counts down to 0 and stays there: set to 2, two writes succeed and all later ones fail.
int g_writes_left = -1;
bool g_fail_flushes = false;
std::vector<WriteRecord>* g_write_log = nullptr;
std::vector<FileEvent>* g_event_log = nullptr;

}  // namespace

void fail_writes_after_for_testing(int n) { g_writes_left = n; }
void fail_flushes_for_testing(bool fail) { g_fail_flushes = fail; }
void record_writes_for_testing(std::vector<WriteRecord>* log) { g_write_log = log; }
void record_file_events_for_testing(std::vector<FileEvent>* log) { g_event_log = log; }

namespace hooks {

bool next_write_fails() {
  if (g_writes_left < 0) return false;
  if (g_writes_left == 0) return true;
  --g_writes_left;
  return false;
}

bool flushes_fail() { return g_fail_flushes; }

void wrote(std::uint64_t offset, std::uint8_t byte) {
  if (g_write_log) g_write_log->push_back({offset, byte});
}

void did(FileEvent::Kind kind, const std::string& name) {
  if (g_event_log) g_event_log->push_back({kind, name});
}

}  // namespace hooks

}  // namespace kestrane::files
