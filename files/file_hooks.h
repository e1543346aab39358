#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/patch.h"

// The files layer's hooks for tests: failures a test sets up, and records of what the
// layer did. Their state is kept here; the layer's shared steps (game_files.cpp) ask here
// before each write and flush and say here what they did, on every system alike.

namespace kestrane::files {

/// For tests: every write after the next `n` fails (n < 0: none fails).
void fail_writes_after_for_testing(int n);

/// For tests: every flush of written data fails (closing a file that was written, and
/// the temporary file of a whole-file write), reporting that the data could not be flushed.
void fail_flushes_for_testing(bool fail);

/// One byte stored by GameFile::write_byte, for tests that check the order of writes.
using WriteRecord = Patch;
/// For tests: every single-byte write is appended to `log` (nullptr: none is).
void record_writes_for_testing(std::vector<WriteRecord>* log);

/// One step of putting data on the disk, for tests that check what comes before what.
struct FileEvent {
  enum Kind : std::uint8_t {
    kFlush,   ///< a file's data (or, for ".", the directory's entries) flushed to the disk
    kClose,   ///< a file closed
    kRename,  ///< a temporary file put in the place of `name`
  };
  Kind kind;
  std::string name;  ///< the file, as opened; for kRename, the name it took
  bool operator==(const FileEvent&) const = default;
};
/// For tests: every flush, close and rename of a file is appended to `log` (nullptr: none is).
void record_file_events_for_testing(std::vector<FileEvent>* log);

// What the files layer's shared steps call.
namespace hooks {
/// True when the write about to be made is to fail as a test set up.
bool next_write_fails();
/// True when flushes are to fail as a test set up.
bool flushes_fail();
/// A single byte stored at `offset`.
void wrote(std::uint64_t offset, std::uint8_t byte);
/// A flush, a close or a rename done.
void did(FileEvent::Kind kind, const std::string& name);
}  // namespace hooks

}  // namespace kestrane::files
