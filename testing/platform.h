#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a test must know of the system it runs on: which modes of files it enforces, and
// whether the process still holds a file open.

namespace kestrane::testing {

/// Why a directory made read-only (chmod 0555) may take new files here all the same, if it may.
std::optional<std::string> read_only_directories_writable();

/// Why a file made write-only (chmod 0200) may be read here all the same, if it may.
std::optional<std::string> unreadable_files_readable();

/// The first of the two reasons above that holds here, for a test that needs both.
std::optional<std::string> file_modes_not_enforced();

/// Why this system has no named pipes in a directory, if it has none.
std::optional<std::string> no_named_pipes();

/// Makes a named pipe called `name` in the current directory.
bool make_named_pipe(const std::string& name);

/// Why a directory here cannot hold two names that differ only in case, if it cannot.
std::optional<std::string> names_case_blind();

/// Why this system's files have no Unix mode bits and no umask, if they have none.
std::optional<std::string> no_unix_modes();

/// Why no program can keep another from opening a file here, if none can (POSIX locks are
/// only advice).
std::optional<std::string> no_exclusive_opens();

/// Holds file `name` of the current directory open and shared with no one while it lives, as
/// the game running in DOSBox may; where no_exclusive_opens() says why not, it holds nothing.
class ExclusiveHold {
 public:
  explicit ExclusiveHold(const std::string& name);
  ~ExclusiveHold();  // NOLINT(performance-trivially-destructible): the Windows twin closes the handle
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;

 private:
  [[maybe_unused]] std::intptr_t handle_ = -1;  // held on Windows only
};

/// Why no file of this system can be called `name`, if none can.
std::optional<std::string> cannot_name(const std::string& name);

/// True when this process still holds file `name` of the current directory open.
bool held_open(const std::string& name);

}  // namespace kestrane::testing
