#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestrane::testing {

using Bytes = std::vector<std::uint8_t>;
/// Offsets and the bytes expected there.
using Changes = std::map<std::uint64_t, std::uint8_t>;

/// A fresh directory that is the current directory while the object lives.
class GameDir {
 public:
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

/// `size` bytes from a fixed seed, so a stray or a missed write shows.
Bytes random_bytes(std::size_t size, std::uint32_t seed);
/// Writes `data` as file `name` of the current directory.
void write_file(const std::string& name, const Bytes& data);
/// The whole of file `name`; empty when it does not exist.
Bytes read_file(const std::string& name);
/// The names in the current directory, sorted.
std::vector<std::string> dir_listing();
/// Every entry of the current directory by name, with an ordinary file's whole contents.
using DirState = std::map<std::string, Bytes>;
/// The state of the current directory.
DirState dir_state();
/// Whole-directory comparison that names the files that differ, and where.
::testing::AssertionResult same_state(const DirState& expected, const DirState& actual);
/// Runs `act`; succeeds when it left every entry of the current directory as it was, to its
/// bytes and its modification time (each set a year back first, so that any write shows).
::testing::AssertionResult leaves_untouched(const std::function<void()>& act);
/// `before` with `changes` applied.
Bytes with_changes(Bytes before, const Changes& changes);
/// Whole-file comparison that names the first offsets where the two differ.
::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual);

}  // namespace kestrane::testing
