/*
 * Plays scripted answers to records_office and checks what comes of them: the text logged, the
 * screen left, the writes recorded and the bytes of the pilot file. A case makes a GameDir and
 * writes a pilot file before run_tool feeds in the lines. A script that ends in 7 leaves the
 * office, so `waiting` is false; one that stops early leaves the open question on the screen to be
 * examined. The pilot's status picks the path: an active pilot is asked about a mission at once, a
 * captured or killed one after the correction and its pause.
 */
#include "pilots/tours.h"

#include <gtest/gtest.h>

#include "pilots/records_office.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::pilots {
namespace {

using namespace kestrane::testing;
using files::WriteRecord;

TEST(TourMissionsTest, AnActivePilotMovesToTheMissionChosenInEachTour) {
  const struct {
    // Both count from 1, as typed; the bytes stored for them are one less.
    int tour, answer;
    std::uint16_t tourstate, tourmission;
  } cases[] = {
      {1, 1, 0x2E0, 0x2F0},  {1, 11, 0x2E0, 0x2F0}, {1, 12, 0x2E0, 0x2F0}, {2, 1, 0x2E1, 0x2F1},
      {2, 5, 0x2E1, 0x2F1},  {2, 12, 0x2E1, 0x2F1}, {3, 1, 0x2E2, 0x2F2},  {3, 11, 0x2E2, 0x2F2},
      {3, 14, 0x2E2, 0x2F2}, {4, 1, 0x2E3, 0x2F3},  {4, 11, 0x2E3, 0x2F3}, {4, 24, 0x2E3, 0x2F3},
      {4, 7, 0x2E3, 0x2F3},  {4, 10, 0x2E3, 0x2F3}, {4, 15, 0x2E3, 0x2F3}, {4, 20, 0x2E3, 0x2F3},  // "------"
  };
  // A new directory and pilot file for each case, so that no case starts from bytes an earlier one
  // changed.
  for (const auto& c : cases) {
    GameDir dir;
    // The first argument is the status byte (0 is active), the second the rank: 3 makes Marek a
    // Captain.
    const Bytes before = pilot_bytes(0, 3, 100 + static_cast<std::uint32_t>(c.answer));
    write_file("MAREK.PLT", before);
    // The lines answer in turn the pilot's name, the offer to change a mission, the tour question
    // and the mission question.
    ToolRun r =
        run_tool("marek\ny\n" + std::to_string(c.tour) + "\n" + std::to_string(c.answer) + "\n7\n", records_office);
    // One byte value serves all three mission fields: answer 11 is stored as 10.
    const auto m = static_cast<std::uint8_t>(c.answer - 1);
    // The order counts, since whole lists are compared. Tour 3 with mission 14 gives 1 at 0x2E2, 2
    // at 0x280, then 13 at 0x2F2, 0x287 and 0x283.
    const std::vector<WriteRecord> expected = {
        {c.tourstate, 1}, {0x280, static_cast<std::uint8_t>(c.tour - 1)}, {c.tourmission, m}, {0x287, m}, {0x283, m}};
    const std::string which = "tour " + std::to_string(c.tour) + " mission " + std::to_string(c.answer);
    EXPECT_FALSE(r.waiting) << which;
    EXPECT_EQ(r.writes, expected) << which;
    // The write list shows what was sent to the file; this shows what it holds afterwards, with
    // the bytes outside the five writes as they were.
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("MAREK.PLT"))) << which;
  }
}

// Both answers must leave the tour question without opening a mission screen, so the 7 that
// follows is read by the office.
TEST(TourMissionsTest, TourAnswersZeroAndFiveGoToTheOfficesWithNothingWritten) {
  for (const char* answer : {"0", "5"}) {
    GameDir dir;
    const Bytes before = pilot_bytes(0, 3, 13);
    write_file("MAREK.PLT", before);
    ToolRun r = run_tool(std::string("marek\ny\n") + answer + "\n7\n", records_office);
    EXPECT_FALSE(r.waiting) << answer;
    EXPECT_EQ(r.log.find("AVAILABLE MISSIONS"), std::string::npos) << answer;
    EXPECT_NE(r.log.find("PILOT: Captain Marek"), std::string::npos) << answer;
    // Checked apart from the file's bytes: writing back the values already there would leave the
    // file the same but would still be recorded here.
    EXPECT_TRUE(r.writes.empty()) << answer;
    EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT"))) << answer;
  }
}

