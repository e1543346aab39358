#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "files/game_files.h"
#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/write_log.h"

namespace kestrane::files {
namespace {

using namespace kestrane::testing;
using Events = std::vector<FileEvent>;

TEST(FindTest, FindsAFileWhateverTheCaseOfItsName) {
  GameDir dir;
  write_file("FLIGHT.OVL", {1});
  std::filesystem::create_directory("VGA.PAC");
  EXPECT_EQ(find("flight.ovl"), "FLIGHT.OVL");
  EXPECT_EQ(find("FLIGHT.OVL"), "FLIGHT.OVL");
  EXPECT_EQ(find("Flight.Ovl"), "FLIGHT.OVL");
  EXPECT_EQ(find("vga.pac"), std::nullopt);  // a directory is not a game file
  EXPECT_EQ(find("flight.ori"), std::nullopt);
  EXPECT_EQ(find("../FLIGHT.OVL"), std::nullopt);
}

TEST(FindTest, SaysWhyANameWasNotFound) {
  if (auto why = no_named_pipes()) GTEST_SKIP() << *why;
  GameDir dir;
  std::filesystem::create_directory("vga.pac");
  ASSERT_TRUE(make_named_pipe("FLIGHT.OVL"));
  EXPECT_EQ(why_not_found("VGA.PAC"), "it is a directory");
  EXPECT_EQ(why_not_found("flight.ovl"), "it is not an ordinary file");
  EXPECT_EQ(why_not_found("VGA.ORI"), "no such file");
}

// Where several spellings stand side by side (DOS never had them), the game's own
// spelling wins, then the name as asked for.
TEST(FindTest, TheDosNameWinsThenTheNameAsAskedFor) {
  if (auto why = names_case_blind()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("flight.ovl", {1});
  write_file("Flight.Ovl", {3});
  EXPECT_EQ(find("flight.ovl"), "flight.ovl");
  EXPECT_EQ(find("Flight.Ovl"), "Flight.Ovl");
  write_file("FLIGHT.OVL", {2});
  EXPECT_EQ(find("flight.ovl"), "FLIGHT.OVL");
  EXPECT_EQ(find("Flight.Ovl"), "FLIGHT.OVL");
}

TEST(ListTest, OrdinaryFilesWithTheSuffixInAnyCaseInNameOrder) {
  GameDir dir;
  for (const char* name :
       {"ZED.PLT", "vela.plt", "Nox.Plt", ".HIDDEN.PLT", "PLT", "MAREK.PLX", "ADAMS.PLT", "marek.plt"})
    write_file(name, {0});
  std::filesystem::create_directory("DIR.PLT");
  EXPECT_EQ(list(".plt"), (std::vector<std::string>{"ADAMS.PLT", "marek.plt", "Nox.Plt", "vela.plt", "ZED.PLT"}));
}

TEST(GameFileTest, WritesExactlyTheBytesGivenAtTheirOffsets) {
  GameDir dir;
  Bytes before = random_bytes(4096, 7);
  write_file("F.BIN", before);
  GameFile f;
  std::string err;
  ASSERT_TRUE(f.open_update("F.BIN", &err)) << err;
  EXPECT_TRUE(f.write_byte(0x100, 0x0A, &err));
  EXPECT_TRUE(f.write_byte(0xFFF, 0x00, &err));
  Bytes block = {1, 2, 3};
  EXPECT_TRUE(f.write_block(10, block, &err));
  EXPECT_EQ(f.size(&err), 4096u);
  EXPECT_TRUE(f.close(&err));
  EXPECT_TRUE(
      same_bytes(with_changes(before, {{0x100, 0x0A}, {0xFFF, 0}, {10, 1}, {11, 2}, {12, 3}}), read_file("F.BIN")));
}

TEST(GameFileTest, OpenForUpdateNeverCreatesAndNamesTheReason) {
  GameDir dir;
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_update("MISSING.OVL", &err));
  EXPECT_EQ(err, "no such file");
  EXPECT_TRUE(dir_listing().empty());
  std::filesystem::create_directory("D.OVL");
  EXPECT_FALSE(f.open_update("D.OVL", &err));
  EXPECT_EQ(err, "it is a directory");
}

// A file marked read-only is neither changed in place nor replaced, whoever runs Kestrane:
// root may write it, and anyone who may write its directory may rename over it. Read, it is
// as any other.
TEST(GameFileTest, AReadOnlyFileIsNeitherOpenedForUpdateNorReplaced) {
  GameDir dir;
  const Bytes live = random_bytes(700, 3);
  write_file("VGA.PAC", live);
  write_file("VGA.ORI", random_bytes(700, 4));
  chmod("VGA.PAC", 0444);
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_update("VGA.PAC", &err));
  EXPECT_EQ(err, "it is marked read-only");
  EXPECT_FALSE(f.is_open());
  EXPECT_TRUE(f.open_read("VGA.PAC", &err)) << err;
  f.close(nullptr);
  Trouble trouble;
  EXPECT_FALSE(copy_atomic("VGA.ORI", "VGA.PAC", &trouble));
  EXPECT_EQ(trouble.text(), "VGA.PAC cannot be replaced: it is marked read-only.");
  EXPECT_FALSE(write_atomic("VGA.PAC", random_bytes(10, 5), &err));
  EXPECT_EQ(err, "it is marked read-only");
  chmod("VGA.PAC", 0644);
  EXPECT_TRUE(same_bytes(live, read_file("VGA.PAC")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"VGA.ORI", "VGA.PAC"}));
}

