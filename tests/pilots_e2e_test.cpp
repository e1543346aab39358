// The pilot-records editor in a real 80x25 terminal.

#include <gtest/gtest.h>

#include "files/game_files.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

// Plays two visits to the pilot records through tmux. The first writes seven pilot files, checks
// the two listing rows and the office window beneath them, promotes one pilot and compares his
// file with the bytes written at the start. The second enters a name in a directory without pilot
// files and expects the run to end with status 0 and no farewell. Each step waits for the text of
// the next prompt before typing, so that answers reach the prompt they are meant for.
TEST(PilotsEndToEnd, TheListingStaysAboveTheOfficeWindowAndAPromotionReachesTheFile) {
  GameDir dir;
  const Bytes marek = pilot_bytes(0, 2, 1);
  write_file("MAREK.PLT", marek);
  for (const char* name : {"VOSS.PLT", "Drayne.plt", "KELLAN.PLT", "ORTEGA.PLT", "TALLIS.PLT", "BREN.PLT"})
    write_file(name, pilot_bytes(1, 1, 2));
  const std::vector<std::string> order = files::list(".plt");
  ASSERT_EQ(order.size(), 7u);
  std::string row5, row6;
  // The listing has five names to a row in cells of 15 characters, so seven pilots give a full row
  // and one of two. The count would wrap around for a name longer than 15, which the DOS names
  // here never reach.
  for (std::size_t i = 0; i < order.size(); ++i)
    (i < 5 ? row5 : row6) += order[i] + std::string(15 - order[i].size(), ' ');
  row5.erase(row5.find_last_not_of(' ') + 1);
  row6.erase(row6.find_last_not_of(' ') + 1);

  TmuxSession tmux(dir.path());
  // The typed command shows on the pane as EXIT=$?, so waiting for EXIT=0 can match only what the
  // shell prints after the program has ended.
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("1");
  ASSERT_TRUE(tmux.wait_for("What is your last name, please?"));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(3), "Pilot Listing for the Rebel Alliance:");
  EXPECT_EQ(tmux.row_colors(3), in('f', tmux.row_text(3)));
  EXPECT_EQ(tmux.row_text(5), row5);
  EXPECT_EQ(tmux.row_colors(5), in('3', row5));
  EXPECT_EQ(tmux.row_text(6), row6);
  EXPECT_EQ(tmux.row_colors(6), in('3', row6));
  const std::string office = std::string(19, ' ') + "Rebel Alliance Administration Office";
  EXPECT_EQ(tmux.row_text(13), office);
  EXPECT_EQ(tmux.row_colors(13), in('e', office));
  EXPECT_EQ(tmux.row_text(17), "What is your last name, please?");
  EXPECT_EQ(tmux.row_colors(17), in('2', tmux.row_text(17)));

  tmux.line("marek");
  ASSERT_TRUE(tmux.wait_for("(Y/N)"));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(5), row5) << "the listing stays";
  EXPECT_EQ(tmux.row_text(15), "Good day, Lieutenant Marek...the records indicate you're an active pilot.");
  EXPECT_EQ(tmux.row_colors(15), in('f', tmux.row_text(15)));

  tmux.line("n");
  ASSERT_TRUE(tmux.wait_for("(7) Exit from Administrative Offices."));
  tmux.line("4");
  ASSERT_TRUE(tmux.wait_for("Exit the Pilot Promotions Office."));
  // Choice 6 makes the Lieutenant a General; the record stores it as 5, one less than the number
  // typed.
  tmux.line("6");
  ASSERT_TRUE(tmux.wait_for("(7) Exit from Administrative Offices."));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(4), " PILOT: General Marek");
  tmux.line("7");
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(18), std::string(23, ' ') + "May the Force Be With You!");
  EXPECT_EQ(tmux.row_colors(18), in('P', tmux.row_text(18)));
  // The byte at offset 3 is the only one allowed to differ, so declining the mission question and
  // passing through the offices must leave the rest of the record alone.
  EXPECT_TRUE(same_bytes(with_changes(marek, {{0x003, 5}}), read_file("MAREK.PLT")));
}

TEST(PilotsEndToEnd, NoPilotByThatNameEndsWithoutTheFarewell) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("1");
  ASSERT_TRUE(tmux.wait_for("What is your last name, please?"));
  tmux.line("nobody");
  // The shell says EXIT=0 once the program has ended: all it wrote is on the pane before it.
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  EXPECT_NE(tmux.text().find("*** No pilot exists by that name! ***"), std::string::npos);
  EXPECT_EQ(tmux.text().find("May the Force"), std::string::npos);
}

}  // namespace
}  // namespace kestrane::testing