TEST(TourMissionsTest, ARejectedTourAnswerAsksAgainBelowTheMessage) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 3, 14);
  write_file("MAREK.PLT", before);
  // Three refused answers, one above the range, one below it and one that is no number; then tour
  // 2, mission 5 and the way out.
  ToolRun r = run_tool("marek\ny\n6\n-1\nx\n2\n5\n7\n", records_office);
  EXPECT_FALSE(r.waiting);
  const std::string& log = r.log;
  // The answer echoed after the arrows, the message and the question must follow one another
  // directly, so a cleared screen or a pause between them would fail.
  for (const char* answer : {"6", "-1", "x"})
    EXPECT_NE(log.find(std::string(">>") + answer +
                       "\nOutside of limits!  Enter again.\n Please choose the number of the tour you wish to change:"),
              std::string::npos)
        << answer;
  // Once at first and once more after each of the three refusals.
  EXPECT_EQ(count(log, "tour you wish to change:"), 4);
  // Tour 2 adds 1 to the first tour's offsets, 0x2E0 and 0x2F0, and mission 5 is stored as 4. The
  // refused answers must leave no record.
  const std::vector<WriteRecord> tour2_mission5 = {{0x2E1, 1}, {0x280, 1}, {0x2F1, 4}, {0x287, 4}, {0x283, 4}};
  EXPECT_EQ(r.writes, tour2_mission5);
  EXPECT_TRUE(same_bytes(with_changes(before, changes_of(tour2_mission5)), read_file("MAREK.PLT")));
}

TEST(TourMissionsTest, TheChangeFormIsCyanAndTheActivateFormWhiteThenYellow) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 15));
  const std::string change = " Please choose the number of the tour you wish to change:",
                    activate = " Please choose the number of the tour you wish to activate:",
                    entry1 = " (1) Tour of Duty 1 - A New Ally.", entry4 = " (4) Tour of Duty 4 - Imperial Pursuit.",
                    exit = " (5) Exit", arrow = pad(33) + ">>";
  {
    // The input ends at the tour question, so the rows are those shown before an answer.
    ToolRun r = run_tool("marek\ny\n", records_office);
    const Screen& s = r.screen;
    EXPECT_EQ(row_text(s, 13), change);
    EXPECT_EQ(row_colors(s, 13), in('3', change));
    EXPECT_EQ(row_text(s, 14), entry1);
    EXPECT_EQ(row_text(s, 15), " (2) Tour of Duty 2 - The Great Search.");
    EXPECT_EQ(row_text(s, 16), " (3) Tour of Duty 3 - The Gathering Storm.");
    EXPECT_EQ(row_text(s, 17), entry4);
    EXPECT_EQ(row_colors(s, 17), in('3', entry4));
    EXPECT_EQ(row_text(s, 18), exit);
    EXPECT_EQ(row_text(s, 19), arrow);
    EXPECT_EQ(row_colors(s, 19), in('3', arrow));
  }
  {
    // Status 1 is a captured pilot, whose record is corrected first; that path asks which tour to
    // activate instead of which to change.
    write_file("VOSS.PLT", pilot_bytes(1, 2, 15));
    // The empty line passes the pause after the report, and y accepts the offer to change a
    // mission.
    ToolRun r = run_tool("voss\n\ny\n", records_office);
    const Screen& s = r.screen;
    EXPECT_EQ(row_text(s, 13), activate);
    EXPECT_EQ(row_colors(s, 13), in('f', activate));
    EXPECT_EQ(row_text(s, 14), entry1);
    EXPECT_EQ(row_colors(s, 14), in('e', entry1));
    EXPECT_EQ(row_colors(s, 18), in('e', exit));
    EXPECT_EQ(row_text(s, 19), arrow);
  }
  {
    // After a refusal the message and the question again are yellow; the window scrolls by two.
    write_file("VOSS.PLT", pilot_bytes(1, 2, 15));
    // The file is written again before this run, because the run above made the pilot active. The
    // first question fills rows 13 to 19, so the message would fall on row 20 and the new arrows
    // on row 27; scrolled by two they stand on rows 18 and 25.
    ToolRun r = run_tool("voss\n\ny\n9\n", records_office);
    const Screen& s = r.screen;
    EXPECT_EQ(row_text(s, 18), "Outside of limits!  Enter again.");
    EXPECT_EQ(row_colors(s, 18), in('e', "Outside of limits!  Enter again."));
    EXPECT_EQ(row_text(s, 19), activate);
    EXPECT_EQ(row_colors(s, 19), in('e', activate));
    EXPECT_EQ(row_text(s, 25), arrow);
  }
}

