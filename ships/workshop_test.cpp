// The workshop around the craft dialogues: its screens, its menu, restore-all and
// leave, and what it does with a FLIGHT.OVL it cannot or must not patch.

#include "ships/workshop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "ships/ships_testing.h"
#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::ships {
namespace {

using namespace kestrane::testing;

// The menu must be the last thing drawn and nothing may have been typed after it. The prompt's
// line feeds carry no carriage return, so ">>>" keeps the column where the last entry stopped:
// that entry is 50 characters long, three spaces bring it to 53, and after the three arrows the
// cursor rests in column 57.
void expect_ship_menu(const Screen& s) {
  const auto& entries = kShipMenuEntries;
  std::vector<ScreenRow> rows = {row(2, 'c', " Excuse me, but which ship in the hangar should we modify?"),
                                 row(5, '9', " Please choose a number:"), row(17, '9', pad(53) + ">>>")};
  // Entries run from row 6 to row 15: eight crafts, then restore all as 9 and leave as 10. A craft
  // added to the table moves both numbers and the prompt's row, so the keys "9" and "10" in the
  // tests below would have to move too.
  for (int i = 0; i < 10; ++i) rows.push_back(row(6 + i, '9', entries[i]));
  expect_screen(s, rows);
  EXPECT_EQ(s.cursor_x(), 57);
  EXPECT_EQ(s.cursor_y(), 17);
}

// The intro, and where the changes go when that is not the disks' FLIGHT.OVL alone.
TEST(WorkshopTest, TheIntroCellByCell) {
  // Each case builds its files in an empty game directory and lists only the white lines that
  // where_changes_go adds. An empty list means the plain FLIGHT.OVL, for which nothing extra is
  // said.
  const struct {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> added;  // rows 17 on
  } cases[] = {
      {"the disks' FLIGHT.OVL", [] { write_file("FLIGHT.OVL", flight_file(kFixtureSize, 1)); }, {}},
      {"a digital FLIGHT.OVL, its table 16 bytes earlier",
       [] { write_file("FLIGHT.OVL", flight_file(kDigitalFlightSize, 1, -16)); },
       {"   Changes go to FLIGHT.OVL."}},
      {"both flight files",
       [] {
         // The two files get different seeds, and the B-Wing one is built with its table at a
         // place of its own. Both hold a table, so the names are joined with "and" on a single
         // line.
         write_file("FLIGHT.OVL", flight_file(kDisksFlightSize, 1));
         write_file("BFLIGHT.OVL", flight_file(kBWingFlightSize, 2, kBWingTable));
       },
       {"   Changes go to FLIGHT.OVL and BFLIGHT.OVL."}},
      {"a B-Wing BFLIGHT.OVL and a FLIGHT.OVL with no table",
       [] {
         // Random bytes of a real flight file's size show that the size alone does not make a file
         // patchable. The mixed-case name must come back on the screen as it is spelt on the disk.
         write_file("Flight.Ovl", random_bytes(kDigitalFlightSize, 3));
         write_file("BFLIGHT.OVL", flight_file(kBWingFlightSize, 2, kBWingTable));
       },
       {"   Changes go to BFLIGHT.OVL.", "   Flight.Ovl holds no ship table this workshop knows; it is left alone."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    // With no input at all the run stops at the intro's pause. A single Enter would go on to the
    // ship menu, which clears the screen this test reads.
    ToolRun r = run_tool("", workshop);
    EXPECT_TRUE(r.waiting) << "waits at the Enter pause";
    std::vector<ScreenRow> rows = {
        row(6, '9', pad(20) + "Cygnus Secret Flight Test Facility"), row(8, '4', pad(17) + "Tavrin, Head Engineer"),
        row(14, 'f', "   Good day, sir...it looks like you're ready for changes to your ship!"),
        row(15, 'f', pad(11) + "Our engineers are ready to take your specifications."), row(23, '7', kPause)};
    // The pause stays on row 23 however many lines are added, because where_changes_go fills up to
    // six rows. With one file left alone the count goes from 2 to 3, and three more line feeds
    // bring it to 6, the same as the six of the plain case.
    for (std::size_t i = 0; i < c.added.size(); ++i) rows.push_back(row(17 + static_cast<int>(i), 'f', c.added[i]));
    expect_screen(r.screen, rows);
  }
}

TEST(WorkshopTest, TheShipMenuCellByCell) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 1));
  // The one Enter answers the intro's pause; the input then ends at the menu's prompt, which
  // leaves the freshly drawn menu on the screen.
  ToolRun r = run_tool("\n", workshop);
  EXPECT_TRUE(r.waiting);
  expect_ship_menu(r.screen);
}

