/*
 * Runs the pilot-records editor on typed keys in a temporary game directory and judges it by its
 * screen, its log, its write list and the bytes left in the pilot files. A typical test creates a
 * GameDir, writes pilot files, passes a key script to run_editor and then looks at the returned
 * EditorRun. Successful edits are checked as the old bytes plus the expected changes, so a stray
 * write shows up as well as a lost one. Refused files must come back byte for byte.
 */
#include "pilots/records_office.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"

namespace kestrane::pilots {
namespace {

using namespace kestrane::testing;

// A run of the editor, and how it ended.
struct EditorRun : ToolRun {
  // A run that stops for want of keys never gets a value from records_office and keeps this
  // default. A check for kFarewell therefore proves something only beside a check that `waiting`
  // is false.
  Ending ending = Ending::kFarewell;
};

EditorRun run_editor(const std::string& keys, Faults faults = {}) {
  EditorRun r;
  // Only the ToolRun part is assigned here, so the ending that the lambda stored in `r` during the
  // run survives the assignment.
  static_cast<ToolRun&>(r) = run_tool(
      keys, [&](Console& con) { r.ending = records_office(con); }, faults);
  return r;
}

const std::string kHeading = "Pilot Listing for the Rebel Alliance:";
const std::string kOffice = pad(19) + "Rebel Alliance Administration Office";
const std::string kQuestion = "What is your last name, please?";
const std::string kNoPilot = pad(17) + "*** No pilot exists by that name! ***";

// The rows of the listing and the window at the last-name question, every cell of
// all 25 rows: `names` in the order the directory gives them.
void expect_listing_and_office(const Screen& s, const std::vector<std::string>& names) {
  // Five names a row, each in a field of 15.
  std::vector<ScreenRow> rows = {row(3, 'f', kHeading), row(13, 'e', kOffice), row(17, '2', kQuestion)};
  // One pass per screen row. With seven names, i = 0 fills row 5 and i = 5 fills row 6 with the
  // last two. Row 5 is the first because the heading sits on row 3, its line break leads to row 4,
  // and the listing puts another break before each group of five.
  for (std::size_t i = 0; i < names.size(); i += 5) {
    std::string text;
    for (std::size_t j = i; j < std::min(i + 5, names.size()); ++j)
      text += names[j] + pad(static_cast<int>(15 - names[j].size()));
    // The listing pads the last name of a row to 15 columns too, but rows are compared without
    // their trailing blanks.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(row(5 + static_cast<int>(i / 5), '3', text));
  }
  expect_screen(s, rows);
  EXPECT_EQ(s.window_top(), 12);
  EXPECT_EQ(s.window_bottom(), 25);
  // The 31 characters of the question start in column 1, which leaves the cursor in column 32 of
  // the same row.
  EXPECT_EQ(s.cursor_x(), 32);
  EXPECT_EQ(s.cursor_y(), 17);
}

TEST(PilotListingTest, SevenFilesMakeARowOfFiveAndARowOfTwoAboveTheOfficeWindow) {
  GameDir dir;
  const char* names[] = {"MAREK.PLT", "VOSS.PLT", "Drayne.plt", "A.PLT", "KELLAN.pLt", "ORTEGA.PLT", "Z12.PLT"};
  // All seven are listed under the names they were given, whatever the case of the extension. The
  // three entries made next must stay out of the listing: another extension, a name with a leading
  // dot, and a directory.
  for (const char* n : names) write_file(n, pilot_bytes(0, 1, 7));
  write_file("NOTES.TXT", Bytes(10, 0));
  write_file(".HIDDEN.PLT", Bytes(10, 0));
  std::filesystem::create_directory("DIR.PLT");
  // In case-blind name order, whatever order the directory keeps them in.
  const std::vector<std::string> order = {"A.PLT",      "Drayne.plt", "KELLAN.pLt", "MAREK.PLT",
                                          "ORTEGA.PLT", "VOSS.PLT",   "Z12.PLT"};

  EditorRun r = run_editor("");
  EXPECT_TRUE(r.waiting) << "still asking for the last name";
  expect_listing_and_office(r.screen, order);
}

TEST(PilotListingTest, WithNoPilotFilesOnlyTheHeadingIsShown) {
  GameDir dir;
  write_file("FLIGHT.OVL", Bytes(100, 0));
  EditorRun r = run_editor("");
  EXPECT_TRUE(r.waiting);
  expect_listing_and_office(r.screen, {});
}

TEST(PilotListingTest, TheListingStaysAboveTheWindowOnceTheNameIsTyped) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 1));
  EditorRun r = run_editor("marek\n");
  EXPECT_TRUE(r.waiting) << "waiting at the yes/no question";
  const Screen& s = r.screen;
  EXPECT_EQ(row_text(s, 3), kHeading);
  EXPECT_EQ(row_text(s, 5), "MAREK.PLT");
  EXPECT_EQ(row_colors(s, 5), "333333333");
  // Clearing for the greeting touches just the window, rows 12 to 25. Three line breaks from row
  // 12 put the greeting on row 15, two more put the question on row 17, and the last two leave the
  // cursor on row 19.
  for (int y : {12, 13, 14, 16, 18}) EXPECT_EQ(row_text(s, y), "") << y;
  const std::string greeting = "Good day, Captain Marek...the records indicate you're an active pilot.";
  EXPECT_EQ(row_text(s, 15), greeting);
  EXPECT_EQ(row_colors(s, 15), in('f', greeting));
  const std::string question = "Would you like to change a current TOD mission?  (Y/N)";
  EXPECT_EQ(row_text(s, 17), question);
  EXPECT_EQ(row_colors(s, 17), in('f', question));
  EXPECT_EQ(s.cursor_y(), 19);
}

