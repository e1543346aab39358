/*
 * Types scripted answers into the design library and compares the files, screen and log it leaves
 * with expected ones. A save copies the craft table of a flight file into a .kvd file with the
 * description behind it, and a load puts such a table back without touching the bytes around it.
 * The helpers region_of and loaded build the expected bytes of these two directions, so the tests
 * need not trust the library's own copying. Files are written under bare names, so a GameDir has
 * to exist before the first write_file. A run expected to be waiting is one whose script ends
 * while the library still wants a key.
 */
#include "designs/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "files/game_files.h"
#include "ships/craft_table.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::designs {
namespace {

using namespace kestrane::testing;

// The design files the fixtures make hold the craft table the library copies.
static_assert(kDesignTableSize == ships::kCraftTableSize);

// The 777 bytes behind the table make a copy that runs past its end show up in the comparisons.
constexpr std::size_t kOverlaySize = ships::kCraftTableEnd + 777;
// Signed, because iterators are moved by a signed distance.
const auto kBegin = static_cast<std::ptrdiff_t>(ships::kCraftTableOffset);
const auto kEnd = static_cast<std::ptrdiff_t>(ships::kCraftTableEnd);

// The overlay must reach at least kEnd, or the iterators run past its end. It finds the table at
// FLIGHT.OVL's place only; the B-Wing test has its own version for the shifted one.
Bytes region_of(const Bytes& overlay) { return Bytes(overlay.begin() + kBegin, overlay.begin() + kEnd); }

// The overlay with `region` in its craft table and every other byte as it was.
Bytes loaded(Bytes overlay, const Bytes& region) {
  // Copies the table's length and ignores the rest of `region`, so a whole design file with its
  // description may be passed. A shorter `region` would be read past its end.
  std::copy(region.begin(), region.begin() + (kEnd - kBegin), overlay.begin() + kBegin);
  return overlay;
}

// The result is sorted by bytes to compare equal to a directory listing, so capitals come first:
// adding abc.kvd gives FLEET.KVD, FLIGHT.OVL, abc.kvd.
std::vector<std::string> with(std::vector<std::string> names, const std::string& name) {
  names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModuleTest, OptionsMenuAndExitOpeningNothing) {
  GameDir dir;
  const Bytes overlay = flight_file(kOverlaySize, 1);
  write_file("FLIGHT.OVL", overlay);
  const auto before = dir_listing();
  // Neither 4 nor 0 is on this menu, so both have to be passed over before 3 leaves it. Had an
  // earlier answer ended the menu, all_read would be false.
  const ToolRun t = run_tool("4\n0\n3\n", designs::module);
  EXPECT_FALSE(t.waiting);
  EXPECT_TRUE(t.all_read);
  const Screen& s = t.screen;
  const std::string load = std::string(9, ' ') + "  1. Load custom ship designs from file",
                    save = "           2. Save custom ship designs to file", exit = "           3. Exit",
                    arrow = std::string(49, ' ') + "=>3";
  // The answer's echo keeps the colour the cleared screen gave its cell.
  expect_screen(s, {row(3, 'f', "  Options"),
                    row(4, 'c', load),
                    row(6, 'c', save),
                    row(8, 'c', exit),
                    {10, arrow, in('c', std::string(49, ' ') + "=>") + "7"}});
  EXPECT_EQ(dir_listing(), before);
  EXPECT_TRUE(same_bytes(overlay, read_file("FLIGHT.OVL")));
}

TEST(DesignSaveTest, StoresTheRegionAndTheTypedDescription) {
  const std::string full = "Sixty-four characters of description, typed to the very end: 64!";
  // The length matters to the script below, which sends no Enter after this text. With 63
  // characters the "d" meant as the file name would become the 64th, and the name would be left
  // empty.
  ASSERT_EQ(full.size(), 64u);
  const struct {
    std::string keys, description;
  } cases[] = {
      {"My fleet\n", "My fleet"},
      {"\n", ""},       // 64 zero bytes
      {full, full},     // ends by itself, no Enter, no zero byte
      {"ab\b\n", "a"},  // Backspace after two characters
      {"\b\n", ""},     // Backspace with nothing typed
      {"\bab\n", "ab"},
      {"a\b\bb\n", "b"},
  };
  // Each case gets a new directory, so the exact listing below can't be met by a file from the
  // case before.
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes overlay = flight_file(kOverlaySize, 2);
    write_file("flight.ovl", overlay);
    // The keys are followed at once by the file name. A key too many or too few taken by the
    // description would therefore change the name, and d.kvd would not be found.
    const ToolRun t = run_tool("2\n" + c.keys + "d\n", designs::module);
    EXPECT_FALSE(t.waiting);
    EXPECT_TRUE(t.all_read) << c.keys;
    EXPECT_TRUE(same_bytes(design_file(region_of(overlay), c.description), read_file("d.kvd"))) << c.keys;
    // Saving only reads the flight file.
    EXPECT_TRUE(same_bytes(overlay, read_file("flight.ovl"))) << c.keys;
    EXPECT_EQ(dir_listing(), (std::vector<std::string>{"d.kvd", "flight.ovl"})) << c.keys;
    // What the screen shows is what was kept, and the arrow before it stays.
    EXPECT_EQ(row_text(t.screen, 9), "=>" + c.description) << c.keys;
  }
}