// A row as written: its text, and the colour of each cell ('.' for a cell not written, which
// must be blank); a space written counts by its colour. Every row not named must be blank.
struct Written {
  int y;
  std::string text, colors;
};
// Spaces inside `text` get the colour too, so they count as written cells and their colour is
// compared.
Written line(int y, char color, const std::string& text) { return {y, text, run(color, text.size())}; }

// Rebuilds each screen row as one string of characters and one of colour digits, then compares
// both with the wanted row over the full width.
void expect_written(const Screen& s, const std::vector<Written>& rows) {
  static const char kHex[] = "0123456789abcdef";
  for (int y = 1; y <= kRows; ++y) {
    Written want{y, "", ""};
    // The search runs to the end, so if two entries name the same row the later one is used.
    for (const Written& w : rows)
      if (w.y == y) want = w;
    // Fills the row with spaces up to the screen's width; a cell that holds byte 0 instead of a
    // space therefore fails.
    want.text.resize(kColumns, ' ');
    want.colors.resize(kColumns, '.');
    std::string text, colors;
    for (int x = 1; x <= kColumns; ++x) {
      const Cell& c = s.cell(x, y);
      text.push_back(static_cast<char>(c.ch));
      // A '.' wanted is copied into the result, so the colour of that cell cannot fail, though its
      // character is still compared. Only the low four bits become a digit, 0x0C giving 'c', so a
      // blink is not noticed here.
      colors.push_back(want.colors[static_cast<std::size_t>(x - 1)] == '.' ? '.' : kHex[c.color & 0x0F]);
    }
    EXPECT_EQ(text, want.text) << "row " << y;
    EXPECT_EQ(colors, want.colors) << "row " << y;
  }
}

// The mission screen: the heading red, the missions light red, the question light magenta.
// Tours 1 to 3 leave a blank row and a written space below the missions; tour 4 starts a row higher.
std::vector<Written> mission_screen(int tour, const std::vector<std::string>& missions) {
  // Tour 1 has its heading on row 2, missions on rows 4 to 15, the written space on 17, the
  // question on 18 and the arrows on 19. Tour 4 has its heading on row 1, missions on rows 2 to
  // 13, the question on 15 and the arrows on 16.
  const int first = tour == 4 ? 2 : 4;
  std::vector<Written> rows = {line(first - (tour == 4 ? 1 : 2), '4', " AVAILABLE MISSIONS:")};
  int y = first;
  // Leaves `y` on the row below the last mission; the steps before the next lines skip that row,
  // which stays blank.
  for (const std::string& m : missions) rows.push_back(line(y++, 'c', m));
  if (tour != 4) rows.push_back(line(++y, 'c', " "));
  // Not taken from missions.size(): tour 4 lists two missions to a row, so its 12 rows hold 24.
  const std::string count = tour == 3 ? "14" : tour == 4 ? "24" : "12";
  rows.push_back(line(++y, 'd', " What mission would you like to do next? (1-" + count + ")   "));
  // The 50 cells before the arrows are marked as not written; only the arrows have a colour to
  // match.
  rows.push_back({y + 1, pad(50) + ">>>", run('.', 50) + "ddd"});
  return rows;
}

