#include "pilots/tours.h"

#include <gtest/gtest.h>

#include "pilots/pilot_fixture.h"

namespace kestrane::pilots {
namespace {

using files::WriteRecord;
using testing::Bytes;
using testing::GameDir;
using testing::read_file;
using testing::row_colors;
using testing::row_text;
using testing::same_bytes;
using testing::with_changes;
using testing::write_file;

std::size_t occurrences(const std::string& log, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

TEST(TourMissionsTest, AnActivePilotMovesToTheMissionChosenInEachTour) {
  const struct {
    int tour, answer;
    std::uint16_t tourstate, tourmission;
  } cases[] = {
      {1, 1, 0x2E0, 0x2F0},  {1, 11, 0x2E0, 0x2F0}, {1, 12, 0x2E0, 0x2F0}, {2, 1, 0x2E1, 0x2F1},
      {2, 5, 0x2E1, 0x2F1},  {2, 12, 0x2E1, 0x2F1}, {3, 1, 0x2E2, 0x2F2},  {3, 11, 0x2E2, 0x2F2},
      {3, 14, 0x2E2, 0x2F2}, {4, 1, 0x2E3, 0x2F3},  {4, 11, 0x2E3, 0x2F3}, {4, 24, 0x2E3, 0x2F3},
      {4, 7, 0x2E3, 0x2F3},  {4, 10, 0x2E3, 0x2F3}, {4, 15, 0x2E3, 0x2F3}, {4, 20, 0x2E3, 0x2F3},  // "------"
  };
  for (const auto& c : cases) {
    GameDir dir;
    const Bytes before = pilot_bytes(0, 3, 100 + static_cast<std::uint32_t>(c.answer));
    write_file("MAREK.PLT", before);
    EditorRun r = run_editor("marek\ny\n" + std::to_string(c.tour) + "\n" + std::to_string(c.answer) + "\n7\n");
    const auto m = static_cast<std::uint8_t>(c.answer - 1);
    const std::vector<WriteRecord> expected = {
        {c.tourstate, 1}, {0x280, static_cast<std::uint8_t>(c.tour - 1)}, {c.tourmission, m}, {0x287, m}, {0x283, m}};
    const std::string which = "tour " + std::to_string(c.tour) + " mission " + std::to_string(c.answer);
    EXPECT_TRUE(r.finished) << which;
    EXPECT_EQ(r.writes, expected) << which;
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("MAREK.PLT"))) << which;
  }
}

TEST(TourMissionsTest, TourAnswersZeroAndFiveGoToTheOfficesWithNothingWritten) {
  for (const char* answer : {"0", "5"}) {
    GameDir dir;
    const Bytes before = pilot_bytes(0, 3, 13);
    write_file("MAREK.PLT", before);
    EditorRun r = run_editor(std::string("marek\ny\n") + answer + "\n7\n");
    EXPECT_TRUE(r.finished) << answer;
    EXPECT_EQ(r.t->transcript().find("AVAILABLE MISSIONS"), std::string::npos) << answer;
    EXPECT_NE(r.t->transcript().find("PILOT: Captain Marek"), std::string::npos) << answer;
    EXPECT_TRUE(r.writes.empty()) << answer;
    EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT"))) << answer;
  }
}

TEST(TourMissionsTest, ARejectedTourAnswerAsksAgainBelowTheMessage) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 14));
  EditorRun r = run_editor("marek\ny\n6\n-1\nx\n2\n5\n7\n");
  EXPECT_TRUE(r.finished);
  const std::string& log = r.t->transcript();
  for (const char* answer : {"6", "-1", "x"})
    EXPECT_NE(log.find(std::string(">>") + answer +
                       "\nOutside of limits!  Enter again.\n Please choose the number of the tour you wish to change:"),
              std::string::npos)
        << answer;
  EXPECT_EQ(occurrences(log, "tour you wish to change:"), 4u);
  EXPECT_EQ(r.writes.size(), 5u) << "the answer 2 and then mission 5";
}