TEST(DesignSaveTest, TheSaveScreen) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kOverlaySize, 3));
  // Here x is the description and abc the name; the screen shows the name as typed, without the
  // extension the file gets.
  const ToolRun t = run_tool("2\nx\nabc\n", designs::module);
  EXPECT_FALSE(t.waiting);
  const Screen& s = t.screen;
  const std::string notice = " Notice: to save custom ships, you must first have modified them",
                    by = " by using the Ship manager function of the program.",
                    enter = "  Enter Ship Design file description or hit <enter> to skip.",
                    ruler = "  |" + std::string(61, '-') + "|", ask = "  Save as what filename (no extensions): abc";
  expect_screen(s, {row(2, 'f', notice),
                    row(3, 'f', by),
                    row(7, 'c', enter),
                    row(8, 'c', ruler),
                    {9, "=>x", "ccc"},
                    row(11, 'c', ask)});
}

// With the B-Wing disk installed, the designs are those of BFLIGHT.OVL, which the save
// screen says; a design of either edition loads into every flight file with a table, each
// at the place of its own table.
TEST(DesignSaveTest, BothEditionsShareTheirDesigns) {
  GameDir dir;
  const Bytes flight = flight_file(kDisksFlightSize, 40);
  Bytes b_wing = flight_file(kBWingFlightSize, 41, kBWingTable);
  b_wing.at(0x2B96E + kBWingTable) = 0x14;  // its X-Wing's lasers green
  write_file("FLIGHT.OVL", flight);
  write_file("BFLIGHT.OVL", b_wing);
  // The B-Wing flight file holds its table kBWingTable bytes further on, so both ends of the
  // region move by that distance.
  const auto b_region = [](const Bytes& file) {
    return Bytes(file.begin() + kBegin + kBWingTable, file.begin() + kEnd + kBWingTable);
  };

  // Both flight files are present and their tables differ, so the saved bytes show which one was
  // read.
  const ToolRun saved = run_tool("2\nGreen\ngreen\n", designs::module);
  EXPECT_FALSE(saved.waiting);
  EXPECT_TRUE(same_bytes(design_file(b_region(b_wing), "Green"), read_file("green.kvd")));
  expect_screen(saved.screen, {row(2, 'f', " Notice: to save custom ships, you must first have modified them"),
                               row(3, 'f', " by using the Ship manager function of the program."),
                               row(5, 'f', " The ship designs are read from BFLIGHT.OVL."),
                               row(7, 'c', "  Enter Ship Design file description or hit <enter> to skip."),
                               row(8, 'c', "  |" + std::string(61, '-') + "|"),
                               {9, "=>Green", "ccccccc"},
                               row(11, 'c', "  Save as what filename (no extensions): green")});

  // Loaded into both: FLIGHT.OVL takes BFLIGHT.OVL's designs, and BFLIGHT.OVL keeps them.
  const Bytes design = design_with(42, "Another");
  // The list now has green.kvd as 1 and other.kvd as 2, which is why the next script answers 2.
  write_file("other.kvd", design);
  const ToolRun both = run_tool("1\n2\n", designs::module);
  EXPECT_FALSE(both.waiting);
  // Only the table part of the design goes into a flight file; the description behind it stays
  // out.
  const Bytes table(design.begin(), design.begin() + kDesignTableSize);
  EXPECT_TRUE(same_bytes(loaded(flight, table), read_file("FLIGHT.OVL")));
  Bytes b_expected = b_wing;
  std::copy(table.begin(), table.end(), b_expected.begin() + kBegin + kBWingTable);
  EXPECT_TRUE(same_bytes(b_expected, read_file("BFLIGHT.OVL")));

  // The disks' FLIGHT.OVL alone takes the B-Wing disk's design; the save screen says nothing more.
  std::filesystem::remove("BFLIGHT.OVL");
  // The load above replaced this file's table, so it is put back to its first content before the
  // next one.
  write_file("FLIGHT.OVL", flight);
  // Number 1 is green.kvd, which still holds the B-Wing table saved at the start.
  const ToolRun one = run_tool("1\n1\n", designs::module);
  EXPECT_FALSE(one.waiting);
  EXPECT_TRUE(same_bytes(loaded(flight, b_region(b_wing)), read_file("FLIGHT.OVL")));
  const ToolRun plain = run_tool("2\nx\nx\n", designs::module);
  // Row 5 named BFLIGHT.OVL as the source while that file was there.
  EXPECT_EQ(row_text(plain.screen, 5), "");
}

