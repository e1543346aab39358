/*
 * Feeds the log reader short traces held in strings and checks what it counts, which bytes it
 * decodes and which lines it refuses. The good log mixes calls on the wanted file with calls on a
 * file whose name merely ends the same way, so a loose match on the name would show up as wrong
 * counts. The bad logs each hold a single line, so each refusal has one cause.
 */
#include "bench/strace_log.h"

#include <gtest/gtest.h>

namespace kestrane::bench {
namespace {

// Calls on FLIGHT.OVL (descriptor 3), on other files, and lines that are no calls.
constexpr const char* kLog =
    "4242 execve(\"/k\", [\"/k\"], 0x7ffd /* 20 vars */) = 0\n"
    "4242 newfstatat(AT_FDCWD</g>, \"FLIGHT.OVL\", {st_mode=S_IFREG|0644, st_size=182272, ...}, 0) = 0\n"
    "4242 openat(AT_FDCWD</g>, \"FLIGHT.OVL\", O_RDWR|O_NOCTTY|O_NONBLOCK|O_CLOEXEC) = 3</g/FLIGHT.OVL>\n"
    "4242 newfstatat(3</g/FLIGHT.OVL>, \"\", {st_mode=S_IFREG|0644, st_size=182272, ...}, AT_EMPTY_PATH) = 0\n"
    "4242 pwrite64(3</g/FLIGHT.OVL>, \"\\x12\", 1, 178542) = 1\n"
    "4242 pwrite64(3</g/FLIGHT.OVL>, \"\\t\", 1, 178506) = 1\n"
    "4242 pwrite64(3</g/FLIGHT.OVL>, \"d\", 1, 178000) = 1\n"
    "4242 pwrite64(3</g/FLIGHT.OVL>, \"\\\"\\\\\\22\", 3, 10) = 3\n"
    "4242 read(0</g/answers.txt>, \"2\\n\", 4096) = 2\n"
    "4242 write(1</dev/null>, \"x\", 1) = 1\n"
    "4242 --- SIGWINCH {si_signo=SIGWINCH, si_code=SI_KERNEL} ---\n"
    "4242 pread64(3</g/FLIGHT.OVL>, \"\\x00\", 1, 5) = 1\n"
    "4242 write(3</g/FLIGHT.OVL>, \"\\x01\", 1) = 1\n"
    "4242 fsync(3</g/FLIGHT.OVL>)    = 0\n"
    "4242 close(3</g/FLIGHT.OVL>)    = 0\n"
    "4242 openat(AT_FDCWD</g>, \"NOTFLIGHT.OVL\", O_RDONLY) = 4</g/NOTFLIGHT.OVL>\n"
    "4242 pwrite64(4</g/NOTFLIGHT.OVL>, \"\\x07\", 1, 1) = 1\n"
    "4242 close(4</g/NOTFLIGHT.OVL>) = 0\n"
    "4242 exit_group(0)                     = ?\n"
    "4242 +++ exited with 0 +++\n";

TEST(StraceLogTest, CountsTheCallsOnTheFileAndTheBytesItsPositionedWritesStored) {
  FileCalls calls;
  std::string err;
  ASSERT_TRUE(read_strace_log(kLog, "FLIGHT.OVL", &calls, &err)) << err;
  // The log has 20 lines; the signal and the exit line are not calls.
  EXPECT_EQ(calls.all, 18u);
  EXPECT_EQ(calls.opens, 1u);
  EXPECT_EQ(calls.closes, 1u);
  // The pread64 on the file; the read of answers.txt counts only in the total.
  EXPECT_EQ(calls.reads, 1u);
  EXPECT_EQ(calls.pwrites, 4u);
  EXPECT_EQ(calls.other_writes, 1u);
  EXPECT_EQ(calls.other, 2u);  // newfstatat on the descriptor, fsync
  // Four calls give six bytes, as the last one stores three from offset 10: an escaped quote, an
  // escaped backslash and the octal \22.
  const std::vector<files::WriteRecord> bytes = {
      {178542, 0x12}, {178506, '\t'}, {178000, 'd'}, {10, '"'}, {11, '\\'}, {12, 022},
  };
  EXPECT_EQ(calls.bytes, bytes);
}

// One case for each way to fail: no parenthesis at all, a hexadecimal escape with one digit, and
// data cut short by dots.
TEST(StraceLogTest, ALineItCannotMakeOutIsAnError) {
  const char* bad[] = {
      "4242 this is no call\n",
      "4242 pwrite64(3</g/FLIGHT.OVL>, \"\\x1\", 1, 5) = 1\n",
      "4242 pwrite64(3</g/FLIGHT.OVL>, \"abc\"..., 40, 5) = 40\n",
  };
  for (const char* log : bad) {
    // Fresh for each case, so a message found below was written for this very line.
    FileCalls calls;
    std::string err;
    EXPECT_FALSE(read_strace_log(log, "FLIGHT.OVL", &calls, &err)) << log;
    EXPECT_FALSE(err.empty()) << log;
  }
}

}  // namespace
}  // namespace kestrane::bench
