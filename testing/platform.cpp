/*
 * Joins two platform checks, asking the second only when the first gives no reason.
 */
#include "testing/platform.h"

namespace kestrane::testing {

std::optional<std::string> file_modes_not_enforced() {
  if (auto why = read_only_directories_writable()) return why;
  return unreadable_files_readable();
}

}  // namespace kestrane::testing