TEST(DesignSaveTest, NamesAreCutToEightAndTheSameNameInAnyCaseIsReplaced) {
  // `file` is the name expected on the disk. The ten letters of "shipdesign" are cut after eight,
  // giving shipdesi.kvd.
  const struct {
    std::string typed, file;
    bool existing;
  } cases[] = {
      {"abc", "abc.kvd", false},
      {"shipdesign", "shipdesi.kvd", false},
      {"fleet", "FLEET.KVD", true},
  };
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes overlay = flight_file(kOverlaySize, 4);
    write_file("FLIGHT.OVL", overlay);
    // Present in every case: the third must replace it, and the other two must leave its bytes
    // alone.
    write_file("FLEET.KVD", random_bytes(kDesignSize, 5));
    const auto before = dir_listing();
    const ToolRun t = run_tool("2\nNew\n" + c.typed + "\n", designs::module);
    EXPECT_FALSE(t.waiting);
    // A replaced design keeps the spelling it had on the disk: typing "fleet" leaves FLEET.KVD in
    // the listing and adds no second file.
    EXPECT_EQ(dir_listing(), c.existing ? before : with(before, c.file)) << c.typed;
    EXPECT_TRUE(same_bytes(design_file(region_of(overlay), "New"), read_file(c.file))) << c.typed;
    if (!c.existing) {
      EXPECT_TRUE(same_bytes(random_bytes(kDesignSize, 5), read_file("FLEET.KVD")));
    }
  }
}

TEST(DesignSaveTest, UnsafeNamesCreateNothing) {
  // As typed, each of these is refused by is_plain_name. With the extension added, "fleet .kvd"
  // would pass it, because the space is no longer last, so a trailing space has to be caught in
  // the name before that.
  for (const std::string typed :
       {"",    "../up", "a/b", "/tmp/up", ".hidden", "..",  "a\tb", "x..y", "a:b", "a:up", "a<b",  "a>b",  "a\"b",
        "a|b", "a?",    "a*",  "fleet.",  "fleet ",  "con", "NUL",  "Aux",  "prn", "com1", "LPT9", "con.x"}) {
    GameDir dir;
    // With this directory in place "a/b" is a path that could really be written, so a refusal
    // can't be mistaken for a missing directory.
    std::filesystem::create_directory("a");
    const Bytes overlay = flight_file(kOverlaySize, 6);
    write_file("FLIGHT.OVL", overlay);
    const auto before = dir_listing();
    // The last, empty line is the Enter that the warning waits for; all_read shows that it was
    // asked for.
    const ToolRun t = run_tool("2\nd\n" + typed + "\n\n", designs::module);
    EXPECT_FALSE(t.waiting);
    EXPECT_TRUE(t.all_read) << typed;
    EXPECT_NE(
        t.log.find("Warning: Unable to save file\n Nothing was changed.\n\n (press the ENTER key to continue...)"),
        std::string::npos)
        << typed;
    EXPECT_EQ(dir_listing(), before) << typed;
    EXPECT_TRUE(std::filesystem::is_empty("a")) << typed;
    // A file made through "../up" would land outside the directory that the listing covers.
    EXPECT_FALSE(std::filesystem::exists("../up.kvd")) << typed;
    EXPECT_TRUE(same_bytes(overlay, read_file("FLIGHT.OVL")));
  }
}

