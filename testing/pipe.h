#pragma once

#include <string>

namespace kestrane::testing {

/// Everything the pipe `fd`, set not to block, holds now: what a face sent since the last look (POSIX).
std::string drain(int fd);

}  // namespace kestrane::testing
