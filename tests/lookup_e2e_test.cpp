// A game file is looked up under its DOS name first: in the usual game directory,
// where the files are named in upper case, the tools find them without reading the
// directory, however many files it holds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

// How many times a piped run of `answers` read the entries of a directory.
int directory_reads(const std::string& answers) {
  std::ofstream("answers.txt") << answers;
  // The leak checker of a sanitized build cannot run under a tracer.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=getdents64,getdents -o trace.log " +
                        kestrane_binary() + " <answers.txt >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream log("trace.log");
  int reads = 0;
  for (std::string line; std::getline(log, line);)
    if (line.find("getdents") != std::string::npos) ++reads;
  return reads;
}

TEST(LookupEndToEnd, TheGamesFilesAreFoundByTheirDosNamesWithoutAScan) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* what;
    const char* overlay;
    const char* b_overlay;  // the B-Wing disk's, or none
    const char* palette;
    bool scanned, palette_scanned;  // by the ship workshop, by the spectrum workshop
  } cases[] = {
      {"named as DOS wrote them", "FLIGHT.OVL", "BFLIGHT.OVL", "VGA.PAC", false, false},
      {"named in other letters", "Flight.Ovl", "bflight.ovl", "Vga.Pac", true, true},
      // That no BFLIGHT.OVL is there is known only once the directory has been read.
      {"without the B-Wing disk", "FLIGHT.OVL", nullptr, "VGA.PAC", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    write_file(c.overlay, flight_file(0x2C800, 1));
    if (c.b_overlay) write_file(c.b_overlay, flight_file(kBWingFlightSize, 3, kBWingTable));
    write_file(c.palette, random_bytes(768, 2));
    for (int i = 0; i < 50; ++i) write_file("OTHER" + std::to_string(i) + ".DAT", {1});
    EXPECT_EQ(directory_reads("2\n\n10\n5\n") > 0, c.scanned) << "the ship workshop";
    EXPECT_EQ(directory_reads("3\n\n6\n5\n") > 0, c.palette_scanned) << "the spectrum workshop";
  }
}

}  // namespace
}  // namespace kestrane::testing