TEST(PilotLookupTest, TheNameFindsItsFileWhateverTheCaseOfEither) {
  const struct {
    const char* file;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"MAREK.PLT", "marek", "Marek"}, {"Marek.plt", "MAREK", "MAREK"},
      {"marek.PLT", "mArEk", "MArEk"}, {"ABCDEFGH.PLT", "abcdefgh", "Abcdefgh"},  // the game's eight characters
      {"007.PLT", "007", "007"},  // a digit is shown, and found, as typed
  };
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes before = pilot_bytes(0, 2, 3);
    write_file(c.file, before);
    // The keys answer three questions: the name, "n" to changing a mission, and 7 to leave the
    // offices. Nothing is edited on this path, so both the write list and the file must show no
    // change.
    EditorRun r = run_editor(std::string(c.typed) + "\nn\n7\n");
    EXPECT_FALSE(r.waiting) << c.file;
    EXPECT_EQ(r.ending, Ending::kFarewell) << c.file;
    // The log is searched because later screens have replaced the greeting by the time the run
    // ends.
    EXPECT_NE(r.log.find(std::string("Good day, Lieutenant ") + c.shown + "...the records indicate"), std::string::npos)
        << c.file;
    EXPECT_TRUE(r.writes.empty()) << c.file;
    EXPECT_TRUE(same_bytes(before, read_file(c.file))) << c.file;
  }
}

TEST(PilotLookupTest, NamesThatCouldReachOutsideTheDirectoryOpenNothing) {
  GameDir dir;
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("inner");
  std::filesystem::create_directory("a");
  const Bytes before = pilot_bytes(0, 2, 5);
  // Each of these is a file a careless lookup would open ("a\\b.plt" is b.plt in a where a
  // backslash parts a path, a name of this directory elsewhere).
  for (const char* f : {"sub/MAREK.PLT", "inner/x.plt", "ab..cd.plt", "a\\b.plt", "ABCDEFGHI.PLT", "...plt"})
    write_file(f, before);
  for (const char* typed : {"sub/MAREK", "../inner/x", "inner/x", "ab..cd", "a\\b", "abcdefghi", "..", "."}) {
    // The keys after the name are there for a lookup that wrongly succeeds: the editor would then
    // run to its farewell, and the check of the ending would fail.
    EditorRun r = run_editor(std::string(typed) + "\nn\n7\n");
    EXPECT_FALSE(r.waiting) << typed;
    EXPECT_EQ(r.ending, Ending::kNoPilot) << typed;
    EXPECT_EQ(row_text(r.screen, 13), kNoPilot) << typed;
    EXPECT_TRUE(r.writes.empty()) << typed;
  }
  for (const char* f : {"sub/MAREK.PLT", "inner/x.plt", "ab..cd.plt", "a\\b.plt", "ABCDEFGHI.PLT", "...plt"})
    EXPECT_TRUE(same_bytes(before, read_file(f))) << f;
}

TEST(PilotLookupTest, OnlyPlainNamesOfAtMostEightCharactersAreLookedUp) {
  EXPECT_TRUE(is_pilot_name("marek"));
  EXPECT_TRUE(is_pilot_name("abcdefgh"));
  EXPECT_FALSE(is_pilot_name("abcdefghi"));
  EXPECT_FALSE(is_pilot_name("a/b"));
  EXPECT_FALSE(is_pilot_name("a\\b"));
  EXPECT_FALSE(is_pilot_name(".."));
  EXPECT_FALSE(is_pilot_name("a..b"));
  // The escape ends at "r" because that is no hexadecimal digit. A letter from a to f in that
  // place would be read as part of the escape and change the character tested.
  EXPECT_FALSE(is_pilot_name("ma\x01rek"));
  EXPECT_FALSE(is_pilot_name("ma\x7Frek"));
  EXPECT_FALSE(is_pilot_name(""));
}

