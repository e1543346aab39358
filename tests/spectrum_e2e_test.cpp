// The spectrum workshop in a real 80x25 terminal, on the demo directory's palette.

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/game_dir.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

TEST(SpectrumEndToEnd, BlackEmpireLasersThenBackToTheMainMenu) {
  GameDir dir;
  ASSERT_EQ(std::system((demo_binary() + " .").c_str()), 0);
  Bytes before = read_file("VGA.PAC");
  ASSERT_EQ(before.size(), 577u);
  // The end of the range is exclusive: 0x180 up to but not including 0x18F is fifteen bytes, the
  // same ones the loop near the end sets to 0.
  EXPECT_EQ(Bytes(before.begin() + 0x180, before.begin() + 0x18F),
            (Bytes{58, 63, 11, 37, 60, 10, 18, 58, 10, 9, 44, 12, 8, 31, 15}))
      << "the demo's Empire lasers are green";

  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("3");
  ASSERT_TRUE(tmux.wait_for("Visible Spectrum Management Facility"));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(6), std::string(20, ' ') + "Visible Spectrum Management Facility");
  // A dot stands for a space and a 9 for a character in colour 9, so the runs of 7, 8, 10 and 8
  // are the four words of the title.
  EXPECT_EQ(tmux.row_colors(6), std::string(20, '.') + "9999999.99999999.9999999999.99999999");
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("(6)  Exit the Visible Spectrum Management Facility."));
  tmux.line("1");
  ASSERT_TRUE(tmux.wait_for("(9) Black."));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(2), " AVAILABLE COLORS FOR THE EMPIRE LASERS (normal is green):");
  EXPECT_EQ(tmux.row_colors(12), ".ccc.cccccc");
  tmux.line("9");
  ASSERT_TRUE(tmux.wait_for("(4) Module Manager."));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(17), std::string(25, ' ') + "(3) Visible Spectrum Manager.");
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>");

  Changes black;
  // The last offset is inclusive here, so 0x180 to 0x18E again makes fifteen bytes.
  for (std::uint64_t offset = 0x180; offset <= 0x18E; ++offset) black[offset] = 0;
  // The program still waits at the main menu at this point, so the new colours have to be in the
  // file by the time the workshop is left, not just at exit, and no byte outside the fifteen may
  // differ.
  EXPECT_TRUE(same_bytes(with_changes(before, black), read_file("VGA.PAC")));

  tmux.line("5");
  EXPECT_TRUE(tmux.wait_for("EXIT=0"));
}

}  // namespace
}  // namespace kestrane::testing
