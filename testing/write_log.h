#pragma once

#include <vector>

#include "shell/files/game_files.h"

namespace kestrane::testing {

/// Records every single-byte write while it lives, and lets no write failure set up
/// by a test outlive it.
class WriteLog {
 public:
  WriteLog() { files::record_writes_for_testing(&writes_); }
  ~WriteLog() {
    files::record_writes_for_testing(nullptr);
    files::fail_writes_after_for_testing(-1);
  }
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;
  const std::vector<files::WriteRecord>& writes() const { return writes_; }

 private:
  std::vector<files::WriteRecord> writes_;
};

}  // namespace kestrane::testing