TEST(PilotLookupTest, TheShownNameHasItsFirstLetterMadeACapital) {
  EXPECT_EQ(shown_name("marek"), "Marek");
  EXPECT_EQ(shown_name("Marek"), "Marek");
  // The mask 0xDF clears bit 0x20, whatever the character: 0x60 becomes 0x40, the at sign. For "0"
  // (0x30) it would give 0x10 and for "-" (0x2D) 0x0D, both below 0x20, so those two are kept as
  // typed.
  EXPECT_EQ(shown_name("`x"), "@x");    // the mask, as the game's own editor applied it
  EXPECT_EQ(shown_name("007"), "007");  // not a control character
  EXPECT_EQ(shown_name("-ace"), "-ace");
}

TEST(PilotLookupTest, AFileTooShortForEveryFieldIsRefusedAndLeftAsItIs) {
  // The sizes step past the fields read first: status is at offset 2 and rank at 3, so 3 bytes
  // hold the status alone and 4 hold both. 0x2F3 is one byte short of the smallest size accepted.
  // The length is checked before any field is read, so all five get the same refusal.
  for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{0x2F3}}) {
    GameDir dir;
    const Bytes before = random_bytes(size, 6);
    write_file("SHORT.PLT", before);
    // If the file were accepted, these keys would go on to choose mission 1 of tour 1 and so
    // change it.
    EditorRun r = run_editor("short\ny\n1\n1\n7\n");
    EXPECT_FALSE(r.waiting) << size;
    EXPECT_EQ(r.ending, Ending::kNoPilot) << size;
    const std::string expected =
        " *** SHORT.PLT cannot be opened for changes: it is too short (" + std::to_string(size) + " bytes).";
    EXPECT_EQ(row_text(r.screen, 13), expected) << size;
    EXPECT_EQ(row_text(r.screen, 14), " Nothing was changed. ***") << size;
    EXPECT_EQ(r.log.find("Good day"), std::string::npos) << size;
    EXPECT_TRUE(same_bytes(before, read_file("SHORT.PLT"))) << size;
  }
  // The last field, tour 4's mission at 0x2F3, fits a file of 0x2F4 bytes, and nothing grows.
  GameDir dir;
  Bytes before = random_bytes(0x2F4, 19);
  // Status 0 and a named rank lead to the active pilot's path, where a mission can be chosen; the
  // other bytes stay random.
  before[0x002] = 0;
  before[0x003] = 2;
  write_file("EXACT.PLT", before);
  EditorRun r = run_editor("exact\ny\n4\n24\n7\n");
  EXPECT_FALSE(r.waiting);
  EXPECT_EQ(r.ending, Ending::kFarewell);
  // Offset and value of each write, in the order made: tour 4 activated, tour index 3, then
  // mission 24 as the value 23 in the tour's own field and in both current-mission fields.
  const std::vector<files::WriteRecord> expected = {{0x2E3, 1}, {0x280, 3}, {0x2F3, 23}, {0x287, 23}, {0x283, 23}};
  EXPECT_EQ(r.writes, expected);
  EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("EXACT.PLT")));
}

// A pilot of the 1998 Windows edition lays its fields from about 735 on a byte earlier:
// the office's offsets would land a byte off, so it is refused whole; one byte longer or
// shorter, a pilot of the DOS games, is greeted as ever.
TEST(PilotLookupTest, APilotOfTheWindowsEditionIsRefusedAndLeftAsItIs) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 7, 1705);
  write_file("KELL.PLT", before);
  EditorRun r = run_editor("kell\ny\n1\n1\n7\n");
  EXPECT_FALSE(r.waiting);
  EXPECT_EQ(r.ending, Ending::kNoPilot);
  EXPECT_TRUE(r.writes.empty());
  const std::string first = " *** KELL.PLT is a pilot of the 1998 Windows edition, whose layout Kestrane",
                    second = " does not change. Nothing was changed. ***";
  EXPECT_EQ(row_text(r.screen, 13), first);
  EXPECT_EQ(row_colors(r.screen, 13), in('c', first));
  EXPECT_EQ(row_text(r.screen, 14), second);
  EXPECT_EQ(r.log.find("Good day"), std::string::npos);
  EXPECT_TRUE(same_bytes(before, read_file("KELL.PLT")));
  // The file was already open when it was recognised, so this refusal has to close it again.
  EXPECT_FALSE(held_open("KELL.PLT"));
  for (std::size_t size : {std::size_t{1704}, std::size_t{1706}}) {
    write_file("KELL.PLT", pilot_bytes(0, 2, 7, size));
    EditorRun dos = run_editor("kell\nn\n7\n");
    EXPECT_NE(dos.log.find("Good day, Lieutenant Kell"), std::string::npos) << size;
  }
}