TEST(TourMissionsTest, TheMissionScreensCellByCell) {
  // clang-format off
  const struct {
    int tour;
    // One string per screen row, trailing spaces included, because line() colours those as written
    // cells.
    std::vector<std::string> missions;
  } cases[] = {
      {1,
       {" (1) Destroy Imperial Convoy.", " (2) ID Reconnaissance Mission.", " (3) Fly Point During Evacuation.",
        " (4) Protect Medical Frigate.", " (5) Ambush Imperial Supply Convoy.", " (6) Raid for R2 Units.",
        " (7) Recover Stolen X-wings.", " (8) Rescue Sullustan Tech Staff.", " (9) Diplomatic Summit at Sullust.",
        "(10) Rescue Sullustan Leader.", "(11) Capture Staff from Cygnus.", "(12) Recover Explosive Warhead."}},
      {2,
       {" (1) Rescue from Star's End.", " (2) Rescue Wookie Slaves.", " (3) Attack Weapons Convoy.",
        " (4) Capture Stolen Freighter.", " (5) Protect Captured Satellites.", " (6) Ambush in the Cron Drift.",
        " (7) Protect a Disabled X-wing.", " (8) Stop Hyperdrive Replacement.", " (9) Take out Intrepid's Escort.",
        "(10) Destroy the Intrepid.", "(11) Deliver Plans to Princess Leia.", "(12) Protect Princess Leia."}},
      {3,
       {" (1) Guard Weapons Transfer.", " (2) Destroy Repair Dock.", " (3) Capture Military Transport.",
        " (4) Scramble!", " (5) Intercept and Capture.", " (6) Destroy Imperial Base.",
        " (7) Destroy Priam's Escort.", " (8) Capture the Frigate Priam.", " (9) Ethar I and II.",
        "(10) Guard Vital Supply Depot.", "(11) Defend the Independence.", "(12) Begin Death Star Assault.",
        "(13) Attack Death Star Surface.", "(14) Death Star Trench Run."}},
      {4,
       {" (1) 1. Evacuate Yavin.           (13) 11. Capture Ghorin's Y-Wings. ",
        " (2) 2. Provide Area Protection.  (14) 12a.Raid Storage Area.",
        " (3) 3. Evacuate Cruiser Maximus. (15) ------",
        " (4) 4. Protect Frigate Anvil.    (16) 13. Grain Exchange.",
        " (5) 5. Abandon Ship.             (17) 14. Confirm Grain Delivery.",
        " (6) 6a.Guard Repair Operations.  (18) 15. Steal TIE Advanced.",
        " (7) ------                       (19) 16a.Escort Base Convoy.",
        " (8) 7. Hide and Seek.            (20) ------",
        " (9) 8a.Clear Minefield.          (21) 17. Attack Frigate Red Wind.",
        "(10) ------                       (22) 18. Capture Imperial Gunboats.",
        "(11) 9. Guard Cargo Transfer.     (23) 19. Capture Imperial Corvette.",
        "(12) 10.Grain Snatch.             (24) 20. Defend Ram's Head."}},
  };
  // clang-format on
  for (const auto& c : cases) {
    GameDir dir;
    write_file("MAREK.PLT", pilot_bytes(0, 3, 16));
    ToolRun r = run_tool("marek\ny\n" + std::to_string(c.tour) + "\n", records_office);
    SCOPED_TRACE("tour " + std::to_string(c.tour));
    // The script stops after the tour number, which keeps the mission screen up for the
    // comparison.
    EXPECT_TRUE(r.waiting) << "waiting for the mission";
    expect_written(r.screen, mission_screen(c.tour, c.missions));
    EXPECT_EQ(r.screen.window_top(), 1) << "the whole screen again";
  }
}