TEST(WorkshopTest, AnswersOutsideTheShipMenuPauseAndShowTheMenuAgainWithoutTheIntro) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 2);
  write_file("FLIGHT.OVL", before);
  // After the intro's Enter, each wrong answer is followed by an Enter for its own pause. 0 and 11
  // lie just outside the range of 1 to 10, and "ten" is not a number at all.
  ToolRun r = run_tool("\n0\n\n11\n\nten\n\n", workshop);
  EXPECT_TRUE(r.waiting);
  EXPECT_TRUE(r.all_read);
  for (const char* answer : {"0", "11", "ten"})
    EXPECT_NE(r.log.find(std::string(">>>") + answer + "\nOutside of limits!  Enter again.\n\n" + kPause),
              std::string::npos)
        << answer << "\n"
        << r.log;
  EXPECT_EQ(count(r.log, "Good day, sir"), 1);
  // One menu for the first question and one after each of the three refusals makes four. getchoice
  // redraws through the lambda it is given, which calls ship_menu alone, so the intro is not
  // repeated.
  EXPECT_EQ(count(r.log, "Excuse me, but which ship"), 4);
  expect_ship_menu(r.screen);
  EXPECT_TRUE(r.writes.empty());
  EXPECT_TRUE(same_bytes(before, read_file("FLIGHT.OVL")));
}

TEST(WorkshopTest, TheXWingWeaponPromptsCellByCell) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 3));
  // The keys are the intro's Enter, craft 1, no to the factory restore, yes to weapons, laser 2,
  // launcher 1, load 4, yes to a second launcher and type 2. The input ends there, so the second
  // load's prompt stays unanswered.
  ToolRun r = run_tool("\n1\nn\ny\n2\n1\n4\ny\n2\n", workshop);
  EXPECT_TRUE(r.waiting) << "waits at the second launcher's load";
  const std::string launcher = " Enter the type of Missile Launcher desired: (1-2)",
                    kinds = " 1=Proton Torpedo,  2=Concussion Missile",
                    load = " Enter the number of Missiles you want in each launcher: (0-9)  >>>";
  // Where a row has three parts, the last gives a colour for each column, with a dot for a blank:
  // prompts are yellow, typed answers white, and the laser names appear in their own colours. The
  // ">>>" starts five columns past the end of the line above, at 19 + 5 = 24 for lasers and 40 + 5
  // = 45 for launchers.
  expect_screen(r.screen, {
                              {1, " Change Weapons Configuration? (Y/N)  >>>y",
                               in('e', " Change Weapons Configuration? (Y/N)  >>>") + "f"},
                              row(3, 'e', " Enter the color of Laser desired: (1-2)"),
                              {4, " 1=Orange   2=Green", ".eecccccc...ee22222"},
                              {5, pad(24) + ">>>2", std::string(24, '.') + "eeef"},
                              row(7, 'e', launcher),
                              row(8, 'e', kinds),
                              {9, pad(45) + ">>>1", std::string(45, '.') + "eeef"},
                              {11, load + "4", in('e', load) + "f"},
                              {13, " Add a second missile launcher? (Y/N)  >>>y",
                               in('e', " Add a second missile launcher? (Y/N)  >>>") + "f"},
                              row(15, 'e', launcher),
                              row(16, 'e', kinds),
                              {17, pad(45) + ">>>2", std::string(45, '.') + "eeef"},
                              row(19, 'e', load),
                          });
  // The load prompt is 67 characters long including its leading space, so the cursor waits in
  // column 68.
  EXPECT_EQ(r.screen.cursor_x(), 68);
  EXPECT_EQ(r.screen.cursor_y(), 19);
}

