/*
 * Turns the directory fixtures into GoogleTest checks. leaves_untouched takes the directory's
 * state before and after an action and gives both to same_state, which gives each file's bytes to
 * same_bytes, so that a failure names the file and the offsets together.
 */
#include "testing/game_dir.h"

#include <chrono>
#include <filesystem>
#include <sstream>

#include "console/hex.h"

namespace kestrane::testing {

GameDir::GameDir() {
  std::string err;
  // enter is tried only after make succeeded, so the message is that of the step that failed. A
  // fatal assertion cannot be used in a constructor, hence ADD_FAILURE.
  if (!dir_.make("kestrane-test-", &err) || !in_.enter(dir_.path(), &err)) ADD_FAILURE() << err;
}

::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual) {
  std::ostringstream why;
  int shown = 0;
  std::size_t n = std::min(expected.size(), actual.size());
  // Only the common length is walked, and at most eight differences are listed; the lengths are
  // compared apart.
  for (std::size_t i = 0; i < n && shown < 8; ++i) {
    if (expected[i] != actual[i]) {
      why << "\n  at " << hex(i, 1) << ": expected " << hex(expected[i]) << ", found " << hex(actual[i]);
      ++shown;
    }
  }
  if (expected.size() != actual.size())
    why << "\n  length: expected " << expected.size() << ", found " << actual.size();
  if (why.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "files differ:" << why.str();
}

::testing::AssertionResult same_state(const DirState& expected, const DirState& actual) {
  for (const auto& [name, bytes] : expected) {
    auto it = actual.find(name);
    if (it == actual.end()) return ::testing::AssertionFailure() << name << " is missing";
    auto same = same_bytes(bytes, it->second);
    if (!same) return ::testing::AssertionFailure() << name << ": " << same.message();
  }
  // The loop above goes by the expected names, so extra entries show only here.
  for (const auto& [name, bytes] : actual)
    if (!expected.count(name)) return ::testing::AssertionFailure() << name << " was not expected";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult leaves_untouched(const std::function<void()>& act) {
  using std::filesystem::last_write_time;
  const auto year_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::map<std::string, std::filesystem::file_time_type> times;
  for (const std::string& name : dir_listing()) {
    last_write_time(path_of(name), year_ago);
    // Read back because the file system may store the time more coarsely than it was given.
    times[name] = last_write_time(path_of(name));
  }
  const DirState before = dir_state();
  act();
  auto same = same_state(before, dir_state());
  if (!same) return same;
  // Writing the same bytes again passes same_state but moves the time. The names all still exist,
  // or same_state would have failed.
  for (const auto& [name, time] : times)
    if (last_write_time(path_of(name)) != time) return ::testing::AssertionFailure() << name << " was modified";
  return ::testing::AssertionSuccess();
}

}  // namespace kestrane::testing