TEST(TourMissionsTest, AMissionOutsideTheTourBlinksPausesAndShowsTheScreenAgain) {
  {
    GameDir dir;
    write_file("MAREK.PLT", pilot_bytes(0, 3, 17));
    // 13 is the first number past tour 1's 12 missions; the input then ends at the pause, with the
    // refusal still on the screen.
    ToolRun r = run_tool("marek\ny\n1\n13\n", records_office);
    const Screen& s = r.screen;
    const std::string refusal = " You must enter a number between 1 and 12!";
    EXPECT_EQ(row_text(s, 19), pad(50) + ">>>13");
    EXPECT_EQ(row_text(s, 21), refusal);
    EXPECT_EQ(row_colors(s, 21), in('S', refusal));
    EXPECT_EQ(row_text(s, 23), " (press the ENTER key to continue...)");
  }
  // Three refusals, then mission 2 (byte 1) of the tour.
  // clang-format off
  const struct {
    int tour;
    // Each refused answer is followed by an empty line for the pause. 9999999999 is more than a
    // 32-bit int holds and must be refused as 25 is, not wrapped into the range.
    const char* rejected;
    const char* refusal;
    std::vector<WriteRecord> writes;
  } cases[] = {
      {1, "0\n\n13\n\nx\n\n", "You must enter a number between 1 and 12!",
       {{0x2E0, 1}, {0x280, 0}, {0x2F0, 1}, {0x287, 1}, {0x283, 1}}},
      {2, "-3\n\n13\n\nx\n\n", "You must enter a number between 1 and 12!",
       {{0x2E1, 1}, {0x280, 1}, {0x2F1, 1}, {0x287, 1}, {0x283, 1}}},
      {3, "0\n\n15\n\nx\n\n", "You must enter a number between 1 and 14!",
       {{0x2E2, 1}, {0x280, 2}, {0x2F2, 1}, {0x287, 1}, {0x283, 1}}},
      {4, "0\n\n25\n\n9999999999\n\n", "You must enter a number between 1 and 24!",
       {{0x2E3, 1}, {0x280, 3}, {0x2F3, 1}, {0x287, 1}, {0x283, 1}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes before = pilot_bytes(0, 3, 170 + static_cast<std::uint32_t>(c.tour));
    write_file("MAREK.PLT", before);
    ToolRun r = run_tool("marek\ny\n" + std::to_string(c.tour) + "\n" + c.rejected + "2\n7\n", records_office);
    EXPECT_FALSE(r.waiting) << c.tour;
    EXPECT_EQ(count(r.log, c.refusal), 3) << c.tour;
    // The first showing and one after each of the three refusals: unlike the tour question, the
    // whole screen is shown again.
    EXPECT_EQ(count(r.log, "AVAILABLE MISSIONS:"), 4) << c.tour;
    // Just the five writes of the accepted choice; a refused mission must store nothing.
    EXPECT_EQ(r.writes, c.writes) << c.tour;
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(c.writes)), read_file("MAREK.PLT"))) << c.tour;
  }
}

// A captured or killed pilot corrected: the status active, the first three tours begun.
const std::vector<WriteRecord> kCorrection = {{0x002, 0}, {0x2E0, 1}, {0x2E1, 1}, {0x2E2, 1}};