// The library's own warning, "Unable to locate", is for a flight file that is not there;
// one that is there but will not do is said for what it is, and alone.
TEST(DesignSaveTest, AnOverlayMissingUnusableOrWithoutATableSavesNothing) {
  const std::string no_table =
      " FLIGHT.OVL holds no ship table that this workshop knows (it may be another\n edition's, or changed by another "
      "program). Nothing was changed.";
  // `make` sets up the flight file and must run after GameDir exists. `said` is the whole text
  // between the answer and the Enter prompt, so an extra or missing line fails the case.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string said;  // after the answer
  } cases[] = {
      {"missing", [] {},
       "Warning: Unable to locate flight.ovl. File not saved\n FLIGHT.OVL cannot be opened: no such file.\n Kestrane "
       "works on the files of the directory it is started in:\n start it in the game's directory (kestrane --find "
       "looks for it).\n Nothing was changed."},
      {"a directory", [] { std::filesystem::create_directory("flight.ovl"); },
       " FLIGHT.OVL cannot be opened: it is a directory.\n Nothing was changed."},
      {"ending before the table ends", [] { write_file("FLIGHT.OVL", random_bytes(ships::kCraftTableEnd - 1, 7)); },
       no_table},
      {"ending where the table begins", [] { write_file("FLIGHT.OVL", random_bytes(ships::kCraftTableOffset, 7)); },
       no_table},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    const DirState before = dir_state();
    const ToolRun t = run_tool("2\n", designs::module);
    // The warning waits for Enter before the main menu clears it.
    EXPECT_TRUE(t.waiting);
    // The search text starts with the echoed answer, so nothing may be printed between the choice
    // and the warning.
    EXPECT_NE(t.log.find("=>2\n" + c.said + "\n\n (press the ENTER key to continue...)"), std::string::npos) << t.log;
    EXPECT_EQ(t.log.find("Save as"), std::string::npos) << "no question is asked";
    EXPECT_TRUE(same_state(before, dir_state()));
  }
}

TEST(DesignSaveTest, InputEndingBeforeTheNameSavesNothing) {
  // The first script stops inside the description, the second after it, when the name is still to
  // be typed.
  for (const std::string keys : {"2\nhalf a descr", "2\nA description\n"}) {
    GameDir dir;
    write_file("FLIGHT.OVL", flight_file(kOverlaySize, 22));
    const auto before = dir_listing();
    const ToolRun t = run_tool(keys, designs::module);
    // The keys ran out at a question, so the library is still waiting, and nothing may have been
    // written by then.
    EXPECT_TRUE(t.waiting);
    EXPECT_EQ(dir_listing(), before) << keys;
  }
}

TEST(DesignSaveTest, AFailedWriteIsReportedAndLeavesTheOldDesign) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kOverlaySize, 8));
  write_file("fleet.kvd", random_bytes(kDesignSize, 9));
  const auto before = dir_listing();
  // No write is allowed, so the first one fails. FLEET is typed, yet the message names fleet.kvd,
  // the spelling already on the disk. The last Enter answers the warning.
  const ToolRun t = run_tool("2\nNew\nFLEET\n\n", designs::module, {.writes_allowed = 0});
  EXPECT_FALSE(t.waiting);
  EXPECT_NE(t.log.find("Warning: Unable to save file\n fleet.kvd cannot be saved: input/output error.\n Nothing was "
                       "changed.\n\n (press"),
            std::string::npos)
      << t.log;
  EXPECT_EQ(dir_listing(), before) << "no temporary file is left";
  EXPECT_TRUE(same_bytes(random_bytes(kDesignSize, 9), read_file("fleet.kvd")));
}

