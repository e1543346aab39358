// The built program in a real terminal of 80x24, a row short of the screen: the pane shows
// the 24 screen rows that hold the cursor, text and colours, following it to row 25 and
// back, so what is asked and what is typed are always in sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/input.h"
#include "shell/main_menu.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

constexpr int kPaneRows = kRows - 1;

// Screen rows `top` to `top` + 23 as a UTF-8 terminal shows them, as TmuxSession::rows_text
// reads them: trailing spaces and empty rows dropped.
std::string screen_rows(const Screen& s, int top) {
  std::string all;
  for (int y = top; y < top + kPaneRows; ++y) {
    std::string line;
    for (int x = 1; x <= kColumns; ++x) line += glyph(s.cell(x, y).ch, true);
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
  }
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

// The pane shows the screen's rows from `top` on, every row's text and colours.
void expect_pane_shows(TmuxSession& tmux, const Screen& expected, int top, const std::string& what) {
  std::string want = screen_rows(expected, top), shown;
  for (int i = 0; i < 150 && (shown = tmux.rows_text(kPaneRows)) != want; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(shown, want) << what;
  for (int y = 1; y <= kPaneRows; ++y)
    EXPECT_EQ(tmux.row_colors(y), row_colors(expected, y + top - 1)) << what << ", row " << y;
}

void write_game_files() {
  write_file("FLIGHT.OVL", flight_file(0x2C800 + 0x40, 41));
  write_file("MAREK.PLT", pilot_bytes(0, 2, 1));
  write_file("VOSS.PLT", pilot_bytes(1, 1, 2));
  write_file("Drayne.plt", pilot_bytes(2, 3, 3));
  write_file("ACES.KVD", design_with(4, "Rebel aces"));
  write_file("heavy.kvd", design_with(5, "Heavy shields"));
}

// The program started in the game files' directory, in a pane made 80x24 first.
struct ShortPane {
  GameDir dir;
  TmuxSession tmux{dir.path()};
  ShortPane() {
    write_game_files();
    tmux.resize(kColumns, kPaneRows);
    tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  }
};

TEST(ShortTerminalEndToEnd, TheMainMenuAndTheListingsAreShownWithTheirPrompts) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* prompt;
  } screens[] = {
      {"the main menu", {}, "(5) Exit."},
      {"the pilot listing", {"1"}, "What is your last name, please?"},
      {"the design listing", {"4", "1"}, "Enter Number of Ship File to load:"},
  };
  for (const auto& s : screens) {
    ShortPane pane;
    ASSERT_TRUE(pane.tmux.wait_for("(5) Exit.")) << s.what;
    for (const std::string& line : s.lines) pane.tmux.line(line);
    ASSERT_TRUE(pane.tmux.wait_for(s.prompt)) << s.what;
    expect_pane_shows(pane.tmux, model_after(s.lines), 1, s.what);
  }
}

// Wrong answers to the launcher's type fill the screen: the second launcher's questions
// come to row 25, and the pane shows rows 2-25 with the answer typed on its last row.
const std::vector<std::string> kToRow25 = {"2", "", "1", "n", "y", "1", "n", "y", "1", "5", "y", "1"};
const char kLoadPrompt[] = " Enter the number of Missiles you want in each launcher: (0-9)  >>>";

TEST(ShortTerminalEndToEnd, AShipsQuestionsOnRow25AreShownWithTheAnswerTyped) {
  ShortPane pane;
  TmuxSession& tmux = pane.tmux;
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  for (const std::string& line : kToRow25) tmux.line(line);
  Screen at_25 = model_after(kToRow25);
  ASSERT_EQ(at_25.cursor_y(), kRows);
  ASSERT_EQ(row_text(at_25, kRows), kLoadPrompt);
  expect_pane_shows(tmux, at_25, 2, "the question on row 25");

  tmux.type("7");
  at_25.echo_char('7');
  expect_pane_shows(tmux, at_25, 2, "the answer typed");
  EXPECT_EQ(tmux.row_text(kPaneRows), std::string(kLoadPrompt) + "7");

  tmux.press("BSpace");
  tmux.line("x");
  std::vector<std::string> lines = kToRow25;
  lines.push_back("x");
  expect_pane_shows(tmux, model_after(lines), 2, "a wrong answer on row 25, the screen moved up under it");

  tmux.line("7");
  lines.push_back("7");
  Screen cleared = model_after(lines);
  ASSERT_EQ(cleared.cursor_y(), 1);
  expect_pane_shows(tmux, cleared, 1, "the flight question on a cleared screen");
}

// A run ended at the question on row 25, by the end of the input or by a signal: the
// shell's prompt comes below the question, which stays in sight on the row above what
// the shell prints next, and the terminal's modes are as they were.
TEST(ShortTerminalEndToEnd, AnEndOnRow25LeavesTheQuestionAboveTheShellsPrompt) {
  const struct {
    const char* how;
    const char* keys;
    const char* exit;
    const char* said;  // on standard error, between the question and the exit line
  } ways[] = {
      {"end of input (Ctrl-D)", "\x04", "EXIT=0",
       "kestrane: the input ended at a prompt; the answers before it were kept."},
      {"Ctrl-C", "\x03", "EXIT=130", nullptr},
  };
  for (const auto& w : ways) {
    GameDir dir;
    write_game_files();
    TmuxSession tmux(dir.path());
    tmux.resize(kColumns, kPaneRows);
    std::string same_modes = tmux.run_guarded(kestrane_binary());
    ASSERT_TRUE(tmux.wait_for("(5) Exit.")) << w.how;
    for (const std::string& line : kToRow25) tmux.line(line);
    ASSERT_TRUE(tmux.wait_for(kLoadPrompt)) << w.how;
    tmux.type(w.keys);
    ASSERT_TRUE(tmux.wait_for(w.exit)) << w.how;
    tmux.settle();
    std::istringstream in(tmux.text());
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    auto exit_row = std::find(rows.begin(), rows.end(), w.exit);
    ASSERT_NE(exit_row, rows.end()) << w.how;
    if (w.said) {
      ASSERT_NE(exit_row, rows.begin()) << w.how;
      EXPECT_EQ(*--exit_row, w.said) << w.how;
    }
    ASSERT_NE(exit_row, rows.begin()) << w.how;
    EXPECT_EQ(*(exit_row - 1), kLoadPrompt) << w.how;
    tmux.line(same_modes);
    EXPECT_TRUE(tmux.wait_for("TTY-SAME")) << w.how;
  }
}

}  // namespace
}  // namespace kestrane::testing