// A restored craft makes craft_dialogue return kRestored, and workshop loops back to the menu with
// the same FlightFiles. A finished custom craft returns another value and ends the visit, so both
// crafts' writes go through one opening of the file.
TEST(WorkshopTest, AFactoryRestoreKeepsTheFileOpenForTheNextCraftWhichClosesItOnce) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 4);
  write_file("FLIGHT.OVL", before);
  // X-Wing factory restore, then the A-Wing's weapons with launcher 1 load 7.
  ToolRun r = run_tool("\n1\ny\n\n3\nn\ny\n1\n2\n7\nn\nn\nn\n\n", workshop);
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read);
  // The answers index the value tables: laser[1] is 0x12 and torp[2] is 0x19. The load of 7 is
  // written twice, at 0x2BB61 and eight bytes further on at 0x2BB69, once for each mount record.
  // The three questions answered with "n" add no writes.
  const Writes expected =
      factory_writes(1) + Writes{{0x2BB2E, 0x12}, {0x2BB42, 0x19}, {0x2BB61, 0x07}, {0x2BB69, 0x07}};
  EXPECT_EQ(r.writes, expected);
  // Comparing the whole file with the old bytes plus the expected changes also catches a stray
  // write anywhere else.
  EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("FLIGHT.OVL")));
  // The menu appears at the start and again after the restore; a third would mean that the custom
  // A-Wing did not end the visit.
  EXPECT_EQ(count(r.log, "Excuse me, but which ship"), 2);
  EXPECT_NE(r.log.find("Your custom-built A-Wing is ready to fly."), std::string::npos);
  EXPECT_FALSE(held_open("FLIGHT.OVL"));
}

TEST(WorkshopTest, InputThatEndsInADialogueLeavesTheFileClosedWithWhatWasWritten) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 20);
  write_file("FLIGHT.OVL", before);
  // Craft 5 gets laser 1 and then the input ends at the next question. Each answer is written as
  // soon as it is given, so the single byte laser[1], 0x12, is already in the file although the
  // dialogue never finished.
  ToolRun r = run_tool("\n5\nn\ny\n1\n", workshop);
  EXPECT_TRUE(r.waiting);
  EXPECT_EQ(r.writes, (Writes{{0x2BCEE, 0x12}}));
  EXPECT_TRUE(same_bytes(with_changes(before, {{0x2BCEE, 0x12}}), read_file("FLIGHT.OVL")));
  EXPECT_FALSE(held_open("FLIGHT.OVL"));
}

TEST(WorkshopTest, LeaveClosesTheFileClearsTheScreenAndChangesNothing) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 5);
  write_file("FLIGHT.OVL", before);
  // 10 is the last entry, which closes the files before it clears the screen. A good close prints
  // nothing, so the screen must be entirely empty and no pause is waiting for a key.
  ToolRun r = run_tool("\n10\n", workshop);
  EXPECT_FALSE(r.waiting);
  expect_screen(r.screen, {});
  EXPECT_TRUE(r.writes.empty());
  EXPECT_TRUE(same_bytes(before, read_file("FLIGHT.OVL")));
  EXPECT_FALSE(held_open("FLIGHT.OVL"));
}