TEST(TourMissionsTest, TheChangeFormIsCyanAndTheActivateFormWhiteThenYellow) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 15));
  const std::string change = " Please choose the number of the tour you wish to change:",
                    activate = " Please choose the number of the tour you wish to activate:",
                    entry1 = " (1) Tour of Duty 1 - A New Ally.", entry4 = " (4) Tour of Duty 4 - Imperial Pursuit.",
                    exit = " (5) Exit", arrow = pad(33) + ">>";
  {
    EditorRun r = run_editor("marek\ny\n");
    const Screen& s = r.t->screen();
    EXPECT_EQ(row_text(s, 13), change);
    EXPECT_EQ(row_colors(s, 13), in('3', change));
    EXPECT_EQ(row_text(s, 14), entry1);
    EXPECT_EQ(row_colors(s, 17), in('3', entry4));
    EXPECT_EQ(row_text(s, 18), exit);
    EXPECT_EQ(row_text(s, 19), arrow);
    EXPECT_EQ(row_colors(s, 19), in('3', arrow));
  }
  {
    write_file("VOSS.PLT", pilot_bytes(1, 2, 15));
    EditorRun r = run_editor("voss\n\ny\n");
    const Screen& s = r.t->screen();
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
    EditorRun r = run_editor("voss\n\ny\n9\n");
    const Screen& s = r.t->screen();
    EXPECT_EQ(row_text(s, 18), "Outside of limits!  Enter again.");
    EXPECT_EQ(row_colors(s, 18), in('e', "Outside of limits!  Enter again."));
    EXPECT_EQ(row_text(s, 19), activate);
    EXPECT_EQ(row_colors(s, 19), in('e', activate));
    EXPECT_EQ(row_text(s, 25), arrow);
  }
}

// Every cell of a mission screen: the heading red, the missions light red, the question light magenta.
void expect_mission_screen(const Screen& s, const Tour& tour, int first_line_row) {
  std::vector<std::string> text(26), colors(26);
  const int heading_row = first_line_row - (tour.missions == 24 ? 1 : 2);
  text[static_cast<std::size_t>(heading_row)] = " AVAILABLE MISSIONS:";
  colors[static_cast<std::size_t>(heading_row)] = in('4', " AVAILABLE MISSIONS:");
  for (std::size_t i = 0; i < tour.lines.size(); ++i) {
    std::string line = tour.lines[i];
    line = line.substr(2, line.find('\n', 2) == std::string::npos ? std::string::npos : line.find('\n', 2) - 2);
    text[static_cast<std::size_t>(first_line_row) + i] = line;
    colors[static_cast<std::size_t>(first_line_row) + i] = in('c', line);
  }
  const std::string prompt = std::string(tour.prompt).substr(2, std::string(tour.prompt).find('\n', 2) - 2);
  const int prompt_row = first_line_row + static_cast<int>(tour.lines.size()) + (tour.missions == 24 ? 1 : 2);
  text[static_cast<std::size_t>(prompt_row)] = prompt;
  colors[static_cast<std::size_t>(prompt_row)] = in('d', prompt);
  text[static_cast<std::size_t>(prompt_row) + 1] = pad(static_cast<int>(prompt.size())) + ">>>";
  colors[static_cast<std::size_t>(prompt_row) + 1] = in('d', text[static_cast<std::size_t>(prompt_row) + 1]);
  for (int y = 1; y <= kRows; ++y) {
    std::string t = text[static_cast<std::size_t>(y)];
    t.erase(t.find_last_not_of(' ') + 1);
    EXPECT_EQ(row_text(s, y), t) << "row " << y;
    EXPECT_EQ(row_colors(s, y), colors[static_cast<std::size_t>(y)]) << "row " << y;
  }
}

TEST(TourMissionsTest, TheMissionScreensCellByCell) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 16));
  {
    EditorRun r = run_editor("marek\ny\n1\n");
    EXPECT_EQ(row_text(r.t->screen(), 4), " (1) Destroy Imperial Convoy.");
    expect_mission_screen(r.t->screen(), kTours[0], 4);
    EXPECT_EQ(r.t->screen().window_top(), 1) << "the whole screen again";
  }
  {
    EditorRun r = run_editor("marek\ny\n4\n");
    EXPECT_EQ(row_text(r.t->screen(), 2), " (1) 1. Evacuate Yavin.           (13) 11. Capture Ghorin's Y-Wings.");
    EXPECT_EQ(row_text(r.t->screen(), 13), "(12) 10.Grain Snatch.             (24) 20. Defend Ram's Head.");
    expect_mission_screen(r.t->screen(), kTours[3], 2);
  }
  {
    EditorRun r = run_editor("marek\ny\n3\n");
    EXPECT_EQ(row_text(r.t->screen(), 17), "(14) Death Star Trench Run.");
    expect_mission_screen(r.t->screen(), kTours[2], 4);
  }
}

