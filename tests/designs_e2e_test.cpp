// The design library in a real 80x25 terminal: the listing, then a load.

#include <gtest/gtest.h>

#include <algorithm>

#include "files/game_files.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

// Drives the design library through tmux from the main menu to a finished load. Three designs and
// an overlay are written first, and files::list() gives the order the screen must number them in.
// The test then compares text and colors row by row, picks the second design, leaves the program
// and checks the overlay on disk.
TEST(DesignsEndToEnd, ListsTheDesignsAndLoadsTheOneChosen) {
  GameDir dir;
  // The 123 bytes past the end of the craft table let the last comparison catch a load that cuts
  // off or alters the tail.
  const Bytes overlay = flight_file(0x2C800 + 123, 1);
  write_file("FLIGHT.OVL", overlay);
  write_file("ACES.KVD", design_with(2, "Rebel aces"));
  write_file("heavy.kvd", design_with(3, "Heavy shields\x1b[2J"));
  write_file("Fast.Kvd", design_with(4, ""));
  const std::vector<std::string> listed = files::list(".kvd");
  ASSERT_EQ(listed.size(), 3u);
  // The escape byte in the heavy design must show as a question mark; sent raw, ESC [2J would
  // clear the terminal.
  auto description = [](const std::string& name) {
    return name == "ACES.KVD" ? "Rebel aces" : name == "heavy.kvd" ? "Heavy shields?[2J" : "";
  };

  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("4");
  ASSERT_TRUE(tmux.wait_for("3. Exit"));
  tmux.line("1");
  ASSERT_TRUE(tmux.wait_for("Enter Number of Ship File to load:"));
  tmux.settle();

  EXPECT_EQ(tmux.row_text(1), " Listing of Ship Designs:");
  EXPECT_EQ(tmux.row_colors(1), in('9', " Listing of Ship Designs:"));
  EXPECT_EQ(tmux.row_text(2), "");
  for (int n = 1; n <= 3; ++n) {
    const std::string& name = listed[static_cast<std::size_t>(n - 1)];
    std::string row = "  " + std::to_string(n) + ". " + name;
    // Descriptions start in column 20: "  1. ACES.KVD" is 13 characters, padded to 19. The padding
    // is trimmed again below for a design whose description is empty.
    row.resize(19, ' ');
    row += description(name);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(tmux.row_text(n + 2), row);
    // Standard output shows in the light red the options menu left on the cleared screen.
    EXPECT_EQ(tmux.row_colors(n + 2), in('c', row));
  }
  EXPECT_EQ(tmux.row_text(6), "");
  const std::string ask = std::string(14, ' ') + "Enter Number of Ship File to load:";
  EXPECT_EQ(tmux.row_text(22), ask);
  EXPECT_EQ(tmux.row_colors(22), in('9', ask));

  tmux.line("2");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("5");
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));

  // The screen counts from 1 and the vector from 0, so answer 2 means listed[1].
  const Bytes chosen = read_file(listed[1]);
  Bytes expected = overlay;
  std::copy(chosen.begin(), chosen.begin() + kDesignTableSize, expected.begin() + 0x2B920);
  EXPECT_TRUE(same_bytes(expected, read_file("FLIGHT.OVL")));
}

}  // namespace
}  // namespace kestrane::testing
