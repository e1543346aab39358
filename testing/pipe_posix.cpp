/*
 * Reads a descriptor until read gives no more bytes; on an empty non-blocking pipe that ends the
 * loop at once.
 */
#include <unistd.h>

#include "testing/pipe.h"

namespace kestrane::testing {

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

}  // namespace kestrane::testing
