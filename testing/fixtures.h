#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What the unit tests, the fuzzer and the bench make their game directories of: seeded
// random bytes, so that a stray or a missed write shows, in a directory of their own;
// and pilot and design files laid out as the game and the design library have them.
// Nothing here needs GoogleTest: what goes wrong is said in a bool and a message.

namespace kestrane::testing {

using Bytes = std::vector<std::uint8_t>;
/// Offsets and the bytes expected there.
using Changes = std::map<std::uint64_t, std::uint8_t>;

/// `size` bytes from a fixed seed; the first bytes of a longer run from the same seed are these.
Bytes random_bytes(std::size_t size, std::uint32_t seed);
/// `before` with `changes` applied.
Bytes with_changes(Bytes before, const Changes& changes);

/// The path of a name as the tests spell it, in UTF-8.
std::filesystem::path path_of(const std::string& utf8);
/// Writes `data` as file `name` (UTF-8, relative to the current directory or absolute); false when it could not.
bool write_file(const std::string& name, const Bytes& data);
/// The whole of file `name`; empty when it does not exist.
Bytes read_file(const std::string& name);
/// The names in the current directory, sorted.
std::vector<std::string> dir_listing();
/// Every entry of the current directory by name, with an ordinary file's whole contents.
using DirState = std::map<std::string, Bytes>;
/// The state of the current directory.
DirState dir_state();

/// A fresh directory of its own, removed with everything in it when the object goes, files
/// and folders made read-only included.
class TempDir {
 public:
  TempDir() = default;
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// Makes it in `base` (the system's temporary directory when empty), named `prefix` and a
  /// number no other directory there has; false, with why, when it cannot.
  bool make(const std::string& prefix, std::string* err, const std::filesystem::path& base = {});
  /// Where it is; empty until it is made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Makes a directory the current one while it lives, and the one before it current again after.
class InDirectory {
 public:
  InDirectory() = default;
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

  /// Goes into `dir`; false, with why, when it cannot.
  bool enter(const std::string& dir, std::string* err);
  /// Goes back to the directory it was entered from; false, with why, when it cannot.
  bool leave(std::string* err);

 private:
  std::filesystem::path previous_;
};

/// The size of a pilot file as the game writes it.
inline constexpr std::size_t kPilotSize = 1706;
/// A pilot file of `size` random bytes from `seed`, with the given status and rank bytes.
Bytes pilot_bytes(std::uint8_t status, std::uint8_t rank, std::uint32_t seed, std::size_t size = kPilotSize);

/// A design file: the craft table the design library copies whole, then its description field.
inline constexpr std::size_t kDesignTableSize = 3808;
inline constexpr std::size_t kDescriptionSize = 64;
inline constexpr std::size_t kDesignSize = kDesignTableSize + kDescriptionSize;
/// A design file of craft table `table` and `description` (64 characters at most), zeros after it.
Bytes design_file(const Bytes& table, std::string_view description);
/// A design file of `size` bytes: a random craft table from `seed`, then as much of
/// `description` and the zeros after it as the rest holds.
Bytes design_with(std::uint32_t seed, std::string_view description, std::size_t size = kDesignSize);

}  // namespace kestrane::testing
