#pragma once

// Helpers shared by the workshop's tests.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/files/game_files.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::ships::testing {

using kestrane::testing::Bytes;
using kestrane::testing::Changes;
using Writes = std::vector<files::WriteRecord>;

/// A fixture overlay a little longer than the craft table, so writes past it show too.
inline constexpr std::size_t kFixtureSize = 0x2C800 + 0x123;

using kestrane::testing::changes_of;

using kestrane::testing::count;
using kestrane::testing::in;
using kestrane::testing::WriteLog;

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