// Marked read-only is no write bit for anyone: a file that the group or the others may
// write is changed wherever the system lets this process do it.
TEST(GameFileTest, TheReadOnlyMarkIsNoWriteBitForAnyone) {
  if (auto why = no_unix_modes()) GTEST_SKIP() << *why;
  const struct {
    mode_t mode;
    bool marked;
  } cases[] = {{0444, true}, {0400, true}, {0555, true}, {0464, false}, {0446, false}, {0644, false}, {0200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    GameDir dir;
    write_file("F.BIN", {1});
    chmod("F.BIN", c.mode);
    GameFile f;
    std::string err;
    const bool opened = f.open_update("F.BIN", &err);
    if (c.marked) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(err, "it is marked read-only");
    } else {
      EXPECT_TRUE(opened || err == "permission denied") << err;
    }
  }
}

TEST(GameFileTest, APipeUnderAGameFilesNameIsRefusedWithoutWaiting) {
  if (auto why = no_named_pipes()) GTEST_SKIP() << *why;
  GameDir dir;
  ASSERT_TRUE(make_named_pipe("FLIGHT.OVL"));
  GameFile f;
  std::string err;
  EXPECT_FALSE(f.open_read("FLIGHT.OVL", &err));  // would wait for a writer if opened blocking
  EXPECT_EQ(err, "it is not an ordinary file");
  EXPECT_FALSE(f.open_update("FLIGHT.OVL", &err));
  EXPECT_EQ(find("flight.ovl"), std::nullopt);
}

TEST(GameFileTest, ReadBlockReadsTheBytesThereAreAndTellsHowMany) {
  GameDir dir;
  const Bytes data = random_bytes(100, 3);
  write_file("S.BIN", data);
  GameFile f;
  ASSERT_TRUE(f.open_read("S.BIN", nullptr));
  Bytes out(64, 0xA5);
  std::size_t got = 0;
  EXPECT_TRUE(f.read_block(60, out, &got, nullptr));
  EXPECT_EQ(got, 40u);
  // The file's last 40 bytes; the rest of the buffer as it was.
  Bytes expected(data.begin() + 60, data.end());
  expected.resize(64, 0xA5);
  EXPECT_EQ(out, expected);
}

TEST(GameFileTest, AFailedWriteIsReported) {
  GameDir dir;
  write_file("F.BIN", random_bytes(16, 1));
  GameFile f;
  ASSERT_TRUE(f.open_update("F.BIN", nullptr));
  fail_writes_after_for_testing(1);
  std::string err;
  EXPECT_TRUE(f.write_byte(0, 1, &err));
  EXPECT_FALSE(f.write_byte(1, 1, &err));
  fail_writes_after_for_testing(-1);
  EXPECT_EQ(err, "input/output error");
}

TEST(GameFileTest, ReadingExactlyFailsWhereTheFileEndsBefore) {
  GameDir dir;
  const Bytes data = random_bytes(100, 3);
  write_file("S.BIN", data);
  GameFile f;
  ASSERT_TRUE(f.open_read("S.BIN", nullptr));
  Bytes out(40, 0);
  std::string err;
  EXPECT_TRUE(f.read_exactly(60, out, &err)) << err;
  EXPECT_EQ(out, Bytes(data.begin() + 60, data.end()));
  out.resize(41);
  EXPECT_FALSE(f.read_exactly(60, out, &err));
  EXPECT_EQ(err, "it ended while being read");
}

