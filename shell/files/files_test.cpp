/*
 * Checks finding, listing, reading, writing and copying on real files. The names are relative and
 * some tests compare the whole directory listing, so they rely on GameDir for an empty current
 * directory. Some failures come from the files themselves, which may be missing, read-only, a
 * directory or a pipe; others come from fail_writes_after_for_testing, whose count is shared by
 * the whole process and must be back at -1 before the test ends.
 */
#include "shell/files/game_files.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/game_dir.h"

namespace kestrane::files {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::random_bytes;
using testing::read_file;
using testing::same_bytes;
using testing::with_changes;
using testing::write_file;

TEST(FindTest, FindsAFileWhateverTheCaseOfItsName) {
  GameDir dir;
  write_file("FLIGHT.OVL", {1});
  std::filesystem::create_directory("VGA.PAC");
  // The answer is the name as the disk spells it, not as it was asked for, so it can be opened on
  // a case-sensitive disk.
  EXPECT_EQ(find("flight.ovl"), "FLIGHT.OVL");
  EXPECT_EQ(find("FLIGHT.OVL"), "FLIGHT.OVL");
  EXPECT_EQ(find("Flight.Ovl"), "FLIGHT.OVL");
  EXPECT_EQ(find("vga.pac"), std::nullopt);  // a directory is not a game file
  EXPECT_EQ(find("flight.ori"), std::nullopt);
  EXPECT_EQ(find("../FLIGHT.OVL"), std::nullopt);
}

TEST(FindTest, SaysWhyANameWasNotFound) {
  GameDir dir;
  std::filesystem::create_directory("vga.pac");
  ASSERT_EQ(mkfifo("FLIGHT.OVL", 0600), 0);
  // This name and the next are asked for in the other case, so the reason too must be found
  // without regard to case.
  EXPECT_EQ(why_not_found("VGA.PAC"), "it is a directory");
  EXPECT_EQ(why_not_found("flight.ovl"), "it is not an ordinary file");
  EXPECT_EQ(why_not_found("VGA.ORI"), "no such file");
}

// Needs a case-sensitive file system; on a case-blind one the three writes would land in one file.
TEST(FindTest, AnExactNameWinsOverOneThatDiffersInCase) {
  GameDir dir;
  write_file("flight.ovl", {1});
  write_file("FLIGHT.OVL", {2});
  write_file("Flight.Ovl", {3});
  EXPECT_EQ(find("FLIGHT.OVL"), "FLIGHT.OVL");
  EXPECT_EQ(find("flight.ovl"), "flight.ovl");
  EXPECT_EQ(find("Flight.Ovl"), "Flight.Ovl");
}

TEST(ListTest, OrdinaryFilesWithTheSuffixInAnyCase) {
  GameDir dir;
  // The last three must be passed over: one starts with a dot, one lacks the dot of the suffix,
  // and one has another suffix.
  for (const char* name : {"MAREK.PLT", "vela.plt", "Nox.Plt", ".HIDDEN.PLT", "PLT", "MAREK.PLX"}) write_file(name, {0});
  std::filesystem::create_directory("DIR.PLT");
  std::vector<std::string> names = list(".plt");
  // The test leaves the order of list() open, so the names are sorted by byte here, capitals
  // before small letters.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MAREK.PLT", "Nox.Plt", "vela.plt"}));
}

TEST(PlainNameTest, OnlyNamesOfTheCurrentDirectory) {
  for (const char* ok : {"MAREK.PLT", "a", "fleet.kvd"}) EXPECT_TRUE(is_plain_name(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".kvd", "a..b", "a\tb", "a\x7f"})
    EXPECT_FALSE(is_plain_name(bad)) << bad;
}

TEST(GameFileTest, WritesExactlyTheBytesGivenAtTheirOffsets) {
  GameDir dir;
  Bytes before = random_bytes(4096, 7);
  write_file("F.BIN", before);
  GameFile f;
  std::string err;
  ASSERT_TRUE(f.open_update("F.BIN", &err)) << err;
  EXPECT_TRUE(f.write_byte(0x100, 0x0A, &err));
  // 0xFFF is 4095, the last byte of the 4096: writing it must not make the file grow, which the
  // size below confirms.
  EXPECT_TRUE(f.write_byte(0xFFF, 0x00, &err));
  Bytes block = {1, 2, 3};
  EXPECT_TRUE(f.write_block(10, block, &err));
  EXPECT_EQ(f.size(&err), 4096u);
  EXPECT_TRUE(f.close(&err));
  EXPECT_TRUE(same_bytes(with_changes(before, {{0x100, 0x0A}, {0xFFF, 0}, {10, 1}, {11, 2}, {12, 3}}), read_file("F.BIN")));
}

TEST(GameFileTest, OpenForUpdateNeverCreatesAndNamesTheReason) {
  GameDir dir;
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_update("MISSING.OVL", &err));
  EXPECT_EQ(err, "no such file");
  // An empty listing shows that the refused open left no new file behind.
  EXPECT_TRUE(testing::dir_listing().empty());
  std::filesystem::create_directory("D.OVL");
  EXPECT_FALSE(f.open_update("D.OVL", &err));
  EXPECT_EQ(err, "it is a directory");
}