TEST(DesignLoadTest, SaveThenLoadRestoresExactlyTheRegion) {
  GameDir dir;
  const Bytes saved = flight_file(kOverlaySize, 10);
  write_file("FLIGHT.OVL", saved);
  {
    const ToolRun t = run_tool("2\nBefore the battle\nbattle\n", designs::module);
    EXPECT_FALSE(t.waiting);
  }
  // Another seed changes the table and the bytes around it alike. The result must take its table
  // from the first overlay and everything else from this one, so a load that copies too much, too
  // little or nothing is noticed.
  const Bytes changed = flight_file(kOverlaySize, 11);
  write_file("FLIGHT.OVL", changed);
  const auto before = dir_listing();
  const ToolRun t = run_tool("1\n1\n", designs::module);
  EXPECT_FALSE(t.waiting);
  EXPECT_TRUE(t.all_read);
  EXPECT_TRUE(same_bytes(loaded(changed, region_of(saved)), read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), before);
}

TEST(DesignLoadTest, LoadsTheChosenDesignWithOneWrite) {
  GameDir dir;
  const Bytes overlay = flight_file(kOverlaySize, 12);
  write_file("flight.OVL", overlay);
  // The three sizes cover a full design, a bare table and a file longer than a design; in each
  // case just the first kDesignTableSize bytes count.
  write_file("one.kvd", random_bytes(kDesignSize, 13));
  write_file("TWO.KVD", random_bytes(kDesignTableSize, 14));  // no description: the region is whole
  write_file("Three.Kvd", random_bytes(5000, 15));
  // Numbered in case-blind name order, so a script of answers can rely on the numbers.
  const std::vector<std::string> listed = {"one.kvd", "Three.Kvd", "TWO.KVD"};
  // Sorted by plain bytes the list would be TWO.KVD, Three.Kvd, one.kvd, and the answers 1 and 3
  // would pick each other's file.
  for (int n = 1; n <= 3; ++n) {
    // Written anew in each round, so that every load starts from the same bytes and not from the
    // previous result.
    write_file("flight.OVL", overlay);
    const ToolRun t = run_tool("1\n" + std::to_string(n) + "\n", designs::module);
    EXPECT_FALSE(t.waiting);
    const Bytes chosen = read_file(listed[static_cast<std::size_t>(n - 1)]);
    EXPECT_TRUE(
        same_bytes(loaded(overlay, Bytes(chosen.begin(), chosen.begin() + kDesignTableSize)), read_file("flight.OVL")))
        << listed[static_cast<std::size_t>(n - 1)];
    EXPECT_TRUE(t.writes.empty()) << "the region goes in one block, not byte by byte";
  }
}

