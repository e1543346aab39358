// Ctrl-C, SIGTERM and SIGHUP at a prompt of each tool, in a real terminal: the
// terminal comes back as it was found, and the game files hold every answer accepted
// before the signal and nothing else.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

TEST(SignalsEndToEnd, EachToolGivesTheTerminalBackWithTheAcceptedAnswersKept) {
  const struct {
    std::size_t session;  // in tool_sessions()
    std::size_t lines;    // typed before the signal
    const char* prompt;   // shown while the program waits there
  } stops[] = {
      {0, 12, "Add a second missile launcher? (Y/N)"},
      {1, 10, "(5) Exit the Flight Badge Awards Office."},
      {3, 10, "(6)  Exit the Visible Spectrum Management Facility."},
      {4, 6, "Save as what filename (no extensions):"},
  };
  const struct {
    const char* name;
    const char* keys;    // typed, or
    const char* signal;  // sent
    const char* exit;
  } signals[] = {
      {"Ctrl-C", "\x03", nullptr, "EXIT=130"},
      {"SIGTERM", nullptr, "TERM", "EXIT=143"},
      {"SIGHUP", nullptr, "HUP", "EXIT=129"},
  };
  for (const auto& stop : stops) {
    const ToolSession& session = tool_sessions().at(stop.session);
    Replay whole;
    {
      GameDir dir;
      write_game_files();
      whole = replay(session);
    }
    ASSERT_GT(whole.at.size(), stop.lines);
    for (const auto& sig : signals) {
      SCOPED_TRACE(std::string(session.tool) + ", " + sig.name + " at \"" + stop.prompt + "\"");
      GameDir dir;
      write_game_files();
      TmuxSession tmux(dir.path());
      std::string same_modes = tmux.run_guarded(kestrane_binary());
      ASSERT_TRUE(tmux.wait_for("(5) Exit."));
      for (std::size_t i = 0; i < stop.lines; ++i) tmux.line(session.lines[i]);
      ASSERT_TRUE(tmux.wait_for(stop.prompt));
      // A key left unanswered at the prompt: its echo shows every line before it was
      // taken, so the signal comes after the last answer and before any other.
      ASSERT_TRUE(tmux.type_marker("#"));
      if (sig.keys) {
        tmux.type(sig.keys);
      } else {
        int pid = tmux.pid_of("kestrane");
        ASSERT_GT(pid, 0);
        ASSERT_EQ(std::system(("kill -" + std::string(sig.signal) + " " + std::to_string(pid)).c_str()), 0);
      }
      ASSERT_TRUE(tmux.wait_for(sig.exit));
      tmux.line(same_modes);
      EXPECT_TRUE(tmux.wait_for("TTY-SAME"));
      EXPECT_TRUE(tmux.line_wrap_on());
      EXPECT_TRUE(tmux.cursor_shown());
      EXPECT_TRUE(same_state(whole.at[stop.lines], dir_state()));
    }
  }
}

}  // namespace
}  // namespace kestrane::testing
