#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_files.h"

namespace kestrane::bench {

/// What a traced process did, from an `strace -f -y -x` log, and to one file of it.
struct FileCalls {
  std::size_t all = 0;    ///< every system call of the log
  std::size_t opens = 0;  ///< opens whose result is a descriptor on the file
  std::size_t closes = 0;
  std::size_t reads = 0;                  ///< read, pread64, readv, preadv, preadv2
  std::size_t pwrites = 0;                ///< pwrite64 calls
  std::size_t other_writes = 0;           ///< write, writev, pwritev: not one byte at a given offset
  std::size_t other = 0;                  ///< anything else on its descriptor (fstat, fcntl, fsync...)
  std::vector<files::WriteRecord> bytes;  ///< each byte the pwrite64 calls stored, in order
};

/// Counts the calls of the log on the file whose name (last part of its path) is `name`.
/// False, with why, on a line it cannot make out.
bool read_strace_log(std::string_view log, std::string_view name, FileCalls* calls, std::string* err);

}  // namespace kestrane::bench
