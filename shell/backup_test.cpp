#include "shell/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testing/game_dir.h"
#include "testing/platform.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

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
    const Bytes ovl = random_bytes(0x2C900, 1), pac = random_bytes(768, 2);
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