TEST(GameFileTest, AReadOnlyFileIsNotOpenedForUpdate) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write to any file";
  GameDir dir;
  write_file("RO.OVL", {1});
  chmod("RO.OVL", 0444);
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_update("RO.OVL", &err));
  EXPECT_EQ(err, "permission denied");
}

TEST(GameFileTest, APipeUnderAGameFilesNameIsRefusedWithoutWaiting) {
  GameDir dir;
  ASSERT_EQ(mkfifo("FLIGHT.OVL", 0600), 0);
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_read("FLIGHT.OVL", &err));  // would wait for a writer if opened blocking
  EXPECT_EQ(err, "it is not an ordinary file");
  EXPECT_FALSE(f.open_update("FLIGHT.OVL", &err));
  EXPECT_EQ(find("flight.ovl"), std::nullopt);
}

TEST(GameFileTest, ReadBlockTellsHowManyBytesThereWere) {
  GameDir dir;
  write_file("S.BIN", random_bytes(100, 3));
  GameFile f;
  ASSERT_TRUE(f.open_read("S.BIN", nullptr));
  Bytes out(64);
  std::size_t got = 0;
  // A read that runs into the end succeeds with fewer bytes: 100 - 60 = 40 of the 64 asked for.
  EXPECT_TRUE(f.read_block(60, out, &got, nullptr));
  EXPECT_EQ(got, 40u);
}

TEST(GameFileTest, AFailedWriteIsReported) {
  GameDir dir;
  write_file("F.BIN", random_bytes(16, 1));
  GameFile f;
  ASSERT_TRUE(f.open_update("F.BIN", nullptr));
  fail_writes_after_for_testing(1);
  std::string err;
  // EXPECT rather than ASSERT until the hook is reset: a failed ASSERT would leave the test at
  // once, with writes still failing for the tests after it.
  EXPECT_TRUE(f.write_byte(0, 1, &err));
  EXPECT_FALSE(f.write_byte(1, 1, &err));
  fail_writes_after_for_testing(-1);
  EXPECT_EQ(err, "input/output error");
}

TEST(CopyAtomicTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
  GameDir dir;
  Bytes original = random_bytes(5000, 11);
  write_file("FLIGHT.ORI", original);
  // The old file is longer than the new one, 6000 bytes to 5000, so an overwrite that left the old
  // tail in place would be noticed.
  write_file("FLIGHT.OVL", random_bytes(6000, 12));
  std::string err;
  EXPECT_TRUE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &err)) << err;
  EXPECT_TRUE(same_bytes(original, read_file("FLIGHT.OVL")));
  EXPECT_EQ(testing::dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
}

TEST(CopyAtomicTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  GameDir dir;
  write_file("VGA.ORI", random_bytes(700, 2));
  write_file("VGA.PAC", random_bytes(700, 3));
  chmod("VGA.PAC", 0640);
  ASSERT_TRUE(copy_atomic("VGA.ORI", "VGA.PAC", nullptr));
  struct stat st {};
  ASSERT_EQ(stat("VGA.PAC", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // For a new file, 0666 & ~027 = 0640. The umask belongs to the whole process, so it is put back
  // before an ASSERT can leave the test.
  mode_t old = umask(027);
  bool written = write_atomic("NEW.KVD", random_bytes(10, 4), nullptr);
  umask(old);
  ASSERT_TRUE(written);
  ASSERT_EQ(stat("NEW.KVD", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(CopyAtomicTest, AFailedCopyLeavesTheTargetAsItWas) {
  GameDir dir;
  Bytes live = random_bytes(3000, 5);
  write_file("FLIGHT.OVL", live);
  std::string err;
  EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &err));
  // The reason carries the name of the file it concerns, here the source.
  EXPECT_EQ(err, "FLIGHT.ORI: no such file");
  write_file("FLIGHT.ORI", random_bytes(3000, 6));
  // A count of 0 refuses the very first write; the source exists by now, so this is a different
  // failure from the one above.
  fail_writes_after_for_testing(0);
  EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &err));
  fail_writes_after_for_testing(-1);
  EXPECT_TRUE(same_bytes(live, read_file("FLIGHT.OVL")));
  EXPECT_EQ(testing::dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
}

}  // namespace
}  // namespace kestrane::files