TEST(PilotLookupTest, BytesWithNoNameAreGreetedAsUnknown) {
  {
    GameDir dir;
    write_file("ODD.PLT", pilot_bytes(0, 9, 8));
    EditorRun r = run_editor("odd\nn\n7\n");
    EXPECT_NE(r.log.find("Good day, (unknown rank 9) Odd...the records indicate you're an active pilot."),
              std::string::npos);
    EXPECT_NE(r.log.find("PILOT: (unknown rank 9) Odd"), std::string::npos);
  }
  {
    GameDir dir;
    const Bytes before = pilot_bytes(200, 255, 9);
    write_file("ODD.PLT", before);
    // Any status but 0 takes the correction path, which pauses once. The empty line answers that
    // pause, before "n" declines a mission.
    EditorRun r = run_editor("odd\n\nn\n7\n");
    const std::string& log = r.log;
    EXPECT_NE(log.find("Good day, (unknown rank 255) Odd...it looks like you've been busy."), std::string::npos);
    EXPECT_NE(log.find("You were listed as (unknown status 200).  Well, that can't be"), std::string::npos);
    // The correction writes four bytes: status to 0 and the states of tours 1 to 3 to 1. The state
    // of tour 4, at 0x2E3, keeps its old value.
    EXPECT_TRUE(
        same_bytes(with_changes(before, {{0x002, 0}, {0x2E0, 1}, {0x2E1, 1}, {0x2E2, 1}}), read_file("ODD.PLT")));
  }
}

TEST(PilotLookupTest, AReadOnlyPilotFileIsSaidToBeUnchangeableNotMissing) {
  GameDir dir;
  const Bytes before = pilot_bytes(1, 2, 10);
  write_file("MAREK.PLT", before);
  ::chmod("MAREK.PLT", 0444);
  EditorRun r = run_editor("marek\n\nn\n7\n");
  EXPECT_FALSE(r.waiting);
  EXPECT_EQ(r.ending, Ending::kNoPilot);
  // Only a file that does not exist gets the "no pilot" message; other failures to open give their
  // reason, broken over two rows.
  EXPECT_EQ(row_text(r.screen, 13), " *** MAREK.PLT cannot be opened for changes: it is marked read-only.");
  EXPECT_EQ(row_text(r.screen, 14), " Nothing was changed. ***");
  EXPECT_EQ(r.log.find("No pilot exists"), std::string::npos);
  EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT")));
  ::chmod("MAREK.PLT", 0644);
}

// Each case lets `writes_allowed` writes succeed and makes the next one fail. In the first, the
// tour's state and the tour index are written, and the third write, the mission, fails. Writes
// made before the failure stay in the file, so `written` holds exactly as many changes as were
// allowed.
TEST(PilotFileTest, AFailedWriteIsReportedAndNothingAfterItIsWritten) {
  const struct {
    std::uint8_t status;
    int writes_allowed;
    // Each script has an extra empty line for the pause after the failure message. The second has
    // two in a row, the first being for the pause that precedes the correction.
    const char* keys;
    Changes written;
  } cases[] = {
      {0, 2, "marek\ny\n2\n5\n\n7\n", {{0x2E1, 1}, {0x280, 1}}},               // a mission
      {1, 0, "marek\n\n\n7\n", {}},                                            // the correction
      {0, 3, "marek\nn\n1\n12\n\n7\n", {{0x011, 6}, {0x00A, 1}, {0x00B, 1}}},  // an office
      {0, 1, "marek\nn\n6\ny\n\n7\n", {{0x280, 3}}},                           // the credit
  };
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes before = pilot_bytes(c.status, 3, 11);
    write_file("MAREK.PLT", before);
    EditorRun r = run_editor(c.keys, {.writes_allowed = c.writes_allowed});
    const std::string& log = r.log;
    EXPECT_FALSE(r.waiting) << c.keys;
    // With every key used and nothing left waiting, the failure pauses exactly once and the editor
    // still goes on to the offices and their exit.
    EXPECT_TRUE(r.all_read) << c.keys;
    EXPECT_NE(log.find("*** MAREK.PLT could not be changed: "), std::string::npos) << c.keys;
    EXPECT_EQ(log.find("your records have been corrected"), std::string::npos) << c.keys;
    EXPECT_EQ(log.find("You have just been given credit"), std::string::npos) << c.keys;
    EXPECT_TRUE(same_bytes(with_changes(before, c.written), read_file("MAREK.PLT"))) << c.keys;
  }
}

}  // namespace
}  // namespace kestrane::pilots