TEST(TourMissionsTest, AMissionOutsideTheTourBlinksPausesAndShowsTheScreenAgain) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 17));
  {
    EditorRun r = run_editor("marek\ny\n1\n13\n");
    const Screen& s = r.t->screen();
    const std::string refusal = " You must enter a number between 1 and 12!";
    EXPECT_EQ(row_text(s, 19), pad(50) + ">>>13");
    EXPECT_EQ(row_text(s, 21), refusal);
    EXPECT_EQ(row_colors(s, 21), in('S', refusal));
    EXPECT_EQ(row_text(s, 23), " (press the ENTER key to continue...)");
  }
  const struct {
    int tour;
    const char* rejected;
    const char* refusal;
  } cases[] = {
      {1, "0\n\n13\n\nx\n\n", "You must enter a number between 1 and 12!"},
      {2, "-3\n\n13\n\nx\n\n", "You must enter a number between 1 and 12!"},
      {3, "0\n\n15\n\nx\n\n", "You must enter a number between 1 and 14!"},
      {4, "0\n\n25\n\n9999999999\n\n", "You must enter a number between 1 and 24!"},
  };
  for (const auto& c : cases) {
    const Bytes before = read_file("MAREK.PLT");
    EditorRun r = run_editor("marek\ny\n" + std::to_string(c.tour) + "\n" + c.rejected + "2\n7\n");
    EXPECT_TRUE(r.finished) << c.tour;
    EXPECT_EQ(occurrences(r.t->transcript(), c.refusal), 3u) << c.tour;
    EXPECT_EQ(occurrences(r.t->transcript(), "AVAILABLE MISSIONS:"), 4u) << c.tour;
    ASSERT_EQ(r.writes.size(), 5u) << c.tour;
    EXPECT_EQ(r.writes[4], (WriteRecord{0x283, 1})) << c.tour;
  }
}

TEST(RecordCorrectionTest, ACapturedOrKilledPilotIsMadeActiveWhateverFollows) {
  const std::vector<WriteRecord> correction = {{0x002, 0}, {0x2E0, 1}, {0x2E1, 1}, {0x2E2, 1}};
  const struct {
    std::uint8_t status;
    const char* follow;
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
    EditorRun r = run_editor(std::string("voss\n\n") + c.follow + "7\n");
    std::vector<WriteRecord> expected = correction;
    expected.insert(expected.end(), c.mission.begin(), c.mission.end());
    EXPECT_TRUE(r.finished) << c.follow;
    EXPECT_EQ(r.writes, expected) << c.follow;
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("VOSS.PLT"))) << c.follow;
  }
}

TEST(RecordCorrectionTest, TheCorrectionScreens) {
  GameDir dir;
  write_file("VOSS.PLT", pilot_bytes(1, 2, 18));
  write_file("DRAYNE.PLT", pilot_bytes(2, 4, 18));
  {
    EditorRun r = run_editor("voss\n");
    const Screen& s = r.t->screen();
    const std::string greeting = "Good day, Lieutenant Voss...it looks like you've been busy.";
    EXPECT_EQ(row_text(s, 16), greeting);
    EXPECT_EQ(row_colors(s, 16), in('f', greeting));
    EXPECT_EQ(row_text(s, 17), "I can see this report I received was incorrect.");
    EXPECT_EQ(row_text(s, 18), "You were listed as captured.  Well, that can't be since you're");
    EXPECT_EQ(row_colors(s, 18),
              in('f', "You were listed as") + in('c', " captured.") + in('f', "  Well, that can't be since you're"));
    EXPECT_EQ(row_text(s, 19), "standing right here!  I'll fix this report immediately.");
    EXPECT_EQ(row_text(s, 21), " (press the ENTER key to continue...)");
    EXPECT_TRUE(r.writes.empty()) << "nothing before the pause";
  }
  {
    EditorRun r = run_editor("drayne\n\n");
    const Screen& s = r.t->screen();
    EXPECT_NE(r.t->transcript().find("You were listed as killed in action."), std::string::npos);
    const std::string corrected = " Commander Drayne, your records have been corrected.";
    EXPECT_EQ(row_text(s, 12), "");
    EXPECT_EQ(row_text(s, 13), corrected);
    EXPECT_EQ(row_colors(s, 13), in('9', corrected));
    EXPECT_EQ(row_text(s, 16), " Before you leave, would you like to change");
    EXPECT_EQ(row_text(s, 17), " the number of a TOD mission?  (Y/N)");
    EXPECT_EQ(row_colors(s, 17), in('f', " the number of a TOD mission?  (Y/N)"));
    EXPECT_EQ(r.writes.size(), 4u);
  }
}

}  // namespace
}  // namespace kestrane::pilots
