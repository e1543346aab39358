// The least a program can do for the bench's scripted session: for each visit, open
// FLIGHT.OVL, read the stretch its craft table is found in, make the same positioned
// writes, close it. Only the C library is used, so that its start-up is as small as a
// program's can be.
//
//   kestrane-bench-reference LIST [fsync]
//
// LIST holds "read <offset> <size>" at the start of each visit, then one write a line
// ("<offset> <byte>"), all hexadecimal, and "close" at its end; with fsync, the file is
// flushed to the disk before each close.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool flush = argc > 2 && std::strcmp(argv[2], "fsync") == 0;
  std::FILE* list = std::fopen(argv[1], "r");
  if (!list) return 2;
  char line[64];
  int fd = -1;
  static unsigned char stretch[1 << 18];
  while (std::fgets(line, sizeof line, list)) {
    if (std::strncmp(line, "close", 5) == 0) {
      if (fd >= 0 && ((flush && ::fsync(fd) != 0) || ::close(fd) != 0)) return 1;
      fd = -1;
      continue;
    }
    unsigned long offset = 0;
    unsigned value = 0;
    if (fd < 0 && (fd = ::open("FLIGHT.OVL", O_RDWR | O_CLOEXEC)) < 0) return 1;
    if (std::sscanf(line, "read %lx %x", &offset, &value) == 2) {
      if (value > sizeof stretch) return 2;
      if (::pread(fd, stretch, value, static_cast<off_t>(offset)) != static_cast<ssize_t>(value)) return 1;
      continue;
    }
    if (std::sscanf(line, "%lx %x", &offset, &value) != 2) return 2;
    unsigned char byte = static_cast<unsigned char>(value);
    if (::pwrite(fd, &byte, 1, static_cast<off_t>(offset)) != 1) return 1;
  }
  // Only read: nothing can be lost when closing the list fails.
  (void)std::fclose(list);
  return fd < 0 ? 0 : 1;
}