TEST(WorkshopTest, RestoreAllCopiesFlightOriOverWhateverWasWritten) {
  GameDir dir;
  // The pristine copy is random and 77 bytes longer than the overlay, so the comparison passes
  // only if the whole file is replaced, its length included. Patching the ship table back would
  // not be enough.
  const Bytes pristine = random_bytes(kFixtureSize + 77, 6);
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 7));
  write_file("FLIGHT.ORI", pristine);
  // The Y-Wing is restored first so that the file has been written in this visit when entry 9 is
  // chosen. restore_all must close it before copying, or a late write could land on top of the
  // copy.
  ToolRun r = run_tool("\n2\ny\n\n9\n\n", workshop);
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read);
  // The write log holds the patches made through the dialogue; the bytes of the copy do not appear
  // in it.
  EXPECT_EQ(r.writes, factory_writes(2)) << "the Y-Wing's factory list went in first";
  EXPECT_TRUE(same_bytes(pristine, read_file("FLIGHT.OVL")));
  EXPECT_TRUE(same_bytes(pristine, read_file("FLIGHT.ORI")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
  expect_screen(r.screen,
                {row(2, '9', " All spacecraft have been returned to standard specifications."), row(8, '9', kPause)});
  EXPECT_FALSE(held_open("FLIGHT.OVL"));
}

// With both flight files, each is replaced by its own pristine copy; one that is missing
// is said for its file alone, and the other file is replaced all the same.
TEST(WorkshopTest, RestoreAllCopiesEachPristineCopyOverItsOwnFlightFile) {
  // The second round leaves out BFLIGHT.ORI, so one file fails while the other succeeds. A failure
  // must not stop the loop over the remaining files.
  for (bool b_wing_copy : {true, false}) {
    SCOPED_TRACE(b_wing_copy ? "both pristine copies" : "no BFLIGHT.ORI");
    GameDir dir;
    const Bytes pristine = random_bytes(kDisksFlightSize, 30), b_pristine = random_bytes(kBWingFlightSize, 31);
    const Bytes b_before = flight_file(kBWingFlightSize, 32, kBWingTable);
    write_file("FLIGHT.OVL", flight_file(kDisksFlightSize, 33));
    write_file("FLIGHT.ORI", pristine);
    write_file("BFLIGHT.OVL", b_before);
    // The lower-case name still has to be found, since the lookup of the pristine copy ignores
    // case.
    if (b_wing_copy) write_file("bflight.ori", b_pristine);
    ToolRun r = run_tool("\n9\n\n", workshop);
    EXPECT_FALSE(r.waiting);
    EXPECT_TRUE(r.all_read);
    EXPECT_TRUE(r.writes.empty());
    EXPECT_TRUE(same_bytes(pristine, read_file("FLIGHT.OVL")));
    EXPECT_TRUE(same_bytes(b_wing_copy ? b_pristine : b_before, read_file("BFLIGHT.OVL")));
    if (b_wing_copy) {
      expect_screen(r.screen, {row(2, '9', " All spacecraft have been returned to standard specifications."),
                               row(8, '9', kPause)});
    } else {
      // Failures are listed before successes. The success line is added only when there is more
      // than one flight file, and "Nothing was changed." is absent because FLIGHT.OVL was in fact
      // replaced.
      expect_screen(r.screen,
                    {row(2, 'c', " The ships could not be returned to standard specifications:"),
                     row(3, 'c', " BFLIGHT.ORI cannot be opened: no such file."),
                     row(4, 'c', " Kestrane works on the files of the directory it is started in:"),
                     row(5, 'c', " start it in the game's directory (kestrane --find looks for it)."),
                     row(6, 'c', " BFLIGHT.OVL was not replaced."),
                     row(7, 'c', " FLIGHT.OVL was returned to standard specifications."), row(10, '9', kPause)});
    }
    EXPECT_FALSE(held_open("FLIGHT.OVL"));
    EXPECT_FALSE(held_open("BFLIGHT.OVL"));
  }
}

TEST(WorkshopTest, RestoreAllFindsBothFilesWhateverTheCaseOfTheirNames) {
  GameDir dir;
  const Bytes pristine = random_bytes(kFixtureSize, 8);
  write_file("flight.ovl", flight_file(kFixtureSize, 9));
  write_file("Flight.Ori", pristine);
  ToolRun r = run_tool("\n9\n\n", workshop);
  EXPECT_TRUE(same_bytes(pristine, read_file("flight.ovl")));
  // The copy goes over the name found on the disk. Had it been written to "FLIGHT.OVL", a third
  // file would show up in this listing on a system that tells case apart.
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"Flight.Ori", "flight.ovl"}));
  EXPECT_NE(r.log.find("All spacecraft have been returned"), std::string::npos);
}

