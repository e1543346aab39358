// The demo game directory that `make run` starts Kestrane in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

// Builds the demo directory inside a fresh GameDir with the demo binary, then checks it from
// within. The first test pins the listing, the sizes and some chosen bytes, and checks that one
// craft table appears alike in the overlay, the design file and the B-Wing overlay. The second
// damages that table and has the built program restore it through piped answers. Both must make
// demo the current directory only after building it, since the file names that follow are
// relative.
TEST(DemoDirectory, HoldsStandInsOfTheGamesSizesAndLayout) {
  GameDir dir;
  ASSERT_EQ(std::system((demo_binary() + " demo").c_str()), 0);
  std::filesystem::current_path("demo");
  const struct {
    const char* name;
    std::uintmax_t size;
  } expected[] = {{"BFLIGHT.ORI", kBWingFlightSize},
                  {"BFLIGHT.OVL", kBWingFlightSize},
                  {"DRAYNE.PLT", kPilotSize},
                  {"FLEET.KVD", kDesignSize},
                  {"FLIGHT.ORI", kDisksFlightSize},
                  {"FLIGHT.OVL", kDisksFlightSize},
                  {"MAREK.PLT", kPilotSize},
                  {"VGA.ORI", 577},
                  {"VGA.PAC", 577},
                  {"VOSS.PLT", kPilotSize}};
  std::vector<std::string> names;
  for (const auto& e : expected) {
    names.push_back(e.name);
    EXPECT_EQ(std::filesystem::file_size(e.name), e.size) << e.name;
  }
  // The whole listing is compared, so a surplus file fails too, and the table above has to stay in
  // the order dir_listing() returns.
  EXPECT_EQ(dir_listing(), names);

  Bytes overlay = read_file("FLIGHT.OVL");
  EXPECT_TRUE(same_bytes(overlay, read_file("FLIGHT.ORI")));
  EXPECT_EQ(overlay[0x2B96E], 0x12) << "the X-Wing's orange lasers";
  EXPECT_EQ(overlay[0x2BBF5], 0x0F) << "the TIE Fighter's acceleration";
  EXPECT_EQ(overlay[0x100], 0x00) << "outside the craft table, zero";
  Bytes fleet = read_file("FLEET.KVD");
  // The craft table is the half-open range 0x2B920 to 0x2C800, 0xEE0 or 3808 bytes; a design file
  // holds the same bytes from its offset 0.
  EXPECT_TRUE(same_bytes(Bytes(overlay.begin() + 0x2B920, overlay.begin() + 0x2C800),
                         Bytes(fleet.begin(), fleet.begin() + kDesignTableSize)));
  Bytes b_wing = read_file("BFLIGHT.OVL");
  EXPECT_TRUE(same_bytes(b_wing, read_file("BFLIGHT.ORI")));
  EXPECT_TRUE(same_bytes(Bytes(overlay.begin() + 0x2B920, overlay.begin() + 0x2C800),
                         Bytes(b_wing.begin() + 0x2B920 + kBWingTable, b_wing.begin() + 0x2C800 + kBWingTable)))
      << "the same craft, 0xA30 further on";

  Bytes palette = read_file("VGA.PAC");
  EXPECT_EQ(Bytes(palette.begin() + 0x180, palette.begin() + 0x183), (Bytes{58, 63, 11})) << "green Empire lasers";
  EXPECT_EQ(Bytes(palette.begin() + 0x18F, palette.begin() + 0x192), (Bytes{58, 38, 0})) << "orange Rebel lasers";
  EXPECT_EQ(Bytes(palette.begin() + 0x19E, palette.begin() + 0x1A1), (Bytes{44, 60, 63})) << "blue ion cannon";
  EXPECT_EQ(palette[0x228], 9) << "normal space";

  EXPECT_EQ(read_file("MAREK.PLT")[2], 0) << "an active pilot";
  EXPECT_EQ(read_file("VOSS.PLT")[2], 1) << "a captured pilot";
}

TEST(DemoDirectory, KestraneRunsInIt) {
  GameDir dir;
  ASSERT_EQ(std::system((demo_binary() + " demo").c_str()), 0);
  std::filesystem::current_path("demo");
  // An overlay whose craft table was changed; loading the demo's factory fleet puts it back.
  Bytes factory = read_file("FLIGHT.OVL");
  Bytes changed = factory;
  // Touches 544 of the table's 3808 bytes, one in seven. XOR with a nonzero value changes each of
  // them whatever it held, so the overlay surely differs before the load.
  for (std::size_t i = 0x2B920; i < 0x2C800; i += 7) changed[i] ^= 0x5A;
  write_file("FLIGHT.OVL", changed);
  // The answers are 4 for the design library, 1 to load, 1 for the first design listed and 5 to
  // exit. The status of a pipeline is that of its last command, here Kestrane's.
  int status = std::system(("printf '4\\n1\\n1\\n5\\n' | " + kestrane_binary() + " > log.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Comparing the whole file also shows that the load wrote nothing different outside the table.
  EXPECT_TRUE(same_bytes(factory, read_file("FLIGHT.OVL")));
  Bytes log = read_file("log.txt");
  std::string text(log.begin(), log.end());
  EXPECT_NE(text.find("1. FLEET.KVD"), std::string::npos) << text;
  EXPECT_NE(text.find("May the Force Be With You!"), std::string::npos);
}

}  // namespace
}  // namespace kestrane::testing