// A tool's game file is found whatever its case, opened for the tool's use and long enough;
// or the tool is told which file it is and why not, with nothing left open.
TEST(OpenCheckedTest, OpensAGameFileLongEnoughOrSaysWhichAndWhy) {
  const struct {
    const char* what;
    const char* name;
    Use use;
    std::uint64_t min_size;
    std::optional<Trouble> trouble;  // nothing: opened, as "flight.ovl"
  } cases[] = {
      {"found in other letters, of the size asked for", "FLIGHT.OVL", Use::kChange, 100, std::nullopt},
      {"found, for reading", "Flight.Ovl", Use::kRead, 0, std::nullopt},
      {"one byte short", "vga.pac", Use::kRead, 100,
       Trouble{"Vga.Pac", Use::kRead, "it is too short (99 bytes)", true}},
      {"empty", "PILOT.PLT", Use::kChange, 1, Trouble{"pilot.plt", Use::kChange, "it is too short (0 bytes)", true}},
      {"missing, named as the game spells it", "vga.ori", Use::kRead, 0,
       Trouble{"VGA.ORI", Use::kRead, "no such file"}},
      {"a directory", "dock.kvd", Use::kChange, 0, Trouble{"DOCK.KVD", Use::kChange, "it is a directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    const Bytes overlay = random_bytes(100, 41);
    write_file("flight.ovl", overlay);
    write_file("Vga.Pac", random_bytes(99, 42));
    write_file("pilot.plt", {});
    std::filesystem::create_directory("DOCK.KVD");
    GameFile f;
    Trouble trouble;
    const bool open = open_checked(c.name, c.use, c.min_size, &f, &trouble);
    EXPECT_EQ(open, !c.trouble);
    EXPECT_EQ(f.is_open(), open);
    if (c.trouble) {
      EXPECT_EQ(trouble, *c.trouble);
      continue;
    }
    EXPECT_EQ(f.name(), "flight.ovl");
    // Opened for changes, it takes them; opened for reading, it does not.
    EXPECT_EQ(f.write_byte(7, 0x0A, nullptr), c.use == Use::kChange);
    const bool closed = f.close(nullptr);  // a handle only read may not flush what it tried to write
    if (c.use == Use::kChange) {
      EXPECT_TRUE(closed);
    }
    EXPECT_TRUE(
        same_bytes(c.use == Use::kChange ? with_changes(overlay, {{7, 0x0A}}) : overlay, read_file("flight.ovl")));
  }
}

// A name the directory gave is opened as it is spelled, where another spelling stands beside it.
TEST(OpenCheckedTest, ANameAsTheDirectorySpellsItIsOpenedAsSpelled) {
  if (auto why = kestrane::testing::names_case_blind()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("FLEET.KVD", random_bytes(10, 43));
  const Bytes fleet = random_bytes(10, 44);
  write_file("fleet.kvd", fleet);
  GameFile f;
  ASSERT_TRUE(open_checked("fleet.kvd", Use::kRead, 10, &f, nullptr, Spelling::kExact));
  Bytes out(10, 0);
  EXPECT_TRUE(f.read_exactly(0, out, nullptr));
  EXPECT_EQ(out, fleet);
  ASSERT_TRUE(open_checked("fleet.kvd", Use::kRead, 10, &f, nullptr));
  EXPECT_EQ(f.name(), "FLEET.KVD") << "found whatever its case, the game's own spelling wins";
}

// Patches go in the order given; the first that fails stops them, and is the one named.
TEST(GameFileTest, PatchesAreWrittenInOrderUntilOneFails) {
  GameDir dir;
  const Bytes before = random_bytes(64, 21);
  const std::vector<Patch> patches = {{5, 0x0A}, {2, 0x00}, {60, 0xFF}, {7, 0x01}};
  for (int fails_after : {-1, 2}) {
    SCOPED_TRACE(fails_after);
    write_file("F.BIN", before);
    WriteLog log;
    GameFile f;
    ASSERT_TRUE(f.open_update("F.BIN", nullptr));
    fail_writes_after_for_testing(fails_after);
    Patch failed{99, 99};
    std::string err;
    const bool written = f.write_patches(patches, &failed, &err);
    fail_writes_after_for_testing(-1);
    EXPECT_TRUE(f.close(nullptr));
    if (fails_after < 0) {
      EXPECT_TRUE(written);
      EXPECT_EQ(failed, (Patch{99, 99}));
      EXPECT_EQ(log.writes(), patches);
      EXPECT_TRUE(same_bytes(with_changes(before, {{5, 0x0A}, {2, 0x00}, {60, 0xFF}, {7, 0x01}}), read_file("F.BIN")));
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(failed, (Patch{60, 0xFF}));
      EXPECT_EQ(err, "input/output error");
      EXPECT_EQ(log.writes(), (std::vector<Patch>{{5, 0x0A}, {2, 0x00}}));
      EXPECT_TRUE(same_bytes(with_changes(before, {{5, 0x0A}, {2, 0x00}}), read_file("F.BIN")));
    }
  }
}

TEST(CopyAtomicTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
  GameDir dir;
  Bytes original = random_bytes(5000, 11);
  write_file("FLIGHT.ORI", original);
  write_file("FLIGHT.OVL", random_bytes(6000, 12));
  Trouble trouble;
  EXPECT_TRUE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &trouble)) << trouble.text();
  EXPECT_TRUE(same_bytes(original, read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
}

// A run killed in the middle of a copy leaves its hidden file beside the target; the
// next copy to that file removes it, and nothing that is not a leftover of its own.
TEST(CopyAtomicTest, RemovesWhatAKilledCopyToTheSameFileLeftBehind) {
  GameDir dir;
  write_file("FLIGHT.ORI", random_bytes(5000, 13));
  write_file("FLIGHT.OVL", random_bytes(5000, 14));
  write_file("VGA.PAC", random_bytes(700, 15));
  const std::vector<std::string> leftovers = {".FLIGHT.OVL.kestrane-Ab12Cd", ".flight.ovl.kestrane-x0Y9z8"};
  const std::vector<std::string> others = {".FLIGHT.OVL.kestrane-Ab12C", ".FLIGHT.OVL.editor-Ab12Cd",
                                           "FLIGHT.OVL.kestrane-Ab12Cd", ".VGA.PAC.kestrane-Ab12Cd"};
  for (const std::string& name : leftovers) write_file(name, random_bytes(2000, 16));
  for (const std::string& name : others) write_file(name, {1, 2, 3});
  std::filesystem::create_directory(".FLIGHT.OVL.kestrane-D1rect");  // not a file: never removed
  ASSERT_TRUE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", nullptr));
  std::vector<std::string> expected = {"FLIGHT.ORI", "FLIGHT.OVL", "VGA.PAC", ".FLIGHT.OVL.kestrane-D1rect"};
  expected.insert(expected.end(), others.begin(), others.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir_listing(), expected);
}

TEST(CopyAtomicTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  if (auto why = no_unix_modes()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("VGA.ORI", random_bytes(700, 2));
  write_file("VGA.PAC", random_bytes(700, 3));
  chmod("VGA.PAC", 0640);
  ASSERT_TRUE(copy_atomic("VGA.ORI", "VGA.PAC", nullptr));
  struct stat st {};
  ASSERT_EQ(stat("VGA.PAC", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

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
  Trouble trouble;
  EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &trouble));
  EXPECT_EQ(trouble.name, "FLIGHT.ORI");
  EXPECT_EQ(trouble.use, Use::kRead);
  EXPECT_EQ(trouble.why, "no such file");
  write_file("FLIGHT.ORI", random_bytes(3000, 6));
  fail_writes_after_for_testing(0);
  EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &trouble));
  fail_writes_after_for_testing(-1);
  EXPECT_EQ(trouble.name, "FLIGHT.OVL");
  EXPECT_EQ(trouble.use, Use::kReplace);
  EXPECT_EQ(trouble.why, "input/output error");
  EXPECT_TRUE(same_bytes(live, read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
  // The copy written whole but not flushed never takes the name, and goes.
  {
    WriteLog log;
    fail_flushes_for_testing(true);
    EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &trouble));
    const Events& e = log.events();
    const std::string temp = e.size() > 1 ? e[1].name : "";
    EXPECT_TRUE(is_leftover_of(temp, "FLIGHT.OVL")) << temp;
    EXPECT_EQ(e, (Events{{FileEvent::kClose, "FLIGHT.ORI"}, {FileEvent::kFlush, temp}, {FileEvent::kClose, temp}}))
        << "no rename, no flush of the directory";
  }
  EXPECT_EQ(trouble.text(), "FLIGHT.OVL cannot be replaced: input/output error.");
  EXPECT_TRUE(same_bytes(live, read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
}

// Data reaches the disk before the file holding it is let go or takes a name: a game
// file written is flushed before it is closed, however it is closed; a whole-file write
// flushes its temporary file before that takes the name, then flushes the directory that
// holds the new name. A file only read, or opened and not written, has nothing to flush.
TEST(FlushTest, EveryWritePathFlushesBeforeItClosesOrRenamesAndTheDirectoryAfter) {
  const Bytes data = random_bytes(300, 31);
  const struct {
    const char* what;
    std::function<void()> act;
    std::function<Events(const std::string& temp)> events;  // `temp`: the temporary file's name
  } cases[] = {
      {"a game file written, then closed",
       [] {
         GameFile f;
         ASSERT_TRUE(f.open_update("F.BIN", nullptr));
         ASSERT_TRUE(f.write_byte(3, 0x5A, nullptr));
         EXPECT_TRUE(f.close(nullptr));
       },
       [](const std::string&) {
         return Events{{FileEvent::kFlush, "F.BIN"}, {FileEvent::kClose, "F.BIN"}};
       }},
      {"a game file written, then let go",
       [] {
         GameFile f;
         ASSERT_TRUE(f.open_update("F.BIN", nullptr));
         ASSERT_TRUE(f.write_block(3, std::vector<std::uint8_t>{1, 2}, nullptr));
       },
       [](const std::string&) {
         return Events{{FileEvent::kFlush, "F.BIN"}, {FileEvent::kClose, "F.BIN"}};
       }},
      {"a game file opened for changes and not written",
       [] {
         GameFile f;
         ASSERT_TRUE(f.open_update("F.BIN", nullptr));
         EXPECT_TRUE(f.close(nullptr));
       },
       [](const std::string&) {
         return Events{{FileEvent::kClose, "F.BIN"}};
       }},
      {"a whole-file write over a file", [&] { EXPECT_TRUE(write_atomic("F.BIN", data, nullptr)); },
       [](const std::string& temp) {
         return Events{{FileEvent::kFlush, temp},
                       {FileEvent::kClose, temp},
                       {FileEvent::kRename, "F.BIN"},
                       {FileEvent::kFlush, "."}};
       }},
      {"a whole-file write where there is none",
       [&] { EXPECT_TRUE(write_atomic("N.BIN", data, nullptr, Replace::kNo)); },
       [](const std::string& temp) {
         return Events{{FileEvent::kFlush, temp},
                       {FileEvent::kClose, temp},
                       {FileEvent::kRename, "N.BIN"},
                       {FileEvent::kFlush, "."}};
       }},
      {"a copy", [] { EXPECT_TRUE(copy_atomic("S.BIN", "F.BIN", nullptr)); },
       [](const std::string& temp) {
         return Events{{FileEvent::kClose, "S.BIN"},
                       {FileEvent::kFlush, temp},
                       {FileEvent::kClose, temp},
                       {FileEvent::kRename, "F.BIN"},
                       {FileEvent::kFlush, "."}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    write_file("F.BIN", random_bytes(100, 32));
    write_file("S.BIN", random_bytes(200, 33));
    WriteLog log;
    c.act();
    // The temporary file is the one flushed that is a copy's hidden file.
    std::string temp;
    for (const FileEvent& e : log.events())
      if (is_leftover_of(e.name, "F.BIN") || is_leftover_of(e.name, "N.BIN")) temp = e.name;
    EXPECT_EQ(log.events(), c.events(temp));
  }
}

// In a directory that takes no new files, the copy cannot be made beside the target:
// that is the directory's fault, and said so, not the file's.
TEST(CopyAtomicTest, ReadOnlyDirectoryIsSaidToBeNotWritable) {
  if (auto why = read_only_directories_writable()) GTEST_SKIP() << *why;
  GameDir dir;
  Bytes live = random_bytes(3000, 7);
  write_file("VGA.ORI", random_bytes(3000, 8));
  write_file("VGA.PAC", live);
  chmod(".", 0555);
  Trouble trouble;
  bool copied = copy_atomic("VGA.ORI", "VGA.PAC", &trouble);
  std::string err;
  bool written = write_atomic("NEW.KVD", live, &err);
  chmod(".", 0755);
  EXPECT_FALSE(copied);
  EXPECT_EQ(trouble.text(), "VGA.PAC cannot be replaced: the directory is not writable.");
  EXPECT_FALSE(written);
  EXPECT_EQ(err, "the directory is not writable");
  EXPECT_TRUE(same_bytes(live, read_file("VGA.PAC")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"VGA.ORI", "VGA.PAC"}));
}

}  // namespace
}  // namespace kestrane::files
