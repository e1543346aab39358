#pragma once

#include <vector>

#include "files/file_hooks.h"
#include "testing/fixtures.h"

namespace kestrane::testing {

/// Records every single-byte write, and every flush, close and rename of a file, while it
/// lives, and lets no write or flush failure set up by a test outlive it.
class WriteLog {
 public:
  WriteLog() {
    files::record_writes_for_testing(&writes_);
    files::record_file_events_for_testing(&events_);
  }
  ~WriteLog() {
    files::record_writes_for_testing(nullptr);
    files::record_file_events_for_testing(nullptr);
    files::fail_writes_after_for_testing(-1);
    files::fail_flushes_for_testing(false);
  }
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;
  const std::vector<files::WriteRecord>& writes() const { return writes_; }
  const std::vector<files::FileEvent>& events() const { return events_; }

 private:
  std::vector<files::WriteRecord> writes_;
  std::vector<files::FileEvent> events_;
};

/// The writes as the offsets and bytes they leave in the file.
inline Changes changes_of(const std::vector<files::WriteRecord>& writes) {
  Changes c;
  for (const auto& w : writes) c[w.offset] = w.byte;
  return c;
}

}  // namespace kestrane::testing