// The correction is stored before the mission question, so it stands even when the pilot declines
// or leaves at the tour question.
TEST(RecordCorrectionTest, ACapturedOrKilledPilotIsMadeActiveWhateverFollows) {
  const struct {
    // 1 is captured, 2 is killed.
    std::uint8_t status;
    const char* follow;
    // The writes that follow the correction, empty when no mission is chosen. Choosing tour 4 does
    // not mark it begun: 0x2E3 is in neither list, whereas an active pilot's choice writes it.
    std::vector<WriteRecord> mission;
  } cases[] = {
      {1, "n\n", {}},
      {2, "n\n", {}},
      {1, "y\n0\n", {}},
      {2, "y\n5\n", {}},
      {1, "y\n4\n24\n", {{0x280, 3}, {0x2F3, 23}, {0x287, 23}, {0x283, 23}}},  // no tourstate byte
      {2, "y\n1\n11\n", {{0x280, 0}, {0x2F0, 10}, {0x287, 10}, {0x283, 10}}},
      {1, "y\n7\n3\n1\n", {{0x280, 2}, {0x2F2, 0}, {0x287, 0}, {0x283, 0}}},
      {2, "y\n4\n15\n", {{0x280, 3}, {0x2F3, 14}, {0x287, 14}, {0x283, 14}}},
  };
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes before = pilot_bytes(c.status, 2, 200 + c.status);
    write_file("VOSS.PLT", before);
    // The empty line after the name passes the pause that comes before the correction is written.
    ToolRun r = run_tool(std::string("voss\n\n") + c.follow + "7\n", records_office);
    std::vector<WriteRecord> expected = kCorrection;
    expected.insert(expected.end(), c.mission.begin(), c.mission.end());
    EXPECT_FALSE(r.waiting) << c.follow;
    EXPECT_EQ(r.writes, expected) << c.follow;
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("VOSS.PLT"))) << c.follow;
  }
}

TEST(RecordCorrectionTest, TheCorrectionScreens) {
  GameDir dir;
  write_file("VOSS.PLT", pilot_bytes(1, 2, 18));
  const Bytes drayne = pilot_bytes(2, 4, 18);
  write_file("DRAYNE.PLT", drayne);
  {
    // Stops at the pause, where the report is on the screen but the file must still be untouched.
    ToolRun r = run_tool("voss\n", records_office);
    const Screen& s = r.screen;
    const std::string greeting = "Good day, Lieutenant Voss...it looks like you've been busy.";
    EXPECT_EQ(row_text(s, 16), greeting);
    EXPECT_EQ(row_colors(s, 16), in('f', greeting));
    EXPECT_EQ(row_text(s, 17), "I can see this report I received was incorrect.");
    EXPECT_EQ(row_text(s, 18), "You were listed as captured.  Well, that can't be since you're");
    // One row in three stretches of colour; the space before "captured." belongs to the light red
    // one.
    EXPECT_EQ(row_colors(s, 18),
              in('f', "You were listed as") + in('c', " captured.") + in('f', "  Well, that can't be since you're"));
    EXPECT_EQ(row_text(s, 19), "standing right here!  I'll fix this report immediately.");
    EXPECT_EQ(row_text(s, 21), " (press the ENTER key to continue...)");
    EXPECT_TRUE(r.writes.empty()) << "nothing before the pause";
  }
  {
    ToolRun r = run_tool("drayne\n\n", records_office);
    const Screen& s = r.screen;
    // Looked for in the log, because past the pause the screen shows the corrected record instead
    // of the report.
    EXPECT_NE(r.log.find("You were listed as killed in action."), std::string::npos);
    const std::string corrected = " Commander Drayne, your records have been corrected.";
    EXPECT_EQ(row_text(s, 12), "");
    EXPECT_EQ(row_text(s, 13), corrected);
    EXPECT_EQ(row_colors(s, 13), in('9', corrected));
    EXPECT_EQ(row_text(s, 16), " Before you leave, would you like to change");
    EXPECT_EQ(row_text(s, 17), " the number of a TOD mission?  (Y/N)");
    EXPECT_EQ(row_colors(s, 17), in('f', " the number of a TOD mission?  (Y/N)"));
    EXPECT_EQ(r.writes, kCorrection);
    EXPECT_TRUE(same_bytes(with_changes(drayne, changes_of(kCorrection)), read_file("DRAYNE.PLT")));
  }
}

}  // namespace
}  // namespace kestrane::pilots
