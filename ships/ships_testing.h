#pragma once

// Helpers shared by the workshop's tests.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/files/game_files.h"
#include "testing/game_dir.h"

namespace kestrane::ships::testing {

using kestrane::testing::Bytes;
using kestrane::testing::Changes;
using Writes = std::vector<files::WriteRecord>;

/// A fixture overlay a little longer than the craft table, so writes past it show too.
inline constexpr std::size_t kFixtureSize = 0x2C800 + 0x123;

/// The bytes a list of writes leaves, the last write at an offset winning.
inline Changes changes_of(const Writes& writes) {
  Changes c;
  for (const auto& w : writes) c[w.offset] = w.byte;
  return c;
}

/// Records every single-byte write while it lives, and lets no failure set up by a
/// test outlive it.
class WriteLog {
 public:
  WriteLog() { files::record_writes_for_testing(&writes_); }
  ~WriteLog() {
    files::record_writes_for_testing(nullptr);
    files::fail_writes_after_for_testing(-1);
  }
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;
  const Writes& writes() const { return writes_; }

 private:
  Writes writes_;
};

/// How many descriptors of this process are open on file `name` of the current directory.
inline int descriptors_on(const std::string& name) {
  std::error_code ec;
  auto target = std::filesystem::canonical(name, ec);
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code ec2;
    if (std::filesystem::read_symlink(e.path(), ec2) == target) ++n;
  }
  return n;
}

}  // namespace kestrane::ships::testing