// Nothing was changed when the visit changed nothing: a craft's factory restore before
// the refusal was a change.
TEST(WorkshopTest, RestoreAllWithoutFlightOriSaysSoAndLeavesTheOverlayAsItWas) {
  for (bool restored_first : {false, true}) {
    SCOPED_TRACE(restored_first ? "after the X-Wing's factory restore" : "at once");
    GameDir dir;
    const Bytes before = flight_file(kFixtureSize, 10);
    write_file("FLIGHT.OVL", before);
    // Both rounds end with entry 9 and one Enter for the pause; the first-restored round puts the
    // X-Wing's restore and its own pause in front.
    ToolRun r = run_tool(restored_first ? "\n1\ny\n\n9\n\n" : "\n9\n\n", workshop);
    EXPECT_FALSE(r.waiting);
    EXPECT_TRUE(r.all_read) << "one pause, then back to the main menu";
    EXPECT_EQ(r.log.find("All spacecraft have been returned"), std::string::npos);
    std::vector<ScreenRow> rows = {row(2, 'c', " The ships could not be returned to standard specifications:"),
                                   row(3, 'c', " FLIGHT.ORI cannot be opened: no such file."),
                                   row(4, 'c', " Kestrane works on the files of the directory it is started in:"),
                                   row(5, 'c', " start it in the game's directory (kestrane --find looks for it)."),
                                   row(6, 'c', " FLIGHT.OVL was not replaced.")};
    // The pause comes three rows below the last line of the message: after row 6 it is on row 9,
    // and with the extra "Nothing was changed." on row 7 it moves to row 10.
    if (restored_first)
      rows.push_back(row(9, '9', kPause));
    else
      rows.insert(rows.end(), {row(7, 'c', " Nothing was changed."), row(10, '9', kPause)});
    expect_screen(r.screen, rows);
    // The conditional yields a temporary list, and binding it to a const reference keeps it alive
    // to the end of the loop body.
    const Writes& restore = restored_first ? factory_writes(1) : Writes{};
    EXPECT_EQ(r.writes, restore);
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(restore)), read_file("FLIGHT.OVL")));
    EXPECT_EQ(dir_listing(), std::vector<std::string>{"FLIGHT.OVL"});
  }
}

TEST(WorkshopTest, ACopyThatFailsIsReportedAndLeavesTheOverlayAsItWas) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 11);
  write_file("FLIGHT.OVL", before);
  write_file("FLIGHT.ORI", random_bytes(kFixtureSize, 12));
  // The pristine copy exists here, so with no write allowed it is the copying itself that fails,
  // not the search. The overlay must keep its old bytes because it is only ever replaced whole.
  ToolRun r = run_tool("\n9\n\n", workshop, {.writes_allowed = 0});
  EXPECT_TRUE(r.all_read);
  EXPECT_EQ(r.log.find("All spacecraft have been returned"), std::string::npos);
  expect_screen(r.screen, {row(2, 'c', " The ships could not be returned to standard specifications:"),
                           row(3, 'c', " FLIGHT.OVL cannot be replaced: input/output error."),
                           row(4, 'c', " FLIGHT.OVL was not replaced."), row(5, 'c', " Nothing was changed."),
                           row(8, '9', kPause)});
  EXPECT_TRUE(same_bytes(before, read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"})) << "no temporary file is left";
}

// A FLIGHT.OVL the workshop cannot or must not patch: a message, one pause, back to
// the main menu, and every file as it was.
void expect_refused(const std::vector<std::string>& message) {
  // The listing and the contents are taken before the run, so that they can be compared with what
  // the run leaves behind.
  const std::vector<std::string> listing = dir_listing();
  std::map<std::string, Bytes> files;
  // One case puts a directory in the overlay's place. It belongs in the listing but has no bytes
  // to read, so only regular files are kept for comparison.
  for (const std::string& name : listing)
    if (std::filesystem::is_regular_file(name)) files[name] = read_file(name);
  ToolRun r = run_tool("\n", workshop);
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read);
  EXPECT_EQ(r.log.find("Good day, sir"), std::string::npos) << "no intro";
  std::vector<ScreenRow> rows;
  for (std::size_t i = 0; i < message.size(); ++i) rows.push_back(row(2 + static_cast<int>(i), 'c', message[i]));
  // Message lines start on row 2, so n lines end on row n + 1 and the pause is three rows further
  // down. Two lines fill rows 2 and 3 and put it on row 6.
  rows.push_back(row(static_cast<int>(message.size()) + 4, '7', kPause));
  expect_screen(r.screen, rows);
  EXPECT_TRUE(r.writes.empty());
  EXPECT_EQ(dir_listing(), listing) << "no file is created or removed";
  for (const auto& [name, bytes] : files) EXPECT_TRUE(same_bytes(bytes, read_file(name))) << name;
}

