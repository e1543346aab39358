#include "shell/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "spectrum/palette_patch.h"
#include "spectrum/palette_tables.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/platform.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

// A palette of random bytes whose weapon fire and space are the colours the spectrum's
// menus call normal.
Bytes normal_palette(std::uint32_t seed) {
  Bytes pac = random_bytes(577, seed);
  using namespace kestrane::spectrum;
  for (const auto& patch :
       {weapon_patch(0, kGreen), weapon_patch(1, kOrange), weapon_patch(2, kBlue), environment_patch(kNormalSpace)})
    for (const auto& [offset, byte] : patch) pac.at(offset) = byte;
  return pac;
}

// With none, one or both pristine copies there: a missing one is made from its game
// file, byte for byte; one that is there is never touched.
TEST(BackupTest, MakesOnlyThePristineCopiesThatAreMissing) {
  const struct {
    const char* what;
    bool flight_ori, vga_ori;
    std::string said;
  } cases[] = {
      {"none", false, false, "FLIGHT.ORI was made from FLIGHT.OVL.\nVGA.ORI was made from vga.pac.\n"},
      {"one", true, false, "flight.ori is already there; it was left as it is.\nVGA.ORI was made from vga.pac.\n"},
      {"both", true, true,
       "flight.ori is already there; it was left as it is.\nVGA.ORI is already there; it was left as it is.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    const Bytes ovl = flight_file(0x2C900, 1), pac = normal_palette(2);
    const Bytes old_ori = random_bytes(0x2C900, 3), old_vga_ori = random_bytes(768, 4);
    write_file("FLIGHT.OVL", ovl);
    write_file("vga.pac", pac);
    if (c.flight_ori) write_file("flight.ori", old_ori);
    if (c.vga_ori) write_file("VGA.ORI", old_vga_ori);
    DirState expected = dir_state();
    expected[c.flight_ori ? "flight.ori" : "FLIGHT.ORI"] = c.flight_ori ? old_ori : ovl;
    expected["VGA.ORI"] = c.vga_ori ? old_vga_ori : pac;
    std::string out;
    EXPECT_EQ(backup(&out), 0);
    EXPECT_EQ(out, c.said);
    EXPECT_TRUE(same_state(expected, dir_state()));
  }
}

// A pristine copy made of a file that already differs from the factory keeps those
// changes, and the restores will bring them back: the line says so. BFLIGHT.OVL, where it
// is, gets its copy as the others do.
TEST(BackupTest, SaysWhereTheFilesCopiedAlreadyDifferFromTheFactory) {
  GameDir dir;
  Bytes ovl = flight_file(kDisksFlightSize, 6);
  ovl.at(0x2B96E) = 0x14;  // the X-Wing's lasers green
  ovl.at(0x2B95E) = 0x10;  // its rate of roll 1
  ovl.at(0x2BA40) = 0x11;  // the Y-Wing's rate of pitch 3
  const Bytes b_wing = flight_file(kBWingFlightSize, 7, kBWingTable);
  Bytes pac = normal_palette(8);
  for (const auto& [offset, byte] : spectrum::weapon_patch(0, spectrum::kRed)) pac.at(offset) = byte;
  write_file("FLIGHT.OVL", ovl);
  write_file("BFLIGHT.OVL", b_wing);
  write_file("VGA.PAC", pac);
  DirState expected = dir_state();
  expected["FLIGHT.ORI"] = ovl;
  expected["BFLIGHT.ORI"] = b_wing;
  expected["VGA.ORI"] = pac;
  std::string out;
  EXPECT_EQ(backup(&out), 0);
  EXPECT_EQ(out,
            "FLIGHT.ORI was made from FLIGHT.OVL, which already differs from the factory in 3 ship values.\n"
            "BFLIGHT.ORI was made from BFLIGHT.OVL.\n"
            "VGA.ORI was made from VGA.PAC, which already differs from the factory in 1 colour.\n");
  EXPECT_TRUE(same_state(expected, dir_state()));
}

TEST(BackupTest, AGameFileMissingOrAPristineNameInTheWayFailsIt) {
  GameDir dir;
  write_file("VGA.PAC", random_bytes(768, 5));
  std::filesystem::create_directory("VGA.ORI");
  const DirState before = dir_state();
  std::string out;
  EXPECT_EQ(backup(&out), 1);
  EXPECT_EQ(out,
            "FLIGHT.ORI was not made: FLIGHT.OVL cannot be opened: no such file.\n"
            "VGA.ORI was not made: VGA.ORI cannot be saved: it is a directory.\n");
  EXPECT_TRUE(same_state(before, dir_state()));
}

TEST(BackupTest, ReadOnlyDirectoryMakesNothingAndSaysWhy) {
  if (auto why = read_only_directories_writable()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("FLIGHT.OVL", random_bytes(0x2C900, 6));
  write_file("VGA.PAC", random_bytes(768, 7));
  write_file("VGA.ORI", random_bytes(768, 8));
  const DirState before = dir_state();
  ::chmod(".", 0555);
  std::string out;
  int status = backup(&out);
  ::chmod(".", 0755);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "FLIGHT.ORI was not made: FLIGHT.ORI cannot be saved: the directory is not writable.\n"
            "VGA.ORI is already there; it was left as it is.\n");
  EXPECT_TRUE(same_state(before, dir_state()));
}

}  // namespace
}  // namespace kestrane
