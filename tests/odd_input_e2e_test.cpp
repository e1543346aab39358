// Odd input to the built program: a line far longer than any answer, keys a terminal
// sends as escape sequences, non-ASCII characters, and a terminal resized mid-dialogue.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

struct ProcessRun {
  int exit = -1;
  long peak_kib = 0;
};

// The built program with file `input` as standard input, in the current directory.
ProcessRun run_with_input(const std::string& input) {
  ProcessRun r;
  pid_t pid = fork();
  if (pid == 0) {
    int in = ::open(input.c_str(), O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(kestrane_binary().c_str(), "kestrane", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) r.exit = WEXITSTATUS(status);
  r.peak_kib = usage.ru_maxrss;
  return r;
}

TEST(OddInputEndToEnd, MemoryStaysBoundedByTheLineLimit) {
  GameDir dir;
  // The inputs beside the game directory, not in it.
  TempDir inputs;
  std::string err;
  ASSERT_TRUE(inputs.make("kestrane-lines-", &err)) << err;
  const std::string base = inputs.path() + "/lines";
  ASSERT_TRUE(write_file(base + ".short", {'7', '\n', '5', '\n'}));
  // 16 MiB of digits and no line end, at the main menu.
  ASSERT_TRUE(write_file(base + ".long", Bytes(16u << 20, '1')));
  ProcessRun small = run_with_input(base + ".short");
  ProcessRun huge = run_with_input(base + ".long");
  EXPECT_EQ(small.exit, 0);
  EXPECT_EQ(huge.exit, 0);
  EXPECT_LT(huge.peak_kib - small.peak_kib, 1024) << small.peak_kib << " KiB against " << huge.peak_kib << " KiB";
}

// Keys that reach a program as escape sequences, and characters beyond ASCII.
const char* const kSpecialKeys = "Up Down Left Right Home End PPage NPage IC DC F1 F2 F5 F12 Escape M-x M-[ C-Left";

// The pane's text `pane` with `marker` written from column `x` of row `y` (from 1).
std::string echoed(const std::string& pane, int x, int y, const std::string& marker) {
  std::istringstream in(pane);
  std::string out, line;
  for (int row = 1; std::getline(in, line); ++row) {
    if (row == y) {
      line.resize(static_cast<std::size_t>(x - 1), ' ');
      line += marker;
    }
    out += line + "\n";
  }
  return out;
}

TEST(OddInputEndToEnd, SpecialKeysAtEachKindOfPromptAreDroppedAndTheAnswerStillCounts) {
  const struct {
    const char* prompt;
    std::vector<std::string> before;  // lines that lead to it
    const char* shown;                // on the screen there
    const char* answer;               // typed after the odd keys, then Enter
    const char* next;                 // on the screen once the answer is taken
  } prompts[] = {
      {"the main menu", {}, "(5) Exit.", "2", "(press the ENTER key to continue...)"},
      {"a pause", {"2"}, "(press the ENTER key to continue...)", "z", "(10) Exit the Cygnus"},
      {"a yes/no question", {"2", "", "1"}, "factory specifications? (Y/N)", "n", "Change Weapons Configuration?"},
      {"a number in a dialogue", {"2", "", "1", "n", "y"}, "Enter the color of Laser desired", "2", "Missile Launcher"},
      {"a last name", {"1"}, "What is your last name, please?", "marek", "Would you like to change a current TOD"},
      {"the options of the design library", {"4"}, "3. Exit", "2", "Enter Ship Design file description"},
      {"a description", {"4", "2"}, "hit <enter> to skip.", "odd keys", "Save as what filename"},
  };
  for (const auto& p : prompts) {
    SCOPED_TRACE(p.prompt);
    GameDir dir;
    write_game_files();
    TmuxSession tmux(dir.path());
    tmux.line(kestrane_binary());
    ASSERT_TRUE(tmux.wait_for("(5) Exit."));
    for (const std::string& l : p.before) tmux.line(l);
    ASSERT_TRUE(tmux.wait_for(p.shown));
    tmux.settle();
    const std::string screen = tmux.text();
    const int x = tmux.cursor_x(), y = tmux.cursor_y();
    tmux.press(kSpecialKeys);
    tmux.type("\xc3\xa9\xe2\x82\xac");  // é and €
    // The answer's echo comes only once every key before it was read: the pane then
    // shows what the odd keys left, which must be nothing.
    ASSERT_TRUE(tmux.type_marker(p.answer)) << tmux.text();
    EXPECT_EQ(tmux.text(), echoed(screen, x, y, p.answer)) << "something was echoed or drawn";
    tmux.enter();
    EXPECT_TRUE(tmux.wait_for(p.next));
  }
}

TEST(OddInputEndToEnd, ATerminalResizedMidDialogueIsToldSoThenShownAsItWas) {
  GameDir dir;
  write_game_files();
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary());
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("1");
  tmux.line("marek");
  ASSERT_TRUE(tmux.wait_for("Would you like to change a current TOD mission?"));
  tmux.settle();
  std::vector<std::string> text, colors;
  for (int y = 1; y <= 25; ++y) {
    text.push_back(tmux.row_text(y));
    colors.push_back(tmux.row_colors(y));
  }
  tmux.resize(70, 20);
  ASSERT_TRUE(tmux.wait_for("at least 80x24 characters."));
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for("Would you like to change a current TOD mission?"));
  tmux.settle();
  for (int y = 1; y <= 25; ++y) {
    EXPECT_EQ(tmux.row_text(y), text[y - 1]) << "row " << y;
    EXPECT_EQ(tmux.row_colors(y), colors[y - 1]) << "row " << y;
  }
  tmux.line("n");  // the dialogue goes on where it was
  EXPECT_TRUE(tmux.wait_for("Pilot Records Correction Offices:"));
}

}  // namespace
}  // namespace kestrane::testing
