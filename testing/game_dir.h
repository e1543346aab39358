#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "testing/fixtures.h"

// The fixtures as GoogleTest sees them: a game directory that fails the test when it
// cannot be made, and whole-file and whole-directory comparisons that say where they differ.

namespace kestrane::testing {

/// A fresh directory that is the current directory while the object lives.
class GameDir {
 public:
  GameDir();
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  InDirectory in_;  // left before the directory goes
};

/// Whole-file comparison that names the first offsets where the two differ.
::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual);
/// Whole-directory comparison that names the files that differ, and where.
::testing::AssertionResult same_state(const DirState& expected, const DirState& actual);
/// Runs `act`; succeeds when it left every entry of the current directory as it was, to its
/// bytes and its modification time (each set a year back first, so that any write shows).
::testing::AssertionResult leaves_untouched(const std::function<void()>& act);

}  // namespace kestrane::testing
