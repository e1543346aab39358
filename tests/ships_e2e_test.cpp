// The ship workshop in a real 80x25 terminal.

#include <gtest/gtest.h>

#include "ships/ships_testing.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

TEST(ShipsEndToEnd, TheShipMenuInARealTerminal) {
  GameDir dir;
  const Bytes before = flight_file(0x2C800 + 0x40, 31);
  write_file("FLIGHT.OVL", before);
  TmuxSession tmux(dir.path());
  // The command line echoed in the pane reads EXIT=$? literally, so the last wait for EXIT=0
  // matches the status printed after a clean exit, not the typing.
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("2");
  ASSERT_TRUE(tmux.wait_for("Our engineers are ready to take your specifications."));
  // wait_for returns as soon as its text is on the pane, when the rows after it may still be on
  // their way; settling first keeps the row checks from reading a half-drawn screen.
  tmux.settle();
  EXPECT_EQ(tmux.row_text(6), std::string(20, ' ') + "Cygnus Secret Flight Test Facility");
  EXPECT_EQ(tmux.row_colors(6), in('9', tmux.row_text(6)));
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("(10) Exit the Cygnus Secret Flight Test Facility."));
  tmux.settle();

  const std::string heading = " Excuse me, but which ship in the hangar should we modify?";
  EXPECT_EQ(tmux.row_text(1), "");
  EXPECT_EQ(tmux.row_text(2), heading);
  EXPECT_EQ(tmux.row_colors(2), in('c', heading));
  EXPECT_EQ(tmux.row_text(5), " Please choose a number:");
  const auto& entries = ships::kShipMenuEntries;
  // Entry 0 stands on row 6 and entry 9 on row 15.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tmux.row_text(6 + i), entries[i]);
    EXPECT_EQ(tmux.row_colors(6 + i), in('9', entries[i]));
  }
  EXPECT_EQ(tmux.row_text(17), std::string(53, ' ') + ">>>");
  EXPECT_EQ(tmux.row_colors(17), in('9', tmux.row_text(17)));

  tmux.line("10");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("5");
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  // Going in and straight out by 10 must leave every byte as it was; the file is read after the
  // exit, so a write made on leaving would show too.
  EXPECT_TRUE(same_bytes(before, read_file("FLIGHT.OVL")));
}

}  // namespace
}  // namespace kestrane::testing