TEST(WorkshopTest, AnOverlayItCannotOrMustNotPatchIsReported) {
  // clang-format off
  const struct {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> message;
  } cases[] = {
      {"missing", [] {},
       {" FLIGHT.OVL cannot be opened for changes: no such file.",
        " Kestrane works on the files of the directory it is started in:",
        " start it in the game's directory (kestrane --find looks for it).",
        " Nothing was changed."}},
      {"a directory", [] { std::filesystem::create_directory("flight.ovl"); },
       {" FLIGHT.OVL cannot be opened for changes: it is a directory.", " Nothing was changed."}},
      {"random bytes where the craft would be", [] { write_file("FLIGHT.OVL", random_bytes(kDisksFlightSize, 15)); },
       {" FLIGHT.OVL holds no ship table that this workshop knows (it may be another",
        " edition's, or changed by another program). Nothing was changed."}},
      {"a table cut short by a byte", [] {
         // 0x2C800 is the exact end of the craft table, so dropping one byte leaves the table
         // incomplete. The test of an overlay that ends exactly there covers the other side of
         // this limit.
         Bytes cut = flight_file(0x2C800, 17);
         cut.pop_back();
         write_file("FLIGHT.OVL", cut);
       },
       {" FLIGHT.OVL holds no ship table that this workshop knows (it may be another",
        " edition's, or changed by another program). Nothing was changed."}},
      {"the CD edition's flight file", [] { write_file("BFLIGHT.OVL", random_bytes(kCdFlightSize, 14)); },
       {" BFLIGHT.OVL holds no ship table that this workshop knows (it may be another",
        " edition's, or changed by another program). Nothing was changed.",
        " BFLIGHT.OVL is the flight file of the 1994 CD edition, whose ship table this",
        " workshop does not know."}},
      {"no table in either, a pristine copy that holds one", [] {
         // Only FLIGHT.OVL has a pristine copy with a table in it, so only its message offers that
         // copy as a way back. The B-Wing file has no such copy and gets the plain refusal.
         write_file("FLIGHT.OVL", random_bytes(kDisksFlightSize, 18));
         write_file("FLIGHT.ORI", flight_file(kDisksFlightSize, 19));
         write_file("bflight.ovl", Bytes(kBWingFlightSize, 0));
       },
       {" FLIGHT.OVL holds no ship table that this workshop knows (it may be another",
        " edition's, or changed by another program). Nothing was changed.",
        " To put it back, copy FLIGHT.ORI, its pristine copy, over it.",
        " bflight.ovl holds no ship table that this workshop knows (it may be another",
        " edition's, or changed by another program). Nothing was changed."}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    // The files are made after GameDir, since their names are relative and have to land in the new
    // directory.
    c.make();
    expect_refused(c.message);
  }
}

TEST(WorkshopTest, AReadOnlyOverlayIsReported) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 13));
  ::chmod("FLIGHT.OVL", 0444);
  expect_refused({" FLIGHT.OVL cannot be opened for changes: it is marked read-only.", " Nothing was changed."});
}