TEST(DesignLoadTest, FilesTooShortUnusableOrWithoutATableChangeNothing) {
  const std::string no_table =
      " FLIGHT.OVL holds no ship table that this workshop knows (it may be another\n edition's, or changed by another "
      "program). Nothing was changed.";
  // Returns a function that writes the file later, once the case's GameDir exists. The inner
  // lambda captures the size by value because the parameter is gone by the time it runs.
  auto overlay = [](std::size_t size) { return [size] { write_file("FLIGHT.OVL", random_bytes(size, 16)); }; };
  // The table takes 3808 bytes, so a design one byte short is reported with 3807. A short design
  // and a missing flight file each get a warning line of the library's own; a flight file that is
  // there but unusable is described by its own message alone.
  const struct {
    const char* what;
    std::size_t design_size;
    std::function<void()> make;
    std::string said;  // after the answer
  } cases[] = {
      {"a design a byte short", kDesignTableSize - 1, overlay(kOverlaySize),
       "Warning: Unable to load d.kvd. File not loaded\n d.kvd cannot be opened: it is too short (3807 bytes).\n "
       "Nothing was changed."},
      {"an empty design", 0, overlay(kOverlaySize),
       "Warning: Unable to load d.kvd. File not loaded\n d.kvd cannot be opened: it is too short (0 bytes).\n Nothing "
       "was changed."},
      {"an overlay ending before the table ends", kDesignSize, overlay(ships::kCraftTableEnd - 1), no_table},
      {"an overlay of 100 bytes", kDesignSize, overlay(100), no_table},
      {"no overlay", kDesignSize, [] {},
       "Warning: Unable to locate flight.ovl. File not loaded\n FLIGHT.OVL cannot be opened for changes: no such "
       "file.\n Kestrane works on the files of the directory it is started in:\n start it in the game's directory "
       "(kestrane --find looks for it).\n Nothing was changed."},
      {"a directory for the overlay", kDesignSize, [] { std::filesystem::create_directory("FLIGHT.OVL"); },
       " FLIGHT.OVL cannot be opened for changes: it is a directory.\n Nothing was changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    // The only design in the directory, so the answer 1 picks it; in the flight file cases its
    // size is sufficient.
    write_file("d.kvd", random_bytes(c.design_size, 17));
    const DirState before = dir_state();
    const ToolRun t = run_tool("1\n1\n\n", designs::module);
    EXPECT_FALSE(t.waiting);
    EXPECT_TRUE(t.all_read);
    // The number is asked for and echoed before the warning even when there is no flight file,
    // whereas a save stops before its first question.
    EXPECT_NE(t.log.find("load: 1\n" + c.said + "\n\n (press the ENTER key to continue...)"), std::string::npos)
        << t.log;
    EXPECT_TRUE(same_state(before, dir_state()));
  }
}

TEST(DesignLoadTest, AFailedWriteOrFlushIsReportedAndWaitsForEnter) {
  const Bytes overlay = flight_file(kOverlaySize, 18);
  const Bytes d = random_bytes(kDesignSize, 19);
  // `after` is the flight file expected once the run is over. A refused write leaves it as it was,
  // while a failed flush leaves the new table in it, and both must give the same warning.
  const struct {
    const char* what;
    Faults faults;
    Bytes after;
  } cases[] = {
      {"write", {.writes_allowed = 0}, overlay},
      // The bytes went out; only the flush on closing failed.
      {"flush", {.flushes_fail = true}, loaded(overlay, d)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    write_file("FLIGHT.OVL", overlay);
    write_file("d.kvd", d);
    const auto before = dir_listing();
    const ToolRun t = run_tool("1\n1\n\n", designs::module, c.faults);
    EXPECT_FALSE(t.waiting);
    EXPECT_TRUE(t.all_read) << "the warning waits for Enter";
    EXPECT_NE(t.log.find("Warning: Unable to write flight.ovl. The design may be loaded only in part\n"
                         " FLIGHT.OVL: input/output error.\n\n (press the ENTER key to continue...)"),
              std::string::npos)
        << t.log;
    EXPECT_TRUE(same_bytes(c.after, read_file("FLIGHT.OVL")));
    EXPECT_TRUE(same_bytes(d, read_file("d.kvd")));
    EXPECT_EQ(dir_listing(), before);
  }
}

TEST(DesignLoadTest, NoDesignToLoadIsSaidAndReturns) {
  GameDir dir;
  const Bytes overlay = flight_file(kOverlaySize, 20);
  write_file("FLIGHT.OVL", overlay);
  // Its name ends like a design's, so it tests that directories are left out of the list; the
  // hidden file below does the same for names with a leading dot.
  std::filesystem::create_directory("folder.kvd");  // not a design file
  write_file(".hidden.kvd", random_bytes(kDesignSize, 21));
  const auto before = dir_listing();
  const ToolRun t = run_tool("1\n\n", designs::module);
  EXPECT_FALSE(t.waiting);
  EXPECT_TRUE(t.all_read);
  EXPECT_EQ(row_text(t.screen, 3), "  There are no ship design files (*.kvd) here to load.");
  EXPECT_EQ(row_text(t.screen, 5), " (press the ENTER key to continue...)");
  // With nothing to choose from, the number must not be asked for.
  EXPECT_EQ(t.log.find("Enter Number"), std::string::npos);
  EXPECT_EQ(dir_listing(), before);
  EXPECT_TRUE(same_bytes(overlay, read_file("FLIGHT.OVL")));
}

}  // namespace
}  // namespace kestrane::designs
