/*
 * Checks the game's section of the report as one exact text, for directories that hold different
 * sets of files. The files are made up, with the sizes of real ones, and only the flight files
 * that need a ship table are built with one. Each case also checks that reporting changes nothing
 * in the directory.
 */
#include "shell/game_report.h"

#include <gtest/gtest.h>

#include "testing/flight_fixture.h"
#include "testing/game_dir.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

// Runs the report on the current directory, so a case's files must be written before the call.
std::string game_report(int* status) {
  Report r;
  report_game(r);
  *status = r.status();
  return r.text();
}

// Each of the game's files by its size and what that size is; where each flight file keeps
// its ship table; the pilots and designs counted; and the flight file each program starts.
TEST(GameReportTest, EachFileOfTheGameByItsSizeAndItsEdition) {
  // The facts follow the report's own order, not that of the files listed. The B-Wing table's
  // place is 0x2B920 + 0xA30 = 0x2C350. BFLIGHT.ORI is random bytes of no known size, so neither
  // an edition nor a table is found. The two pilots differ by one byte in size, and just one of
  // them counts as the Windows edition's.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, Bytes>> files;
    std::string facts;
  } cases[] = {
      {"the floppy edition with the B-Wing disk, from the disks",
       {{"XWING.EXE", random_bytes(270751, 1)},
        {"BWING.EXE", random_bytes(275053, 2)},
        {"FLIGHT.OVL", flight_file(kDisksFlightSize, 3)},
        {"flight.ori", flight_file(kDisksFlightSize, 3)},
        {"BFLIGHT.OVL", flight_file(kBWingFlightSize, 4, kBWingTable)},
        {"BFLIGHT.ORI", random_bytes(1000, 5)},
        {"VGA.PAC", random_bytes(577, 6)},
        {"MAREK.PLT", random_bytes(1706, 7)},
        {"KELL.PLT", random_bytes(1705, 8)},
        {"FLEET.KVD", random_bytes(3872, 9)}},
       "  XWING.EXE: 270,751 bytes, starts the game with FLIGHT.OVL (disks)\n"
       "  BWING.EXE: 275,053 bytes, starts the game with BFLIGHT.OVL (floppy B-Wing)\n"
       "  FLIGHT.OVL: 250,282 bytes, the floppy edition with Imperial Pursuit, as sold on disks (1993)\n"
       "  FLIGHT.OVL ship table: at 0x2B920 (as in the disks' FLIGHT.OVL)\n"
       "  flight.ori: 250,282 bytes, a copy of FLIGHT.OVL (the floppy edition with Imperial Pursuit, as sold on "
       "disks (1993))\n"
       "  flight.ori ship table: at 0x2B920 (as in the disks' FLIGHT.OVL)\n"
       "  BFLIGHT.OVL: 253,292 bytes, the B-Wing disk's flight file: the same on the disks and in the digital "
       "floppy edition\n"
       "  BFLIGHT.OVL ship table: at 0x2C350 (+0xA30 from the disks' FLIGHT.OVL)\n"
       "  BFLIGHT.ORI: 1,000 bytes, a size that no edition's BFLIGHT.OVL has\n"
       "  BFLIGHT.ORI ship table: none that Kestrane knows\n"
       "  VGA.PAC: 577 bytes, the same in every edition\n"
       "  pilot files: 2 (1 of the 1998 Windows edition)\n"
       "  design files: 1\n"
       "  the game reads: FLIGHT.OVL when started with XWING.EXE, BFLIGHT.OVL when started with BWING.EXE\n"},
      {"the CD edition",
       {{"BWING.EXE", random_bytes(291871, 10)}, {"BFLIGHT.OVL", random_bytes(kCdFlightSize, 11)}},
       "  BWING.EXE: 291,871 bytes, starts the game with BFLIGHT.OVL (CD)\n"
       "  BFLIGHT.OVL: 258,366 bytes, the 1994 CD edition (also sold digitally): a new flight engine; there is no "
       "FLIGHT.OVL\n"
       "  BFLIGHT.OVL ship table: none that Kestrane knows\n"
       "  pilot files: 0\n"
       "  design files: 0\n"
       "  the game reads: BFLIGHT.OVL when started with BWING.EXE\n"},
      {"nothing of the game's", {}, "  pilot files: 0\n  design files: 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew in each turn of the loop, so no file of one case is left for the next.
    GameDir dir;
    for (const auto& [name, bytes] : c.files) write_file(name, bytes);
    // Taken after the files are written and before the report runs, so any difference afterwards
    // is the report's doing.
    const DirState before = dir_state();
    int status = -1;
    EXPECT_EQ(game_report(&status), "game\n" + c.facts);
    // Files of unknown size and missing files are facts and not trouble, so the status stays 0 in
    // every case.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(same_state(before, dir_state()));
  }
}

// Covers both sides of the first comma, three digits and four, and a number long enough for two.
TEST(GameReportTest, SizesReadWithTheirThousandsApart) {
  EXPECT_EQ(with_commas(0), "0");
  EXPECT_EQ(with_commas(577), "577");
  EXPECT_EQ(with_commas(1705), "1,705");
  EXPECT_EQ(with_commas(250282), "250,282");
  EXPECT_EQ(with_commas(1234567), "1,234,567");
}

}  // namespace
}  // namespace kestrane