TEST(WorkshopTest, AnOverlayThatEndsExactlyAtTheCraftTableIsEnough) {
  GameDir dir;
  // The file ends with the last byte of the table and nothing follows it. A bounds check that is
  // off by one would refuse it and the intro would not appear.
  write_file("FLIGHT.OVL", flight_file(0x2C800, 16));
  ToolRun r = run_tool("", workshop);
  EXPECT_NE(r.log.find("Good day, sir"), std::string::npos) << "exactly the table's end is enough";
}

// A write or a flush that fails: its message in place of what the visit would have said,
// one pause, then back to the main menu; the bytes written before it are in the file, and
// the file is closed.
TEST(WorkshopTest, AFailedWriteOrFlushIsReportedAndEndsTheVisit) {
  const Writes& restore_x_wing = factory_writes(1);
  // Both iterators have to point into the same list, so this depends on factory_writes returning a
  // reference to a stored list. Returned by value, they would belong to two different temporaries.
  const Writes first_five_of_tie_bomber(factory_writes(6).begin(), factory_writes(6).begin() + 5);
  const struct {
    const char* what;
    std::string keys;
    // A write limit of n lets n writes through and fails the next one; flushes_fail lets every
    // write through and fails only when the file is closed.
    Faults faults;
    // Only the writes that succeeded. In the first case laser 2, launcher 1 and load 4 give 0x14,
    // 0x18 and 0x04; the load's second byte belongs eight bytes after the first, at 0x2B9B9, which
    // is the offset the message names.
    Writes done;
    const char* not_said;  // what the visit would have said, or null
    std::vector<ScreenRow> screen;
  } cases[] = {
      {"the fourth write of a dialogue, the first load's second mount record",
       "\n1\nn\ny\n2\n1\n4\n\n",
       {.writes_allowed = 3},
       {{0x2B96E, 0x14}, {0x2B982, 0x18}, {0x2B9B1, 0x04}},
       "ready to fly",
       {row(2, 'c', " Writing to FLIGHT.OVL at offset 0x2B9B9 failed: input/output error."),
        row(3, 'c', " FLIGHT.OVL is closed; this ship may be only partly changed."), row(6, 'e', kPause)}},
      {"the sixth write of a factory restore, which goes back to the main menu, not the ship menu",
       "\n6\ny\n\n",
       {.writes_allowed = 5},
       first_five_of_tie_bomber,
       "has been returned",
       {row(2, 'c', " Writing to FLIGHT.OVL at offset 0x2BDE3 failed: input/output error."),
        row(3, 'c', " FLIGHT.OVL is closed; this ship may be only partly changed."), row(6, 'f', kPause)}},
      {"the flush on leaving after a restore",
       "\n1\ny\n\n10\n\n",
       {.flushes_fail = true},
       restore_x_wing,
       nullptr,
       {row(2, 'c', " FLIGHT.OVL could not be saved: input/output error."),
        row(3, 'c', " The ships restored in this visit may be only partly changed."), row(6, '9', kPause)}},
  };
  std::uint32_t seed = 17;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    const Bytes before = flight_file(kFixtureSize, seed++);
    write_file("FLIGHT.OVL", before);
    ToolRun r = run_tool(c.keys, workshop, c.faults);
    EXPECT_FALSE(r.waiting);
    // The keys hold exactly one Enter after the failure. If the ship menu came back, the run would
    // be left waiting for an answer.
    EXPECT_TRUE(r.all_read) << "no more prompts after the failure: one pause, back to the main menu";
    EXPECT_EQ(r.writes, c.done);
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(c.done)), read_file("FLIGHT.OVL")))
        << "the bytes were written";
    // Leaving prints no words when it succeeds, so the flush case has no sentence whose absence
    // could be checked.
    if (c.not_said) {
      EXPECT_EQ(r.log.find(c.not_said), std::string::npos);
    }
    expect_screen(r.screen, c.screen);
    EXPECT_FALSE(held_open("FLIGHT.OVL"));
  }
}

}  // namespace
}  // namespace kestrane::ships
